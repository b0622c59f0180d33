/*
 * Builds a list of buttons from a screen element and moves an index through it. Create has the
 * menu make the items, then collects them by name; Update leaves a disabled current button, polls
 * the keys and advances the fade. The index may also rest outside the list, which means that no
 * button is current, so code that reads through it tests HasCurrent first or returns on an empty
 * list.
 */
#include "Library/Menu/Buttons/MenuButtonGroup.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"

#include <algorithm>

namespace {

MenuItemFactory::Registrar<MenuButtonGroup> registerMenuButtonGroup("MenuButtonGroup");

} // namespace

void MenuButtonGroup::Create(const XmlNode* element)
{
    ReadAttributes(element);
    wrapAround = element->GetAttribute("wrapAround", "true").ToBool();
    if (menu != nullptr) {
        menu->CreateItems(element);
        for (int i = 0; i < element->GetChildCount(); ++i) {
            const XmlNode* child = element->GetChildAt(i);
            // The lookup by name works only after CreateItems has run, because the items it finds
            // are made there.
            if (child->GetName() != "AdvancedButton")
                continue;
            const String buttonName = child->GetAttribute("name", "");
            if (MenuItem* button = menu->FindItem(buttonName.CStr(), 0))
                buttons.push_back(button);
        }
    }
    current = 0;
}

void MenuButtonGroup::Update(float dt)
{
    if (HasCurrent() && !buttons[current]->IsEnabled())
        SelectNextButton();
    HandleKeys();
    UpdateFade(dt);
}

void MenuButtonGroup::HandleKeys()
{
    InputController* input = InputController::Instance();
    if (input->GetValue(GameAction::MenuUp, 0) != 0.0f)
        SelectPreviousButton();
    else if (input->GetValue(GameAction::MenuDown, 0) != 0.0f)
        SelectNextButton();
}

void MenuButtonGroup::SetCurrentButton(MenuItem* button)
{
    current = static_cast<int>(std::find(buttons.begin(), buttons.end(), button) - buttons.begin());
}

bool MenuButtonGroup::IsCurrentButton(const MenuItem* button) const
{
    return HasCurrent() && buttons[current] == button;
}

// Needs a non-empty list and a valid current, which both callers ensure. Adding count keeps the
// sum from going negative: with 4 buttons, 0 - 1 + 4 gives 3. The step limit ends the loop when
// all buttons are disabled.
void MenuButtonGroup::SkipDisabled(int direction)
{
    const int count = GetButtonCount();
    for (int i = 0; i < count - 1 && !buttons[current]->IsEnabled(); ++i)
        current = (current + direction + count) % count;
}

void MenuButtonGroup::SelectPreviousButton()
{
    if (buttons.empty())
        return;
    const int last = GetButtonCount() - 1;
    // With 4 buttons and none current (4), this lands on 3, the last one.
    current = std::min(current, last + 1) - 1;
    if (current < 0)
        current = wrapAround ? last : 0;
    SkipDisabled(-1);
}

void MenuButtonGroup::SelectNextButton()
{
    if (buttons.empty())
        return;
    const int last = GetButtonCount() - 1;
    // From -1 this lands on 0, the first button.
    current = std::max(current, -1) + 1;
    if (current > last)
        current = wrapAround ? 0 : last;
    SkipDisabled(1);
}

void MenuButtonGroup::SetEnabled(bool on)
{
    for (MenuItem* button : buttons)
        button->SetEnabled(on);
}

void MenuButtonGroup::Disable()
{
    for (MenuItem* button : buttons)
        button->Disable();
}

void MenuButtonGroup::SetVisible(bool on)
{
    for (MenuItem* button : buttons)
        button->SetVisible(on);
}

void MenuButtonGroup::Hide()
{
    for (MenuItem* button : buttons)
        button->Hide();
}
