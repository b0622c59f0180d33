/*
 * Opens the pause menu over the running state and ties its own life to it. The pause key and the
 * close message both just ask the menu manager to close the menu; IsActive turns false once the
 * manager no longer reports it as open. The main program is told when the pause begins and when it
 * ends.
 */
#include "Game/Screens/PauseMenuState.h"

#include "Library/Application/MainProgram.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"

namespace {

GameStateFactory::Registrar<PauseMenuState> registerPauseMenuState("PauseMenuState");

} // namespace

bool PauseMenuState::Init()
{
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    menu = MenuManager::Instance()->LoadMenu("PauseMenu", 1.0f);
    OverlayState::Init();
    // Read before the pointer is shown, so that Exit hides it again when it was hidden at the
    // start.
    cursorWasVisible = Cursor::Instance()->IsVisible();
    if (!cursorWasVisible)
        Cursor::Instance()->Show();
    // The pause key must not stack a second pause menu.
    SetPauseAllowed(false);
    MainProgram::Instance()->NotifyPauseMenu(true);
    return true;
}

bool PauseMenuState::Exit()
{
    MainProgram::Instance()->NotifyPauseMenu(false);
    OverlayState::Exit();
    if (!cursorWasVisible)
        Cursor::Instance()->Hide();
    menu = nullptr;
    return true;
}

bool PauseMenuState::Update(float dt)
{
    // The key counts only when the base update answers true.
    if (OverlayState::Update(dt) && InputController::Instance()->GetValue(GameAction::Pause, 0) != 0.0f)
        MenuManager::Instance()->CloseSubMenu();
    return true;
}

intptr_t PauseMenuState::OnMessage(int messageId, void* parameter)
{
    if (messageId == MessageServer::Instance()->GetMessageId("ClosePauseMenu"))
        MenuManager::Instance()->CloseSubMenuImmediately();
    // Also the answer after closing the menu, so the message is not claimed here.
    return MessageAnswer::NotHandled;
}

bool PauseMenuState::IsActive()
{
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu);
}
