/*
 * Draws or measures a label through the shared TextDisplay. Render and UpdateRect both pass a step
 * to WithStyle, which sets alignment, colour, scale, font and angle, runs the step, restores the
 * display and stores the resulting rectangle. Because the display is shared, whatever is changed
 * on it has to be put back before WithStyle returns.
 */
#include "Library/Menu/Widgets/MenuStaticText.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <optional>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuStaticText> registerMenuStaticText("MenuStaticText");

} // namespace

void MenuStaticText::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    ReadText(element, "text", text);
    float degrees = 0.0f;
    if (ReadFloat(element, "rotation", degrees))
        rotation = degrees * std::numbers::pi_v<float> / 180.0f;
    // Needs text to be read already, since the fallback is built from it.
    if (!ReadText(element, "alter", alterText))
        alterText = IgnoreColors(text);
    ReadFloat(element, "textScale", textScale);
    ReadText(element, "textFont", fontName);
    ReadColor(element, "color", color);
    // The flags record whether an alignment was given; without one, the display's current
    // alignment stays in force for this label.
    hasHAlign = ReadHAlign(element, "halign", hAlign, "MenuStaticText::Create: Unknown halign parameter: %s\n");
    hasVAlign = ReadVAlign(element, "valign", vAlign, "MenuStaticText::Create: Unknown valign parameter: %s\n");
    hasBlockAlign
        = ReadVAlign(element, "vblockalign", blockAlign, "MenuStaticText::Create: Unknown vblockalign parameter: %s\n");
    ReadVector(element, "minArea", minArea);
}

void MenuStaticText::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
}

Vector2 MenuStaticText::PlacedPoint() const
{
    // The offsets are added before scaling, so they are in the menu's units and scale with the
    // position.
    Vector2 at(position.x + textOffset.x + GetFadeOffset(), position.y + textOffset.y);
    if (menu != nullptr)
        menu->ScaleXY(&at.x, &at.y);
    return at;
}

String MenuStaticText::ShownText() const
{
    const String& chosen = highlighted ? alterText : text;
    if (menu == nullptr)
        return chosen;
    String out;
    menu->ReplacePlaceholders(chosen, out);
    return out;
}

template <class Step> void MenuStaticText::WithStyle(Step step)
{
    TextDisplay* display = TextDisplay::Instance();
    // Alignments and angle are saved by hand here, next to the style that PushStyle and PopStyle
    // keep.
    const TextAlign savedH = display->GetHAlign();
    const TextAlign savedV = display->GetVAlign();
    const TextAlign savedBlock = display->GetBlockAlign();
    if (hasHAlign)
        display->SetHAlign(static_cast<TextAlign>(hAlign));
    if (hasVAlign)
        display->SetVAlign(static_cast<TextAlign>(vAlign));
    if (hasBlockAlign)
        display->SetBlockAlign(static_cast<TextAlign>(blockAlign));
    const Vector2 at = PlacedPoint();
    const String shown = ShownText();
    Color shownColor = color;
    // Only the colour turns grey; the label's own alpha is kept, so the menu and item fades below
    // still apply.
    if (!enabled && !highlighted)
        shownColor = Color(0.5f, 0.5f, 0.5f, color.a);
    shownColor.SetAlpha(shownColor.a * (menu != nullptr ? menu->GetAlpha() : 1.0f) * GetFadeAlpha());

    display->PushStyle();
    TextStyle& style = display->GetStyle();
    style.topColor = style.bottomColor = shownColor;
    style.scaleX = style.scaleY = textScale;
    if (!(fontName.Length() == 0))
        display->SetFont(fontName.CStr());
    const float savedAngle = display->GetAngle();
    display->SetAngle(rotation);
    const std::optional<Rect> inOwnStyle = step(shown, at);
    display->SetAngle(savedAngle);
    display->PopStyle();

    // Without a rectangle from the step, the text is measured after PopStyle, but with the label's
    // alignments still set; that is why they are restored only at the end.
    Rect measured = inOwnStyle ? *inOwnStyle : display->GetTextRect(shown.CStr());
    measured.x += at.x;
    measured.y += at.y;
    // Only width and height grow, not the corner: a text of 40 by 20 with a minArea of 100 by 10
    // gives 100 by 20.
    measured.width = std::max(measured.width, minArea.x);
    measured.height = std::max(measured.height, minArea.y);
    rect = measured;
    display->SetHAlign(savedH);
    display->SetVAlign(savedV);
    display->SetBlockAlign(savedBlock);
}

void MenuStaticText::Render()
{
    if (!visible)
        return;
    const float fade = GetFadeOffset();
    // A drawn label keeps the rectangle measured with the display's style
    // put back, as the game has always done.
    WithStyle([fade](const String& shown, const Vector2& at) -> std::optional<Rect> {
        TextDisplay::Instance()->Print(shown.CStr(), at.x - fade, at.y);
        return std::nullopt;
    });
}

void MenuStaticText::UpdateRect(Rect* out)
{
    // Measuring inside the step makes the label's font, scale and rotation count. The item's
    // rectangle is updated even when out is null.
    WithStyle([](const String& shown, const Vector2&) -> std::optional<Rect> {
        return TextDisplay::Instance()->GetTextRect(shown.CStr());
    });
    if (out != nullptr)
        *out = rect;
}
