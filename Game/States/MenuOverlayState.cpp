/*
 * Init builds the menu and notes the cursor's state, Update and Render2D drive the menu directly,
 * and Exit deletes it. SetParameters must come before Init, which reads the menu name and the
 * cursor flag.
 */
#include "Game/States/MenuOverlayState.h"

#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"

namespace {

const GameStateFactory::Registrar<MenuOverlayState> registerMenuOverlayState("MenuOverlayState");

} // namespace

void MenuOverlayState::SetParameters(const StateParameters& parameters)
{
    if (const String* name = parameters.Find("menu"))
        menuName = *name;
    if (const String* hide = parameters.Find("hideCursor"))
        hideCursor = hide->ToBool();
}

bool MenuOverlayState::Init()
{
    OverlayState::Init();
    SetPauseAllowed(false);
    menu = MenuManager::Instance()->CreateMenu(menuName.CStr());
    // Read before the cursor is hidden; otherwise Exit would find it noted as hidden and not show
    // it again.
    cursorWasVisible = Cursor::Instance()->IsVisible();
    if (hideCursor)
        Cursor::Instance()->Hide();
    return true;
}

bool MenuOverlayState::Exit()
{
    OverlayState::Exit();
    delete menu;
    menu = nullptr;
    if (cursorWasVisible)
        Cursor::Instance()->Show();
    return true;
}

bool MenuOverlayState::Update(float dt)
{
    const bool goOn = OverlayState::Update(dt);
    if (goOn && menu != nullptr)
        menu->Update(dt);
    return goOn;
}

bool MenuOverlayState::Render2D()
{
    if (menu != nullptr)
        menu->Render();
    return true;
}
