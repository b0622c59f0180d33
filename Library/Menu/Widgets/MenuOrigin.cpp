/*
 * Hands the position read from its element to the menu through one null-checked helper, shared by
 * all three entry points because other origin items overwrite the same menu setting.
 */
#include "Library/Menu/Widgets/MenuOrigin.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

namespace {

MenuItemFactory::Registrar<MenuOrigin> registerMenuOrigin("MenuOrigin");

} // namespace

void MenuOrigin::Create(const XmlNode* element)
{
    ReadAttributes(element);
    MenuAttributes::ReadVector(element, "position", origin);
    Apply();
}

void MenuOrigin::Apply()
{
    if (menu != nullptr)
        menu->SetOrigin(origin);
}

void MenuOrigin::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    Apply();
}

void MenuOrigin::Render()
{
    Apply();
}
