/*
 * Steps an application integer from menu messages and shows a label with arrows for it. OnMessage
 * maps the message to a direction, tests the bound and calls StepBy, which leaves the change, the
 * clamping and the command's answer to MenuValueStep::Step. The value is never cached: Value and
 * ClampValue look it up by name at each use, so it may appear or vanish between frames. Render
 * stores the label's rectangle before it decides on the arrows.
 */
#include "Library/Menu/Buttons/MenuToggleButton.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuValueStep.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

#include <cstdio>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuToggleButton> registerMenuToggleButton("MenuToggleButton");

// An absent attribute counts as false, so the flag assigned from this is overwritten either way.
bool IsExactlyTrue(const XmlNode* element, const char* attribute)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    return found != nullptr && found->value == "true";
}

} // namespace

void MenuToggleButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    MenuValueStep::ReadLabels(element, text, selectedText);
    hasHAlign = ReadHAlign(element, "halign", hAlign, "MenuToggleButton::Create: Unknown halign parameter: %s\n");
    MenuValueStep::ReadEditRange(element, valueName, minValue, maxValue, wrap);
    ReadInt(element, "valueStep", valueStep);
    ReadText(element, "target", target);
    lockSelector = IsExactlyTrue(element, "lockSelector");
    invertDirection = IsExactlyTrue(element, "invertDirection");
    tiltControls = IsExactlyTrue(element, "tiltControls");
    noSound = IsExactlyTrue(element, "noSound");
    ReadText(element, "OnSelect", onSelect);
    ReadText(element, "OnChange", onChange);
    // Gives GetRect a position of zero size until the first Render measures the label.
    rect = Rect(position.x, position.y, 0.0f, 0.0f);
    // Must come last, since it needs the value's name and range read above.
    ClampValue();
}

int* MenuToggleButton::Value() const
{
    return menu != nullptr ? menu->GetEditValue(valueName.CStr()) : nullptr;
}

void MenuToggleButton::ClampValue()
{
    if (int* value = MenuValueStep::Find(menu, valueName))
        MenuValueStep::Clamp(*value, minValue, maxValue, wrap);
}

void MenuToggleButton::Update(float dt)
{
    MenuItem::Update(dt);
    // Repeated every frame, so a value the application moves out of range is brought back at the
    // next update.
    ClampValue();
    UpdateFade(dt);
}

void MenuToggleButton::StepBy(int step)
{
    // NotHandled means skip: from 3 with a step of 2, if the command answers NotHandled at 5 and
    // Handled at 7, the value ends at 7.
    MenuValueStep::Step(
        menu, this, Value(), [step](int& v) { v += step; },
        [this](int& v) { MenuValueStep::Clamp(v, minValue, maxValue, wrap); }, onChange, MessageAnswer::NotHandled);
    if (!noSound && menu != nullptr)
        menu->PlaySound("toggle");
}

intptr_t MenuToggleButton::OnMessage(int id, void* param)
{
    if (fadeState != Idle)
        return MessageAnswer::HandledStop;
    MessageServer* server = MessageServer::Instance();
    int decrease = server->GetMessageId("menu left");
    int increase = server->GetMessageId("menu right");
    int previous = server->GetMessageId("menu up");
    int next = server->GetMessageId("menu down");
    // Swapped before the tilt block, which copies these two into previous and next. With both
    // flags set, right selects the previous item and left the next, while up still decreases the
    // value.
    if (invertDirection)
        std::swap(decrease, increase);
    if (tiltControls) {
        previous = decrease;
        next = increase;
        decrease = server->GetMessageId("menu up");
        increase = server->GetMessageId("menu down");
    }
    const int* value = Value();
    // At a bound without wrap the test fails and the message falls through to the checks below. A
    // missing value does not count as being at a bound, so its message is answered as handled with
    // nothing changed.
    if (id == decrease && !MenuValueStep::AtMinimum(value, wrap, minValue)) {
        if (value != nullptr)
            StepBy(-valueStep);
        return MessageAnswer::Handled;
    }
    if (id == increase && !MenuValueStep::AtMaximum(value, wrap, maxValue)) {
        if (value != nullptr)
            StepBy(valueStep);
        return MessageAnswer::Handled;
    }
    if (id == server->GetMessageId("menu select")) {
        if (menu != nullptr) {
            menu->ExecuteCommand(this, onSelect.CStr(), nullptr);
            // The command is executed even when empty; only the sound depends on there being one.
            if (onSelect.Length() != 0)
                menu->PlaySound("select");
        }
        return MessageAnswer::Handled;
    }
    // With lockSelector these messages end as NotHandled and the selection stays.
    if (menu != nullptr && !lockSelector && id == previous) {
        menu->SelectPrevious();
        return MessageAnswer::Handled;
    }
    if (menu != nullptr && !lockSelector && id == next) {
        menu->SelectNext();
        return MessageAnswer::Handled;
    }
    return MessageAnswer::NotHandled;
}

String MenuToggleButton::ShownText() const
{
    const String& chosen = selected ? selectedText : text;
    String shown = chosen;
    if (menu != nullptr)
        menu->ReplacePlaceholders(chosen, shown);
    // Runs after the placeholders are filled in, and strips colour tags first, so that no inner
    // colour can override the disabled one.
    if (!enabled)
        shown = "<color 101 38 0>" + IgnoreColors(shown) + "</color>";
    return shown;
}

void MenuToggleButton::Render()
{
    const String shown = ShownText();
    rect = MenuValueStep::PrintLabel(menu, shown, Vector2(position.x + GetFadeOffset(), position.y), hasHAlign, hAlign);
    if (fadeState != Idle || !selected)
        return;
    const int* value = Value();
    // The left arrow turns grey where left can go no further. With invertDirection left increases,
    // so in a range of 0 to 5 without wrap it is grey at 5, not at 0.
    const bool lowBound = invertDirection ? MenuValueStep::AtMaximum(value, wrap, maxValue)
                                          : MenuValueStep::AtMinimum(value, wrap, minValue);
    const bool highBound = invertDirection ? MenuValueStep::AtMinimum(value, wrap, minValue)
                                           : MenuValueStep::AtMaximum(value, wrap, maxValue);
    const String left = "<font normal>&lt;</font>";
    const String right = "<font normal>&gt;</font>";
    const String grey = "<color 128 128 128 128>";
    MenuValueStep::PrintArrows(menu, target, (lowBound ? grey + left + "</color>" : left).CStr(),
        (highBound ? grey + right + "</color>" : right).CStr(), 26.0f, 5.0f, 5.0f, 5.0f, true);
}
