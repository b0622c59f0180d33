// A text button over a three-part picture (button, repeated background,
// background end, each in a normal, pressed and disabled look) that runs
// its command at once when clicked (on the press; the mouse must be let go
// before it acts again) or in every frame in which its shortcut input action
// is non-zero. It need not be selected. The background widens to a text
// wider than it, moving the end part right. Laid out once, at creation.
// Owns its nine sprites and holds one reference on its texture. Main
// thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class Texture;

class MenuShortcutTextButton : public MenuItem
{
public:
    enum Look
    {
        Normal = 0,
        Pressed = 1,
        Disabled = 2,
    };
    static constexpr float PressedSeconds = 0.1f;

    MenuShortcutTextButton();
    ~MenuShortcutTextButton() override;

    intptr_t OnMessage(int id, void* param) override
    {
        return fadeState == Idle ? MessageAnswer::NotHandled : MessageAnswer::HandledStop;
    }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return true; }

    virtual String& GetText() { return text; }
    virtual void SetText(const char* value);
    virtual void SetSelectedText(const char* value) { selectedText = value; }
    virtual void SetCommand(const char* value) { command = value; }

    const String& GetDisplayText() const { return displayText; }
    const Rect& GetClickableRect() const { return clickableRect; }
    const Rect& GetBackgroundRepeatScreenRect() const { return parts[Repeat].screenRect; }
    const Rect& GetBackgroundEndScreenRect() const { return parts[End].screenRect; }
    bool IsPressed() const { return pressed; }
    int GetShortcutAction() const { return hasShortcut ? shortcutAction : 0; }

private:
    enum PartIndex
    {
        Button = 0,
        Repeat = 1,
        End = 2,
    };
    struct Part
    {
        bool present = false;
        Rect textureRects[3];
        Rect screenRect;
        Rect baseScreenRect;
        std::unique_ptr<ImageSprite> sprites[3];
    };

    void ReadParts(const XmlNode* element, const Vector2& move);
    void BuildDisplayText();
    void LayOut();
    void Act();

    Rect rect;
    String text;
    String displayText;
    String selectedText;
    float textScale = 1.0f;
    float highlightTextScale = 0.0f;
    float pulseTime = 0.0f;
    float pulseDuration = 0.15f;
    Vector2 pulseScale = Vector2(1.0f, 1.0f);
    bool hasAlign = false;
    int hAlign = 0;
    int vAlign = 3;
    Color color = Color(255, 255, 255, 255);
    Color highlightColor = Color(254, 236, 41, 255);
    int highLightAlphaBase = 155;
    String command;
    bool showClickableArea = false;
    int shortcutAction = 0;
    bool hasShortcut = false;
    Texture* texture = nullptr;
    Part parts[3];
    Rect textRect;
    Rect baseTextRect;
    Rect clickableRect;
    Rect baseClickableRect;
    int backgroundOpacity = 255;
    bool pressed = false;
    float pressedTime = 0.0f;
    bool mouseReleased = true;
};
