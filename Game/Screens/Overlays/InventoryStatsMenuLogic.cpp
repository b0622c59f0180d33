/*
 * Builds the text pages when the menu opens and swaps them in a single scrolled text as the list
 * selection changes. The list index is the link: entry i of the list shows pages[i], so the titles
 * and the pages must keep the same order. InitInventoryStats has to run first, since it stores the
 * menu that the other methods reach through LiveMenu.
 */
#include "Game/Screens/Overlays/InventoryStatsMenuLogic.h"

#include "Game/Hud/Hud.h"
#include "Game/Screens/Overlays/InventoryStatsPages.h"
#include "Game/Screens/SliderMenuLogic.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Text/TextManager.h"

namespace {

MenuLogicFactory::Registrar<InventoryStatsMenuLogic> registerInventoryStatsMenuLogic("InventoryStatsMenuLogic");

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

MenuItemList* ItemList(const Menu* menu)
{
    return menu != nullptr ? dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0)) : nullptr;
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

} // namespace

intptr_t InventoryStatsMenuLogic::OnMessage(int id, void* param)
{
    if (id == MessageId("InitInventoryStats"))
        return InitInventoryStats();
    if (id == MessageId("ListItemSelected"))
        return SelectFromList();
    // The current page points into pages, so it is set to null together with clearing them. The
    // menu pointer stays, and LiveMenu rejects it once the menu is closed.
    if (id == MessageId("CloseInventoryStats")) {
        active = false;
        pages.clear();
        currentPage = nullptr;
        MenuManager::Instance()->CloseMenu();
        return MessageAnswer::HandledStop;
    }
    if (id == MessageId("HideHud")) {
        Hud::Instance()->HideForOverlay();
        return MessageAnswer::Handled;
    }
    return MessageAnswer::NotHandled;
}

int InventoryStatsMenuLogic::InitInventoryStats()
{
    active = true;
    pages.clear();
    // This order must match pageNames, whose ids are not in ascending order: index 2 is the
    // animals page under 201303, index 3 the statistics under 201302.
    for (String page : { InventoryStatsPages::Medicines(), InventoryStatsPages::Food(), InventoryStatsPages::Animals(),
             InventoryStatsPages::Statistics() })
        pages.push_back(std::make_unique<String>(page));
    currentPage = pages.front().get();
    menu = MenuManager::Instance()->GetCurrentMenu();
    if (menu == nullptr)
        return MessageAnswer::Handled;
    if (MenuItemList* list = ItemList(menu)) {
        std::vector<String> names;
        for (int id : pageNames)
            names.push_back(TextManager::Instance()->GetText(id));
        list->SetItems(names);
    }
    menu->StartTransition(Menu::Shown);
    menu->Update(0.0f);
    ShowPage(*currentPage);
    return MessageAnswer::Handled;
}

Menu* InventoryStatsMenuLogic::LiveMenu() const
{
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu) ? menu : nullptr;
}

int InventoryStatsMenuLogic::SelectFromList()
{
    // ItemList accepts null, so a closed menu ends in NotHandled here without a separate test.
    const MenuItemList* list = ItemList(LiveMenu());
    if (list == nullptr || !list->IsEnabled() || !list->IsVisible())
        return MessageAnswer::NotHandled;
    const int selected = list->GetSelectedIndex();
    if (active && selected >= 0 && selected < static_cast<int>(pages.size())) {
        currentPage = pages[selected].get();
        ShowPage(*currentPage);
    }
    return MessageAnswer::Handled;
}

// Uses menu unchecked: both callers make sure beforehand that it is there.
void InventoryStatsMenuLogic::ShowPage(const String& page)
{
    menu->SetPlaceholder("%scrollText%", page);
    SliderMenuLogic::ScrollTextToTop(menu);
    menu->SetPlaceholder("%doneButton%", TextManager::Instance()->GetText(DoneText));
}

void InventoryStatsMenuLogic::Update(float dt)
{
    if (!active || LiveMenu() == nullptr)
        return;
    const MenuItem* panel = menu->FindItem("smallLeftPanel", 0);
    MenuItemList* list = ItemList(menu);
    if (panel == nullptr || list == nullptr)
        return;
    const float* rect = panel->GetRect();
    const Vector2 p = MenuPointer::Position();
    // The rectangle holds left, top, width and height. With 10, 20, 100, 50 the pointer counts as
    // inside from x 10 to 110 and y 20 to 70, edges included.
    if (p.x < rect[0] || p.x > rect[0] + rect[2] || p.y < rect[1] || p.y > rect[1] + rect[3])
        return;
    // This tests a held key, not a fresh press, so the call repeats in each update while the key
    // is down. Up wins when both are held.
    if (Held(GameAction::MenuUp))
        list->SelectPrevious();
    else if (Held(GameAction::MenuDown))
        list->SelectNext();
}
