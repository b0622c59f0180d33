/*
 * Draws one text in its own font, scale and colour through the shared TextDisplay, and passes that
 * styling through the settings. Render borrows the display: it saves the alpha, pushes a style,
 * prints, and puts both back in reverse order.
 */
#include "Game/Hud/HudText.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Text/TextDisplay.h"

HudText::HudText(const char* text, const Vector2& position, const Vector2& size)
    : text(text)
    , position(position)
    , size(size)
{
}

void HudText::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("HudText", name);
    serializer.SerializeString("Text Font", fontName);
    serializer.SerializeFloat("Text Scale", textScale);
    serializer.SerializeColor("Text Color", textColor);
    serializer.SerializeVector2("Text Position", position);
    serializer.SerializeVector2("Text Size", size);
    serializer.EndGroup();
}

void HudText::Render(const Vector2& offset)
{
    TextDisplay* display = TextDisplay::Instance();
    const float savedAlpha = display->GetAlpha();
    display->SetAlpha(alpha);
    display->PushStyle();
    if (fontName.Length() != 0)
        display->SetFont(fontName.CStr());
    // Taken after PushStyle, so the changes below end with PopStyle.
    TextStyle& style = display->GetStyle();
    style.topColor = textColor;
    style.bottomColor = textColor;
    style.scaleX = textScale;
    style.scaleY = textScale;
    const Vector2 at = position + offset;
    // Both sizes must be 0 for printing at a point; (200, 0) still goes to the box overload.
    if (size.x == 0.0f && size.y == 0.0f)
        display->Print(text.CStr(), at.x, at.y);
    else
        display->Print(text.CStr(), Rect(at, size));
    display->PopStyle();
    display->SetAlpha(savedAlpha);
}
