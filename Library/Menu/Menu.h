// A menu, in the least form the loading screen needs: a name, named items,
// an alpha, and Update and Render that draw nothing yet. The menu subsystem
// replaces it with menus built from their XML descriptions.
#pragma once

#include "Library/Core/String.h"
#include "Library/Menu/MenuItem.h"

#include <memory>
#include <utility>
#include <vector>

class Menu
{
public:
    explicit Menu(const String& name)
        : name(name)
    {
    }

    const String& GetName() const { return name; }
    // Takes ownership. The real menu builds its items from its file.
    void AddItem(std::unique_ptr<MenuItem> item) { items.push_back(std::move(item)); }
    // The n-th item of that name, or null.
    MenuItem* FindItem(const String& itemName, int n) const;
    bool HasItem(const String& itemName, int n) const { return FindItem(itemName, n) != nullptr; }

    // The text that replaces a placeholder of the menu's texts; "" for none.
    void SetPlaceholder(const String& placeholder, const String& text);
    String GetPlaceholder(const String& placeholder) const;

    void Update(float dt) { }
    void Render() { ++renderCount; }
    void SetAlpha(float value) { alpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    float GetAlpha() const { return alpha; }
    // How often the menu was drawn; lets the loading screen's callers see
    // its redraws while menus draw nothing.
    int GetRenderCount() const { return renderCount; }

private:
    String name;
    std::vector<std::unique_ptr<MenuItem>> items;
    std::vector<std::pair<String, String>> placeholders;
    float alpha = 1.0f;
    int renderCount = 0;
};
