/*
 * Keeps an ordered list of sliders and the index of the current one, which the up and down keys
 * move with wrapping. Sliders find the group by name, ask it whether they are listed and current,
 * and call Select when pressed.
 */
#include "Library/Menu/Widgets/MenuLabeledSliderGroup.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuLabeledSlider.h"

#include <algorithm>

namespace {

MenuItemFactory::Registrar<MenuLabeledSliderGroup> registerMenuLabeledSliderGroup("MenuLabeledSliderGroup");

} // namespace

void MenuLabeledSliderGroup::Create(const XmlNode* element)
{
    ReadAttributes(element);
    if (menu != nullptr) {
        // The children must be created before they can be found by name below. The list holds
        // plain pointers in element order and skips names that lead to no slider.
        menu->CreateItems(element);
        for (int i = 0; i < element->GetChildCount(); ++i) {
            const XmlNode* child = element->GetChildAt(i);
            if (!child->IsNamed("LabeledSlider"))
                continue;
            const String sliderName = child->GetAttribute("name", "");
            if (auto* slider = dynamic_cast<MenuLabeledSlider*>(menu->FindItem(sliderName.CStr(), 0)))
                sliders.push_back(slider);
        }
    }
    current = 0;
}

// Adding count keeps the remainder from going negative: from 0 with direction -1 and three
// sliders, (0 - 1 + 3) % 3 is 2. Disabled sliders are then passed over, and the limit of count - 1
// moves ends the loop when all are disabled.
void MenuLabeledSliderGroup::Move(int direction, bool stepFirst)
{
    const int count = GetSliderCount();
    if (count == 0)
        return;
    if (stepFirst)
        current = (current + direction + count) % count;
    for (int i = 0; i < count - 1 && !sliders[current]->IsEnabled(); ++i)
        current = (current + direction + count) % count;
}

void MenuLabeledSliderGroup::Update(float dt)
{
    MenuLabeledSlider* shown = GetCurrent();
    // With stepFirst false, the index leaves only a disabled slider.
    if (shown != nullptr && !shown->IsEnabled())
        Move(1, false);
    HandleKeys(dt);
    UpdateFade(dt);
}

void MenuLabeledSliderGroup::HandleKeys(float dt)
{
    InputController* input = InputController::Instance();
    if (input->GetValue(GameAction::MenuUp, 0) != 0.0f)
        Move(-1, true);
    else if (input->GetValue(GameAction::MenuDown, 0) != 0.0f)
        Move(1, true);
}

void MenuLabeledSliderGroup::Select(MenuLabeledSlider* slider)
{
    const auto found = std::find(sliders.begin(), sliders.end(), slider);
    if (found != sliders.end())
        current = static_cast<int>(found - sliders.begin());
}

bool MenuLabeledSliderGroup::Contains(const MenuLabeledSlider* slider) const
{
    return std::find(sliders.begin(), sliders.end(), slider) != sliders.end();
}

MenuLabeledSlider* MenuLabeledSliderGroup::GetCurrent() const
{
    // An empty group yields null, as index 0 is then out of range.
    return current >= 0 && current < GetSliderCount() ? sliders[current] : nullptr;
}
