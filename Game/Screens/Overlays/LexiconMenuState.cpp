/*
 * Opens the lexicon menu and hides the HUD on entry, and brings the HUD back on exit. In between
 * it has no work of its own: the overlay counts as active for as long as the menu manager reports
 * its menu as open, so closing the menu ends it.
 */
#include "Game/Screens/Overlays/LexiconMenuState.h"

#include "Game/Hud/Hud.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuManager.h"

namespace {

GameStateFactory::Registrar<LexiconMenuState> registerLexiconMenuState("LexiconMenuState");

} // namespace

bool LexiconMenuState::Init()
{
    OverlayState::Init();
    menu = MenuManager::Instance()->LoadMenu("LexiconMenu", 1.0f);
    Hud::Instance()->HideForOverlay();
    return true;
}

bool LexiconMenuState::Exit()
{
    // The lexicon leaves the input mappers alone: no OverlayState::Exit.
    Hud::Instance()->RestoreAfterOverlay(true);
    return true;
}

intptr_t LexiconMenuState::OnMessage(int messageId, void* parameter)
{
    if (messageId != MessageServer::Instance()->GetMessageId("CloseLexicon"))
        return MessageAnswer::NotHandled;
    MenuManager::Instance()->CloseSubMenu();
    return MessageAnswer::Handled;
}

bool LexiconMenuState::IsActive()
{
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu);
}
