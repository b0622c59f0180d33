// A selectable text of a menu screen that runs its command when chosen.
// While selected it grows by highlightTextScale over 0.15 s and its text,
// in the highlight colour, pulses its alpha once a second between
// highLightAlphaBase and 255; a disabled button draws grey and ignores
// "menu select". Colours become mark-up around the text, so the text's own
// colour tags apply only while the button is neither selected nor disabled.
// Only an idle button (its menu fully shown) answers input. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuTextButton : public MenuItem
{
public:
    static constexpr float DefaultPulseDuration = 0.15f;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return true; }

    virtual String& GetText() { return text; }
    virtual void SetText(const char* value) { text = value; }
    virtual void SetSelectedText(const char* value) { selectedText = value; }
    virtual void SetCommand(const char* value) { command = value; }
    virtual Vector2 GetPosition() const { return position; }
    virtual void SetPosition(const Vector2& value) { position = value; }
    virtual void SetPosition(float x, float y) { position = Vector2(x, y); }

    // The text as drawn now: colour for the state, pulse and scale.
    String BuildMarkup() const;
    const String& GetSelectedText() const { return selectedText; }
    const String& GetCommand() const { return command; }
    const Vector2& GetPulseScale() const { return pulseScale; }
    const Color& GetColor() const { return color; }
    const Color& GetHighlightColor() const { return highlightColor; }
    float GetTextScale() const { return textScale; }

    // The mark-up shared with the shortcut button: selected or not, enabled
    // or not, scaled by scale (two decimals).
    static String Markup(const Menu* menu, const String& text, const String& selectedText, bool selected, bool enabled,
        const Color& color, const Color& highlightColor, int alphaBase, float scale);
    // The pulse of a selected text button: 1 + grow x |sin(t / d x pi / 2)|.
    static float PulseOf(float pulseTime, float pulseDuration, float grow);

private:
    Rect rect;
    String text;
    String selectedText;
    Vector2 position;
    float textScale = 1.0f;
    float highlightTextScale = 0.0f;
    float pulseTime = 0.0f;
    float pulseDuration = DefaultPulseDuration;
    Vector2 pulseScale = Vector2(1.0f, 1.0f);
    bool hasAlign = false;
    int hAlign = 0;
    int vAlign = 3;
    Color color = Color(255, 255, 255, 255);
    Color highlightColor = Color(254, 236, 41, 255);
    int highLightAlphaBase = 155;
    String command;
    bool showLogicalAreaBox = false;
};
