/*
 * Draws one filled rectangle at the place read on creation, with its alpha multiplied by the
 * item's fade on every draw.
 */
#include "Library/Menu/Widgets/MenuRectangle.h"

#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

namespace {

MenuItemFactory::Registrar<MenuRectangle> registerMenuRectangle("MenuRectangle");

} // namespace

void MenuRectangle::Create(const XmlNode* element)
{
    ReadAttributes(element);
    if (MenuAttributes::ReadRect(element, "screenRect", rect) && menu != nullptr) {
        rect.x += menu->GetOrigin().x;
        rect.y += menu->GetOrigin().y;
    }
    MenuAttributes::ReadColor(element, "color", color);
}

void MenuRectangle::Render()
{
    if (!visible)
        return;
    Color shown = color;
    // The fade goes on a copy, since multiplying the member would fade it further with each frame.
    shown.SetAlpha(shown.a * GetFadeAlpha());
    SpriteManager::Instance()->DrawRectangle(rect, shown);
}
