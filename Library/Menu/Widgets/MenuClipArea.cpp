/*
 * Sets the text display's clipping while drawing and turns wheel and scroll input into commands
 * while updating. The two jobs share only the rectangle. Render restores nothing afterwards, so
 * the item's place in the drawing order decides which items are clipped.
 */
#include "Library/Menu/Widgets/MenuClipArea.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Text/TextDisplay.h"

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuClipArea> registerMenuClipArea("MenuClipArea");

} // namespace

void MenuClipArea::Create(const XmlNode* element)
{
    rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    ReadAttributes(element);
    ReadPositionAndSize(element, rect);
    // Only "true", in any letter case, switches clipping on; a missing attribute keeps the current
    // value.
    if (const XmlAttribute* found = element->FindAttribute("enable"))
        enable = found->value.EqualsNoCase("true");
    ReadText(element, "OnWheelUp", wheelUpCommand);
    ReadText(element, "OnWheelDown", wheelDownCommand);
    scrollEverywhere = element->GetAttribute("scrollEverywhere", "true").ToBool();
}

void MenuClipArea::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    InputController* input = InputController::Instance();
    // Leaving here skips the scroll keys as well as the wheel, but the item and its fade have
    // already been updated.
    if (!scrollEverywhere) {
        const Vector2 mouse = MenuPointer::WholePosition();
        if (!rect.Contains(mouse.x, mouse.y))
            return;
    }
    // Up wins when both directions report a value, unless its command is empty; then down is still
    // tested. The scroll keys are tested separately below, so wheel and keys can each run a
    // command in the same update.
    if (input->GetValue(GameAction::WheelUp, 0) != 0.0f && wheelUpCommand.Length() != 0)
        RunCommand(wheelUpCommand);
    else if (input->GetValue(GameAction::WheelDown, 0) != 0.0f)
        RunCommand(wheelDownCommand);
    if (input->GetValue(GameAction::MenuScrollUp, 0) != 0.0f && wheelUpCommand.Length() != 0)
        RunCommand(wheelUpCommand);
    else if (input->GetValue(GameAction::MenuScrollDown, 0) != 0.0f)
        RunCommand(wheelDownCommand);
}

void MenuClipArea::Render()
{
    Rect placed = rect;
    if (menu != nullptr) {
        placed.x += menu->GetOrigin().x;
        placed.y += menu->GetOrigin().y;
        menu->ScaleRect(&placed.x);
    }
    // Added after the scaling, so the slide reaches the display unscaled, unlike the origin.
    placed.x += GetFadeOffset();
    TextDisplay* display = TextDisplay::Instance();
    // The rectangle is handed over even when clipping is switched off.
    display->SetClipping(enable);
    display->SetClipRect(placed);
}
