/*
 * Draws a selectable line of menu text as mark-up and turns menu messages into a command or a move
 * of the selection. Create reads the attributes; Update advances the pulse clock and derives
 * pulseScale from it; Render builds the mark-up from that scale and the present state, prints it
 * and stores the rectangle it covers. PulseOf and Markup are static and take their inputs as
 * arguments, so another widget can share them. The display's alignment is shared state, which
 * Render saves and puts back.
 */
#include "Library/Menu/Buttons/MenuTextButton.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuTextButton> registerMenuTextButton("MenuTextButton");

const Color LogicalAreaBoxColor(255, 0, 0, 50);

// Truncates instead of rounding: 0.5 gives 127 and 1.0 gives 255. The input is not clamped, so a
// value above 1.0 gives more than 255.
int Channel(float value)
{
    return static_cast<int>(value * 255.0f);
}

String Replaced(const Menu* menu, const String& text)
{
    if (menu == nullptr)
        return text;
    String out;
    menu->ReplacePlaceholders(text, out);
    return out;
}

} // namespace

void MenuTextButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    ReadInt(element, "highLightAlphaBase", highLightAlphaBase);
    if (const XmlAttribute* found = element->FindAttribute("showLogicalAreaBox"))
        showLogicalAreaBox = found->value.EqualsNoCase("true");
    // Both colours must be read before the texts, because WrapInColor writes them into the strings
    // below.
    ReadOpaqueColor(element, "color", color);
    ReadOpaqueColor(element, "highlightColor", highlightColor);
    if (const XmlAttribute* found = element->FindAttribute("text")) {
        text = WrapInColor(color, found->value.CStr());
        // The plain text doubles as the selected text unless the selectedText attribute, read
        // next, replaces it.
        selectedText = WrapInColor(highlightColor, found->value.CStr());
    }
    if (const XmlAttribute* found = element->FindAttribute("selectedText"))
        selectedText = WrapInColor(highlightColor, found->value.CStr());
    ReadFloat(element, "scale", textScale);
    // Either alignment attribute sets hasAlign, and Render then applies both, so the one left out
    // is drawn with its member's default.
    if (ReadHAlign(element, "halign", hAlign, "MenuTextButton::Create: Unknown halign\tparameter: %s\n"))
        hasAlign = true;
    if (ReadVAlign(element, "valign", vAlign, "MenuTextButton::Create: Unknown valign parameter: %s\n"))
        hasAlign = true;
    ReadText(element, "OnSelect", command);
    ReadFloat(element, "highlightTextScale", highlightTextScale);
}

intptr_t MenuTextButton::OnMessage(int id, void* param)
{
    // Tested before selected, so during a fade even an unselected button answers HandledStop to
    // every message.
    if (fadeState != Idle)
        return MessageAnswer::HandledStop;
    if (!selected)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("menu select")) {
        // Only the select message looks at enabled; a disabled button still handles up and down,
        // so the selection can leave it.
        if (!enabled)
            return MessageAnswer::NotHandled;
        Debug::Print("Text Button\tselected.\n");
        if (menu != nullptr) {
            menu->ExecuteCommand(this, command.CStr(), nullptr);
            menu->PlaySound("buttonClick");
        }
        return MessageAnswer::Handled;
    }
    if (id == server->GetMessageId("menu up")) {
        if (menu != nullptr)
            menu->SelectPrevious();
        return MessageAnswer::Handled;
    }
    if (id == server->GetMessageId("menu down")) {
        if (menu != nullptr)
            menu->SelectNext();
        return MessageAnswer::Handled;
    }
    return MessageAnswer::NotHandled;
}

float MenuTextButton::PulseOf(float pulseTime, float pulseDuration, float grow)
{
    // Guards the division below; a duration of 0 means no growth at all.
    if (pulseDuration <= 0.0f)
        return 1.0f;
    // With grow 0.2 and a duration of 0.15, time 0 gives 1.0, 0.075 gives about 1.14 and 0.15
    // gives 1.2.
    return 1.0f + grow * std::fabs(std::sin(pulseTime / pulseDuration * std::numbers::pi_v<float> * 0.5f));
}

