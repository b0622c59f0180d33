#include "Library/Menu/Menu.h"

MenuItem* Menu::FindItem(const String& itemName, int n) const
{
    for (const std::unique_ptr<MenuItem>& item : items) {
        if (item->GetName().Compare(itemName.CStr()) == 0 && n-- == 0)
            return item.get();
    }
    return nullptr;
}
