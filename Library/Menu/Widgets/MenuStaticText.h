// A label of a menu screen: a text at a place, in a colour, scale, font and
// rotation, optionally with its own alignments, and a second text shown
// while the label is highlighted (by default the same text with its colour
// tags switched off, so the label's colour wins). A disabled label that is
// not highlighted draws grey. It answers no message and cannot be chosen.
// Its rectangle is the bounding box of the text as last drawn or measured,
// at least minArea. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuStaticText : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    virtual void SetText(const char* value) { text = value; }
    virtual String& GetText() { return text; }
    virtual void SetPosition(const Vector2& value) { position = value; }
    virtual Vector2 GetPosition() const { return position; }

    // Measures the text as drawing lays it out, in the item's own style,
    // scale and rotation, without printing: the bounding rectangle goes to
    // out and becomes the item's rectangle.
    void UpdateRect(Rect* out);
    const String& GetAlterText() const { return alterText; }
    const Color& GetColor() const { return color; }
    float GetTextScale() const { return textScale; }
    float GetRotation() const { return rotation; }
    // The offset of the text inside the item: the logics of scrolled texts
    // move a text by it.
    void SetTextOffset(const Vector2& value) { textOffset = value; }
    void SetTextOffset(float x, float y) { textOffset = Vector2(x, y); }
    const Vector2& GetTextOffset() const { return textOffset; }
    // The rectangle the text covers when laid out, placeholders replaced.
    void GetTextRect(Rect* out) { UpdateRect(out); }

private:
    // Sets the display up as drawing does and runs the step inside the
    // item's style; the step answers the text's rectangle, or nothing to
    // have it measured with the display's style put back, as drawing does.
    template <class Step> void WithStyle(Step step);
    String ShownText() const;
    // Where the text is placed, offset by the fade, in the virtual screen.
    Vector2 PlacedPoint() const;

    Rect rect;
    Vector2 minArea;
    String text;
    String alterText;
    Vector2 position;
    Color color = Color(255, 255, 255, 255);
    float textScale = 1.0f;
    String fontName;
    bool hasHAlign = false;
    int hAlign = 0;
    bool hasVAlign = false;
    int vAlign = 3;
    bool hasBlockAlign = false;
    int blockAlign = 3;
    float rotation = 0.0f;
    Vector2 textOffset;
};