void MenuTextButton::Update(float dt)
{
    MenuItem::Update(dt);
    // The clock stays between 0 and pulseDuration, so the sine runs only through its rising
    // quarter: the text grows, holds its full size while selected, and shrinks back along the same
    // curve. Deselected halfway, it shrinks from the size it had reached.
    pulseTime = selected ? std::min(pulseTime + dt, pulseDuration) : std::max(pulseTime - dt, 0.0f);
    const float s = PulseOf(pulseTime, pulseDuration, highlightTextScale);
    pulseScale = Vector2(s, s);
    UpdateFade(dt);
}

String MenuTextButton::Markup(const Menu* menu, const String& text, const String& selectedText, bool selected,
    bool enabled, const Color& color, const Color& highlightColor, int alphaBase, float scale)
{
    String shown;
    if (selected) {
        const float t = TimeInfo::Instance()->GetTime();
        // With alphaBase 155 the swing is 100: a sine of 0 gives 205, 1 gives 255 and -1 gives
        // 155.
        const int alpha = alphaBase
            + static_cast<int>(
                (std::sin(t * 2.0f * std::numbers::pi_v<float>) + 1.0f) * 0.5f * static_cast<float>(255 - alphaBase));
        // Placeholders are filled in before IgnoreColors runs, so colour tags they bring in are
        // dropped as well.
        shown
            = String::FromFormat("<color %d %d %d %d>%s</color>", Channel(highlightColor.r), Channel(highlightColor.g),
                Channel(highlightColor.b), alpha, IgnoreColors(Replaced(menu, selectedText)).CStr());
    } else {
        shown = String::FromFormat("<color %d %d %d>%s</color>", Channel(color.r), Channel(color.g), Channel(color.b),
            Replaced(menu, text).CStr());
    }
    if (!enabled)
        shown = String::FromFormat("<color\t85 85 85>%s</color>", IgnoreColors(shown).CStr());
    return String::FromFormat("<scale %.2f>%s</scale>", scale, shown.CStr());
}

String MenuTextButton::BuildMarkup() const
{
    return Markup(menu, text, selectedText, selected, enabled, color, highlightColor, highLightAlphaBase,
        pulseScale.x * textScale);
}

void MenuTextButton::Render()
{
    if (!visible)
        return;
    TextDisplay* display = TextDisplay::Instance();
    const String shown = BuildMarkup();
    const float fade = GetFadeOffset();
    float x = position.x + fade;
    float y = position.y;
    const TextAlign savedH = display->GetHAlign();
    const TextAlign savedV = display->GetVAlign();
    if (hasAlign) {
        display->SetHAlign(static_cast<TextAlign>(hAlign));
        display->SetVAlign(static_cast<TextAlign>(vAlign));
    }
    const Rect measured = display->GetTextRect(shown.CStr());
    // The shift is taken off before ScaleXY: a text 40 high at y 300 goes in as 260 for Bottom and
    // 280 for Center.
    if (vAlign == static_cast<int>(TextAlign::Bottom))
        y -= measured.height;
    else if (vAlign == static_cast<int>(TextAlign::Center))
        y -= measured.height * 0.5f;
    if (menu != nullptr)
        menu->ScaleXY(&x, &y);
    display->Print(shown.CStr(), x + fade, y);
    // The measured rectangle is relative to the print point, hence the additions. GetRect hands
    // out this result, so an invisible button keeps the rectangle of its last drawing.
    rect = display->GetTextRect(shown.CStr());
    rect.x += x;
    rect.y += y;
    if (showLogicalAreaBox) {
        // The box goes through SpriteManager and needs the menu's origin added; rect itself stays
        // without it.
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        SpriteManager::Instance()->DrawRectangle(
            Rect(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height), LogicalAreaBoxColor);
    }
    if (hasAlign) {
        display->SetHAlign(savedH);
        display->SetVAlign(savedV);
    }
}
