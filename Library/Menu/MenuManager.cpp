#include "Library/Menu/MenuManager.h"

#include "Library/Menu/Menu.h"

Menu* MenuManager::CreateMenu(const String& name)
{
    return new Menu(name);
}
