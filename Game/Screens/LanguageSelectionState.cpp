/*
 * Shows the language menu while the state runs and resets the menu manager on leaving; both steps
 * are skipped when the base state's own Init or Exit fails.
 */
#include "Game/Screens/LanguageSelectionState.h"

#include "Library/Menu/MenuManager.h"

namespace {

GameStateFactory::Registrar<LanguageSelectionState> registerLanguageSelectionState("LanguageSelectionState");

} // namespace

bool LanguageSelectionState::Init()
{
    if (!BaseState::Init())
        return false;
    SetPauseAllowed(false);
    MenuManager::Instance()->ShowMenu(MenuName);
    return true;
}

bool LanguageSelectionState::Exit()
{
    if (!BaseState::Exit())
        return false;
    MenuManager::Instance()->Reset();
    return true;
}
