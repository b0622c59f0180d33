/*
 * Runs one save and holds its screen until a minimum time has passed. The screen's messages drive
 * it: OnMessage starts the save, whose result is stored at once in saveResult, and Update then
 * counts the time and moves phase from Saving to Done or Failed. Texts reach the screen as
 * placeholders of the current menu, so a message has to arrive while its own screen is the current
 * one.
 */
#include "Game/Saves/SaveState.h"

#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

const GameStateFactory::Registrar<SaveState> registerSaveState("SaveState");

bool Is(int messageId, const char* name)
{
    return messageId == MessageServer::Instance()->GetMessageId(name);
}

} // namespace

String SaveState::FormatErrorBody(int bodyTextId, int number)
{
    return TextFormatter::Format(TextManager::Instance()->GetText(bodyTextId).CStr(), { number });
}

bool SaveState::Init()
{
    OverlayState::Init();
    // Phase and time start over here, but saveResult is not reset; a value from an earlier save
    // cannot start the day, because time is 0 again.
    phase = Idle;
    time = 0.0f;
    SetPauseAllowed(false);
    MenuManager::Instance()->LoadMenu("SaveScreen", 1.0f);
    return true;
}

bool SaveState::Exit()
{
    OverlayState::Exit();
    MenuManager::Instance()->Reset();
    return true;
}

intptr_t SaveState::OnMessage(int messageId, void* parameter)
{
    if (Is(messageId, "InitSaveScreen")) {
        ShowSaveMessage(SavingText, false);
    } else if (Is(messageId, "UpdateSaveScreen")) {
        StartSaving();
    } else if (Is(messageId, "InitFileSystemError")) {
        ShowFileSystemError();
    } else if (Is(messageId, "ContinueWithoutSaving")) {
        Debug::Print("MainMenuLogic::ContinueWithoutSaving\n");
        GameData::Instance()->StartDay();
    } else if (Is(messageId, ForwardCommand)) {
        StartNextDayAfterSaving();
    } else if (Is(messageId, "ExitGame")) {
        RequestQuit();
    }
    return MessageAnswer::NotHandled;
}

void SaveState::StartSaving()
{
    // The phase leaves Idle before the save runs, so a repeated UpdateSaveScreen returns here and
    // the profile is saved once per Init.
    if (phase != Idle)
        return;
    phase = Saving;
    int profile = GameSettings::Instance()->GetProfileIndex();
    if (profile < 0 || profile > 2) {
        Debug::Print("!!Warning!! Trying to save invalid profile %d, assuming 2!\n", profile);
        profile = FallbackProfile;
    }
    saveResult = SaveGameManager::Instance()->SaveProfile(profile);
}

void SaveState::ShowFileSystemError()
{
    int titleTextId = 0;
    int bodyTextId = 0;
    int number = 0;
    SaveGameManager::Instance()->GetErrorTexts(titleTextId, bodyTextId, number);
    errorTitle = TextManager::Instance()->GetText(titleTextId);
    errorBody = FormatErrorBody(bodyTextId, number);
    // The texts stay in the members even when there is no current menu to show them.
    if (Menu* menu = MenuManager::Instance()->GetCurrentMenu()) {
        menu->SetPlaceholder("%MessageBoxTitle%", errorTitle);
        menu->SetPlaceholder("%MessageBoxBody%", errorBody);
    }
}

void SaveState::ShowSaveMessage(int textId, bool saved)
{
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    if (menu == nullptr)
        return;
    menu->SetPlaceholder("%SaveMessage%", TextManager::Instance()->GetText(textId));
    // Until the save is through, neither the box's button nor the forward
    // key may leave the screen.
    menu->SetOnForward(saved ? ForwardCommand : "");
    MenuItem* item = menu->FindItem("MessageBox", 0);
    if (item == nullptr)
        return;
    item->SetEnabled(saved);
    auto* box = dynamic_cast<MenuMessageBox*>(item);
    if (box != nullptr && box->GetFirstButton() != nullptr)
        box->GetFirstButton()->SetVisible(saved);
}

void SaveState::StartNextDayAfterSaving()
{
    // Time grows only while phase is Saving, and the update that carries it past the minimum also
    // ends that phase, so both tests hold only once a successful save has been shown.
    if (time > MinimumSeconds && saveResult)
        GameData::Instance()->StartDay();
}

bool SaveState::Update(float dt)
{
    const bool goOn = OverlayState::Update(dt);
    if (phase != Saving)
        return goOn;
    time += dt;
    // The comparison is strict: with steps of 0.5 the fourth gives exactly 2.0 and still waits,
    // and the fifth shows the outcome.
    if (time <= MinimumSeconds)
        return goOn;
    if (!saveResult) {
        phase = Failed;
        MenuManager::Instance()->ShowMenu("FileSystemError");
        return goOn;
    }
    ShowSaveMessage(SavedText, true);
    SoundEngine::Instance()->PlaySound("saveSuccess");
    phase = Done;
    return goOn;
}
