/*
 * Steps through three phases driven by button releases. Phase 0 lasts one update, phase 1 counts
 * releases, and phase 2 calls ShowNextScreen, which goes back to phase 1 in the next language once
 * the last screen is past.
 */
#include "Game/States/ErrorScreensTestState.h"

#include "Game/Saves/SaveGameManager.h"
#include "Game/Saves/SaveState.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"

namespace {

// Nothing uses this object by name; constructing it at start-up registers the state.
const GameStateFactory::Registrar<ErrorScreensTestState> registerErrorScreensTestState("ErrorScreensTestState");

constexpr int LanguageCount = 5;

} // namespace

ErrorScreensTestState::ErrorScreensTestState()
{
    // Constructing the state is enough to switch the whole program to language 0.
    SetLanguage(0);
}

void ErrorScreensTestState::SetLanguage(int index)
{
    GameSettings::Instance()->SetLanguage(index);
    CommonSettings::Instance()->SetLanguage(index);
    TextManager::Instance()->SetLanguage(index);
    // Sent last, so that whoever handles it finds the new language already set in all three
    // places.
    MainProgram::Instance()->OnMessage(MessageServer::Instance()->GetMessageId("LanguageChanged"), nullptr);
}

String ErrorScreensTestState::ScreenBody(int screen)
{
    int titleTextId = 0;
    int bodyTextId = 0;
    int number = 0;
    SaveGameManager::Instance()->GetErrorTexts(titleTextId, bodyTextId, number);
    // Only the number comes from the manager; the two text ids it fills in are ignored. Screen 1
    // uses text 12050, screen 2 uses 12053 and screen 7 uses 12058, so 12051 and 12052 are passed
    // over.
    return SaveState::FormatErrorBody(screen == 1 ? FirstBodyText : FirstBodyText + 1 + screen, number);
}

bool ErrorScreensTestState::Update(float dt)
{
    BaseState::Update(dt);
    const bool released = InputController::Instance()->GetValue(GameAction::MenuButtonReleased, 0) > 0.0f;
    if (phase == 0) {
        phase = 1;
    } else if (phase == 1) {
        // The counter moves only on a release, because the second operand is not evaluated
        // otherwise.
        if (released && ++clicks >= ClicksPerRound) {
            clicks = 0;
            phase = 2;
        }
    } else if (released || MenuManager::Instance()->GetCurrentMenu() == nullptr) {
        // With no menu open this branch is taken without a release, so a round's first screen can
        // appear on the update after the last counted one.
        if (released)
            MenuManager::Instance()->CloseAllImmediately();
        ShowNextScreen();
    }
    if (phase == 1)
        Debug::Print("RENDER fatal error screen %i\n", clicks);
    return true;
}

void ErrorScreensTestState::ShowNextScreen()
{
    ++screen;
    if (screen <= ScreenCount) {
        MenuManager* menus = MenuManager::Instance();
        if (Menu* menu = menus->ShowMenu("FileSystemError")) {
            menu->SetPlaceholder("%MessageBoxTitle%", TextManager::Instance()->GetText(TitleText));
            menu->SetPlaceholder("%MessageBoxBody%", ScreenBody(screen));
        }
        MessageBoxState::SendInitSlider();
        return;
    }
    screen = 0;
    // After language 4 this gives 0 again, so the test runs round without end.
    language = (language + 1) % LanguageCount;
    SetLanguage(language);
    phase = 1;
}

bool ErrorScreensTestState::Render2D()
{
    SpriteManager::Instance()->DrawRectangle(Rect(0.0f, 0.0f, 800.0f, 600.0f), Color(0, 0, 0, 255));
    return true;
}
