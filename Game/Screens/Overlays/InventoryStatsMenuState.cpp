/*
 * Opens the menu or its hint box and stays active while the menu manager reports either of them
 * open. No activity flag is kept here, so closing the menu by another route ends the overlay's
 * activity just as well.
 */
#include "Game/Screens/Overlays/InventoryStatsMenuState.h"

#include "Game/Hud/Hud.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuManager.h"

namespace {

GameStateFactory::Registrar<InventoryStatsMenuState> registerInventoryStatsMenuState("InventoryStatsMenuState");

} // namespace

bool InventoryStatsMenuState::Init()
{
    OverlayState::Init();
    Hud::Instance()->HideForOverlay();
    if (!GameData::Instance()->ShowFirstPlayedMessage(FirstPlayedBox, "InventoryStats", 2))
        menu = MenuManager::Instance()->LoadMenu(MenuName, 1.0f);
    return true;
}

bool InventoryStatsMenuState::Exit()
{
    Hud::Instance()->RestoreAfterOverlay(true);
    return true;
}

intptr_t InventoryStatsMenuState::OnMessage(int messageId, void* parameter)
{
    // The answer stays NotHandled even after closing, so the message is not claimed here.
    if (messageId == MessageServer::Instance()->GetMessageId("CloseInventoryStats"))
        MenuManager::Instance()->CloseSubMenu();
    return MessageAnswer::NotHandled;
}

bool InventoryStatsMenuState::IsActive()
{
    const MenuManager* menus = MenuManager::Instance();
    return menus->IsMenuOpenByName(FirstPlayedBox) || menus->IsMenuOpenByName(MenuName);
}
