#include "Library/Menu/Menu.h"

MenuItem* Menu::FindItem(const String& itemName, int n) const
{
    for (const std::unique_ptr<MenuItem>& item : items) {
        if (item->GetName().Compare(itemName.CStr()) == 0 && n-- == 0)
            return item.get();
    }
    return nullptr;
}

void Menu::SetPlaceholder(const String& placeholder, const String& text)
{
    for (auto& [name, value] : placeholders) {
        if (name.Compare(placeholder.CStr()) == 0) {
            value = text;
            return;
        }
    }
    placeholders.emplace_back(placeholder, text);
}

String Menu::GetPlaceholder(const String& placeholder) const
{
    for (const auto& [name, value] : placeholders) {
        if (name.Compare(placeholder.CStr()) == 0)
            return value;
    }
    return "";
}
