/*
 * Runs the main menu screen from entry to exit. Init resets the menu manager, sets up frame
 * clearing, music, text area and cast settings, and then shows "MainMenu"; Exit resets the menus
 * again. In between, OnMessage acts on four messages by name. Two of them belong together:
 * "AfterSaveError" stores a menu name in pendingMenu, and a later "ContinueWithoutSaving" uses it
 * up.
 */
#include "Game/Screens/MainMenuState.h"

#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

GameStateFactory::Registrar<MainMenuState> registerMainMenuState("MainMenuState");

// The menus' shared pictures, held for the state's life.
const char* const MenuTextures[] = {
    "<CP>/Menu/Screens/Textures/menu_bkg.tga",
    "<CP>/Menu/Screens/Textures/hudElements.tga",
    "<CP>/Menu/Screens/Textures/pc_buttons.tga",
    "<CP>/Menu/Screens/Textures/pc_buttons_alt.tga",
};

bool Is(int id, const char* name)
{
    return id == MessageServer::Instance()->GetMessageId(name);
}

} // namespace

bool MainMenuState::Init()
{
    // Has to stay ahead of ShowMenu below, so that the reset cannot take away the menu just shown.
    MenuManager::Instance()->Reset();
    BaseState::Init();
    // The slides before us may have left the frame uncleared; the menus
    // scroll in over a plain background.
    GraphicsManager::Instance()->SetClearFlags(true, true);
    GraphicsManager::Instance()->SetClearColor(Color(0.08f, 0.16f, 0.1f));
    MusicPlayer::Instance()->ChangeMusic(MusicCue, true);
    // A name left in the field would send the first "ContinueWithoutSaving" to an old target.
    pendingMenu = "";
    GameSettings::Instance()->SetControllerCheckEnabled(true);
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    LoadCastSettings();
    MenuManager::Instance()->ShowMenu("MainMenu");
    SetPauseAllowed(false);
    for (const char* texture : MenuTextures)
        PreloadTexture(texture);
    return true;
}

bool MainMenuState::Exit()
{
    BaseState::Exit();
    MenuManager::Instance()->Reset();
    return true;
}

bool MainMenuState::Render()
{
    BaseState::Render();
    return true;
}

// Answers NotHandled even for the messages it acts on, so the caller cannot tell from the answer
// that something was done.
intptr_t MainMenuState::OnMessage(int messageId, void* parameter)
{
    if (Is(messageId, "ExitGame")) {
        RequestQuit();
    } else if (Is(messageId, "InitFileSystemError")) {
        InitFileSystemError();
    } else if (Is(messageId, "ContinueWithoutSaving")) {
        ContinueWithoutSaving();
    } else if (Is(messageId, "AfterSaveError")) {
        const auto* message = static_cast<const MenuMessage*>(parameter);
        // A missing message or argument stores the empty name, which makes ContinueWithoutSaving
        // close the box instead of opening a menu.
        pendingMenu = message != nullptr && message->argument != nullptr ? message->argument : "";
    }
    return MessageAnswer::NotHandled;
}

void MainMenuState::InitFileSystemError() const
{
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    if (menu == nullptr)
        return;
    int titleId = 0;
    int bodyId = 0;
    int number = 0;
    // Fills all three variables by reference; they start at 0.
    SaveGameManager::Instance()->GetErrorTexts(titleId, bodyId, number);
    const TextManager* texts = TextManager::Instance();
    // The body comes from the text table: its "%d" is filled by our own
    // formatter, never used as a format.
    menu->SetPlaceholder("%MessageBoxTitle%", texts->GetText(titleId));
    menu->SetPlaceholder("%MessageBoxBody%", TextFormatter::Format(texts->GetText(bodyId).CStr(), { number }));
}

void MainMenuState::ContinueWithoutSaving()
{
    if (pendingMenu.Length() == 0) {
        MenuManager::Instance()->CloseSubMenu();
        return;
    }
    MenuManager::Instance()->ShowMenu(pendingMenu.CStr());
    // Emptied only after ShowMenu has read the characters. The name serves once: a second call
    // without a new "AfterSaveError" closes the sub menu.
    pendingMenu = "";
}
