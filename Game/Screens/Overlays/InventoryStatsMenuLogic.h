// The logic of the inventory and statistics screen ("InventoryStatsMenu"):
// "InitInventoryStats" builds the four pages (medicines, food, animals,
// statistics) once per opening, names them in "itemList" and shows the
// first in the scrolled "scrollText"; choosing an entry of the list shows
// its page, scrolled to the top; the up and down keys move the list while
// the pointer is over "smallLeftPanel". "CloseInventoryStats" drops the
// pages and closes the menu. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Menu/MenuLogic.h"

#include <memory>
#include <vector>

class Menu;

class InventoryStatsMenuLogic : public MenuLogic
{
public:
    static constexpr int DoneText = 200714;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    const std::vector<std::unique_ptr<String>>& GetPages() const { return pages; }
    const String* GetCurrentPage() const { return currentPage; }
    bool IsActive() const { return active; }

private:
    int InitInventoryStats();
    int SelectFromList();
    void ShowPage(const String& page);
    // The menu the pages were built for while it is open: a menu closed
    // some other way must not be reached through a stale pointer.
    Menu* LiveMenu() const;

    std::vector<std::unique_ptr<String>> pages;
    std::vector<int> pageNames = { 201300, 201301, 201303, 201302 };
    const String* currentPage = nullptr;
    Menu* menu = nullptr;
    bool active = false;
};
