/*
 * Hands a rectangle to the shared TextDisplay as its area, through Layout, which ApplyArea and
 * Render go through as well.
 */
#include "Library/Menu/Widgets/MenuTextArea.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

namespace {

MenuItemFactory::Registrar<MenuTextArea> registerMenuTextArea("MenuTextArea");

const Color BoxColor(255, 0, 0, 50);

} // namespace

void MenuTextArea::Create(const XmlNode* element)
{
    // Set before reading, so that an element without position or size keeps the full 800 by 600.
    rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    ReadAttributes(element);
    MenuAttributes::ReadPositionAndSize(element, rect);
    // The game's screens write showBox="true" to see an area while laying
    // it out; only that text switches the box on.
    if (const XmlAttribute* found = element->FindAttribute("showBox"))
        showBox = found->value == "true";
}

void MenuTextArea::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
}

void MenuTextArea::Layout()
{
    Rect area = rect;
    if (menu != nullptr) {
        area.x += menu->GetOrigin().x;
        area.y += menu->GetOrigin().y;
        // Scaling follows the origin, so both are scaled together, while the fade offset is added
        // afterwards and stays unscaled.
        menu->ScaleRect(&area.x);
    }
    area.x += GetFadeOffset();
    TextDisplay::Instance()->SetArea(area);
}

void MenuTextArea::ApplyArea()
{
    Layout();
    // The box is drawn from the display's area, so Layout must have set it first.
    if (showBox)
        SpriteManager::Instance()->DrawRectangle(TextDisplay::Instance()->GetArea(), BoxColor);
}

void MenuTextArea::Render()
{
    ApplyArea();
}
