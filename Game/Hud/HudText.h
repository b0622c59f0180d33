// HudText: a styled text that an item of the head-up display embeds and
// draws at an offset of the item's choosing.
//
// Its settings (group "HudText": font, scale, colour, position, box size)
// come from the HUD's settings file inside the owner's own group. The text
// itself and the alpha are the owner's to set; the alpha multiplies the
// text display's alpha while the text is drawn. With a box size of (0, 0)
// the text is printed at position + offset with the display's current
// alignments; otherwise it is laid out in the box there.
//
// Rendering changes nothing of the text display for good: style and alpha
// are put back. Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"

class HudText : public Object
{
public:
    HudText(const char* text, const Vector2& position, const Vector2& size);

    const char* GetClassName() const override { return "HudText"; }
    void Serialize(Serializer& serializer, const char* name) override;

    void SetText(const char* newText) { text = newText; }
    void SetText(const String& newText) { text = newText; }
    const String& GetText() const { return text; }
    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }
    const Vector2& GetPosition() const { return position; }
    float GetTextScale() const { return textScale; }
    void SetTextScale(float scale) { textScale = scale; }
    const Color& GetTextColor() const { return textColor; }

    void Render(const Vector2& offset);

private:
    String text;
    String fontName; // empty: the display's current font
    float textScale = 1.0f;
    Color textColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float alpha = 1.0f;
    Vector2 position;
    Vector2 size; // (0, 0): no box
};
