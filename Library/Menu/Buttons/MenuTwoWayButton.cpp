/*
 * Edits two application integers from the four direction messages, without printing a label.
 * Create fills both EditValue records through one reader and clamps them; Update clamps again
 * every frame. OnMessage tests the bound, then StepValue performs the change through
 * MenuValueStep::Step. OnMessage answers NotHandled on every path, even after a step. Both values
 * are looked up by name at each use, so no pointer is kept between frames.
 */
#include "Library/Menu/Buttons/MenuTwoWayButton.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuValueStep.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuTwoWayButton> registerMenuTwoWayButton("MenuTwoWayButton");

// Builds the attribute names around the letter: "A" reads valueA, minAValue, maxAValue, valueAStep
// and wrapA.
void ReadEditValue(const XmlNode* element, const char* letter, MenuTwoWayButton::EditValue& edit)
{
    // A String is needed for the joins below, since two plain C strings cannot be added. Each
    // joined temporary lives until its own call ends, so its CStr() must not be kept.
    const String l = letter;
    ReadText(element, ("value" + l).CStr(), edit.name);
    ReadInt(element, ("min" + l + "Value").CStr(), edit.minValue);
    ReadInt(element, ("max" + l + "Value").CStr(), edit.maxValue);
    ReadInt(element, ("value" + l + "Step").CStr(), edit.step);
    int wrapNumber = 0;
    if (ReadInt(element, ("wrap" + l).CStr(), wrapNumber))
        edit.wrap = wrapNumber != 0;
}

} // namespace

void MenuTwoWayButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    ReadText(element, "target", target);
    ReadEditValue(element, "A", a);
    ReadEditValue(element, "B", b);
    ReadText(element, "OnSelect", onSelect);
    ReadText(element, "OnChangeA", onChangeA);
    ReadText(element, "OnChangeB", onChangeB);
    // Render never updates this rectangle, so GetRect keeps answering the position with zero size.
    rect = Rect(position.x, position.y, 0.0f, 0.0f);
    ClampValues();
}

int* MenuTwoWayButton::Value(const EditValue& edit) const
{
    return menu != nullptr ? menu->GetEditValue(edit.name.CStr()) : nullptr;
}

// Answers whether the value exists, not whether it had to be changed.
bool MenuTwoWayButton::Clamp(const EditValue& edit)
{
    int* value = MenuValueStep::Find(menu, edit.name);
    if (value != nullptr)
        MenuValueStep::Clamp(*value, edit.minValue, edit.maxValue, edit.wrap);
    return value != nullptr;
}

void MenuTwoWayButton::ClampValues()
{
    // B is reached only when A was found, so with both missing a frame logs one warning, for A.
    if (Clamp(a))
        Clamp(b);
}

void MenuTwoWayButton::Update(float dt)
{
    MenuItem::Update(dt);
    ClampValues();
    UpdateFade(dt);
}

void MenuTwoWayButton::StepValue(const EditValue& edit, int step, const String& command)
{
    // Tested before the sound, so a missing value stays silent. OnMessage relies on this, because
    // its bound tests let a null value through.
    if (menu == nullptr || Value(edit) == nullptr)
        return;
    menu->PlaySound("toggle");
    // No answer equals NoSkipAnswer, so the loop in Step ends after one change: HandledStop
    // restores the old value and anything else keeps the new one.
    MenuValueStep::Step(
        menu, this, Value(edit), [step](int& v) { v += step; },
        [&edit](int& v) { MenuValueStep::Clamp(v, edit.minValue, edit.maxValue, edit.wrap); }, command,
        MenuValueStep::NoSkipAnswer);
}

intptr_t MenuTwoWayButton::OnMessage(int id, void* param)
{
    if (fadeState != Idle)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    // The bound test comes first, so at an end without wrap neither the sound nor the change
    // command runs.
    if (id == server->GetMessageId("menu left") && !MenuValueStep::AtMinimum(Value(a), a.wrap, a.minValue))
        StepValue(a, -a.step, onChangeA);
    if (id == server->GetMessageId("menu right") && !MenuValueStep::AtMaximum(Value(a), a.wrap, a.maxValue))
        StepValue(a, a.step, onChangeA);
    if (id == server->GetMessageId("menu select") && menu != nullptr) {
        if (onSelect.Length() != 0)
            menu->PlaySound("select");
        menu->ExecuteCommand(this, onSelect.CStr(), nullptr);
    }
    if (id == server->GetMessageId("menu up") && !MenuValueStep::AtMinimum(Value(b), b.wrap, b.minValue))
        StepValue(b, -b.step, onChangeB);
    if (id == server->GetMessageId("menu down") && !MenuValueStep::AtMaximum(Value(b), b.wrap, b.maxValue))
        StepValue(b, b.step, onChangeB);
    return MessageAnswer::NotHandled;
}

void MenuTwoWayButton::Render()
{
    if (fadeState != Idle || !selected)
        return;
    // The arrows follow value A alone; B reaching a bound changes nothing on screen.
    const int* value = Value(a);
    const String left = "<font normal>&lt;</font>";
    const String right = "<font normal>&gt;</font>";
    const String grey = "<color 128 128 128 128>";
    const bool low = MenuValueStep::AtMinimum(value, a.wrap, a.minValue);
    const bool high = MenuValueStep::AtMaximum(value, a.wrap, a.maxValue);
    MenuValueStep::PrintArrows(menu, target, (low ? grey + left + "</color>" : left).CStr(),
        (high ? grey + right + "</color>" : right).CStr(), 26.0f, 5.0f, 5.0f, 5.0f, true);
}
