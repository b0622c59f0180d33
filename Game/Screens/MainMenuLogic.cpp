/*
 * Drives the main and profile menus by turning their messages into work on save games, game data
 * and game states. The chosen profile is kept in the game settings: SelectProfile writes it there,
 * and CheckProfile, LoadProfile and DeleteProfile read it back, so a selection has to come first.
 * State changes are handed to pendingSwitch, which Update drives. When loading or deleting fails,
 * the current state is told before an error menu opens.
 */
#include "Game/Screens/MainMenuLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Saves/ProfileSlot.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>
#include <iterator>

namespace {

MenuLogicFactory::Registrar<MainMenuLogic> registerMainMenuLogic("MainMenuLogic");

constexpr int FullyOpened = 2;

bool Is(int id, const char* name)
{
    return id == MessageServer::Instance()->GetMessageId(name);
}

const char* ArgumentOf(const void* param)
{
    const auto* message = static_cast<const MenuMessage*>(param);
    return message != nullptr && message->argument != nullptr ? message->argument : "";
}

Menu* CurrentMenu()
{
    return MenuManager::Instance()->GetCurrentMenu();
}

int CurrentProfile()
{
    return GameSettings::Instance()->GetProfileIndex();
}

} // namespace

intptr_t MainMenuLogic::OnMessage(int id, void* param)
{
    if (Is(id, "ChangeBackground"))
        ChangeBackground();
    else if (Is(id, "SwitchState"))
        RequestStateSwitch(ArgumentOf(param), StateParameters());
    else if (Is(id, "CheckProfiles"))
        CheckProfiles();
    else if (Is(id, "ShowProfiles"))
        ShowProfiles();
    else if (Is(id, "SelectProfile"))
        SelectProfile(ArgumentOf(param));
    else if (Is(id, "CheckProfile"))
        CheckProfile();
    else if (Is(id, "LoadProfile"))
        LoadProfile();
    else if (Is(id, "DeleteProfile"))
        return DeleteProfile();
    else if (Is(id, "ProfileDeleted")) {
        // All open menus go first, so the profile menu starts on an empty stack. As after a
        // successful DeleteProfile, the answer is HandledStop, not Handled.
        MenuManager::Instance()->CloseAllImmediately();
        MenuManager::Instance()->ShowMenu("ProfileMenu");
        return MessageAnswer::HandledStop;
    } else if (Is(id, "StartGame")) {
        GameData::Instance()->EndDay();
    } else
        return MainProgram::Instance()->OnMessage(id, param);
    return MessageAnswer::Handled;
}

void MainMenuLogic::Update(float dt)
{
    pendingSwitch.Update();
}

void MainMenuLogic::RequestStateSwitch(const String& name, const StateParameters& parameters)
{
    pendingSwitch.Request(name, parameters);
}

const char* MainMenuLogic::GameLogoFile(int language)
{
    // The order follows the language numbers of LanguageMenuLogic: 0 is English and 3 is German,
    // which therefore gets the file without a suffix. A number outside the table gets the English
    // logo.
    static const char* const logos[] = {
        "<CP>/StartUp/GameLogo_EN.tga",
        "<CP>/StartUp/GameLogo_FR.tga",
        "<CP>/StartUp/GameLogo_IT.tga",
        "<CP>/StartUp/GameLogo.tga",
        "<CP>/StartUp/GameLogo_SP.tga",
    };
    return language >= 0 && language < int(std::size(logos)) ? logos[language] : logos[0];
}

String MainMenuLogic::FormatProfileInfo(int slot)
{
    SaveGameManager* saves = SaveGameManager::Instance();
    // Only a used slot has a summary to show. The empty text for the others blanks the placeholder
    // it is put into.
    if (saves->GetProfileState(slot) != ProfileSlot::Used)
        return String();
    int weekday = 0;
    int week = 0;
    int money = 0;
    saves->GetProfileSummary(slot, weekday, week, money);
    const TextManager* texts = TextManager::Instance();
    // Money comes first, then the week and the weekday: 250 in week 3 gives "250 / ", the week
    // text, " 3 / " and the weekday's text.
    return String::FromFormat("%d / %s %d / %s", money, texts->GetText(WeekTextId).CStr(), week,
        texts->GetText(GameData::GetWeekdayTextId(weekday)).CStr());
}

void MainMenuLogic::ChangeBackground() const
{
    Menu* menu = CurrentMenu();
    auto* background = menu != nullptr ? dynamic_cast<MenuImage*>(menu->FindItem("bg", 0)) : nullptr;
    if (background != nullptr)
        background->SetTextureFile(GameLogoFile(CommonSettings::Instance()->GetLanguage()), false);
}

void MainMenuLogic::CheckProfiles()
{
    if (profilesExamined)
        return;
    const Menu* menu = CurrentMenu();
    // Returning before the flag is set leaves the check to a later message when the menu is still
    // opening.
    if (!MenuManager::Instance()->IsReady() || menu == nullptr || menu->GetTransitionState() != FullyOpened)
        return;
    // Set before the result is known, so a failure is reported once and this object does not try
    // again.
    profilesExamined = true;
    if (!SaveGameManager::Instance()->PrepareProfile())
        MenuManager::Instance()->LoadMenu("FileSystemError", 1.0f);
}

void MainMenuLogic::ShowProfiles()
{
    Menu* menu = CurrentMenu();
    if (menu == nullptr)
        return;
    for (int slot = 0; slot < ProfileCount; ++slot) {
        const String label = SaveGameManager::Instance()->GetProfileLabel(slot);
        // Slots count from 0 but placeholders from 1, and a doubled percent sign prints as one:
        // slot 0 fills "%profile1%" and "%profileInfo1%".
        menu->SetPlaceholder(String::FromFormat("%%profile%d%%", slot + 1).CStr(), label);
        menu->SetPlaceholder(String::FromFormat("%%profileInfo%d%%", slot + 1).CStr(), FormatProfileInfo(slot));
    }
}

void MainMenuLogic::SelectProfile(const char* argument)
{
    char* end = nullptr;
    const long number = std::strtol(argument, &end, 10);
    // The end pointer stays at the start when there is no number to read, which covers an empty
    // argument. A number too large for long comes back as the type's limit and fails the range
    // test.
    if (end == argument || number < 1 || number > ProfileCount) {
        Debug::Warning("MainMenuLogic: SelectProfile <%s> names no profile, ignored\n", argument);
        return;
    }
    const int slot = int(number) - 1;
    // Stored before the slot's state is looked at, because the handlers behind the edit menu take
    // the profile from the settings.
    GameSettings::Instance()->SetProfileIndex(slot);
    // Asks for "not Empty" where CheckProfile asks for "Used": a slot that is neither would still
    // reach the edit menu, but with loading disabled.
    if (SaveGameManager::Instance()->GetProfileState(slot) != ProfileSlot::Empty) {
        MenuManager::Instance()->CloseMenu();
        MenuManager::Instance()->ShowMenu("ProfileEditMenu");
        return;
    }
    // An empty slot starts a new game. The data is reset before the switch is requested, and the
    // parameters name the state that is to follow the intro.
    GameData::Instance()->ResetNewGame();
    GameData::Instance()->SetPlayerName(String());
    StateParameters parameters;
    parameters.Add("doLoop", "false");
    parameters.Add("skipable", "true");
    parameters.Add("followingState", "AvatarMenuState");
    MusicPlayer::Instance()->FadeOut(0.1f);
    RequestStateSwitch("IntroState", parameters);
}

void MainMenuLogic::CheckProfile()
{
    Menu* menu = CurrentMenu();
    if (menu == nullptr)
        return;
    const int slot = CurrentProfile();
    SaveGameManager* saves = SaveGameManager::Instance();
    if (saves->GetProfileState(slot) != ProfileSlot::Used) {
        // The button is optional; a menu without it still gets its message.
        if (MenuItem* load = menu->FindItem("load", 0))
            load->Disable();
        menu->SetPlaceholder("%ProfileMessage%", TextManager::Instance()->GetText(EmptyProfileTextId));
    } else {
        menu->SetPlaceholder("%ProfileMessage%", saves->GetProfileLabel(slot));
    }
    // Filled for both cases, since FormatProfileInfo gives an empty text for a slot that is not
    // used.
    menu->SetPlaceholder("%ProfileInfo%", FormatProfileInfo(slot));
}

void MainMenuLogic::LoadProfile()
{
    // Comes before the load, so the game data is reset even when loading fails.
    GameData::Instance()->ResetNewGame();
    if (SaveGameManager::Instance()->LoadProfile(CurrentProfile())) {
        GameData::Instance()->StartDay();
        return;
    }
    ReportToState("ProfileMenu");
    MenuManager::Instance()->LoadMenu("FileSystemError", 1.0f);
}

int MainMenuLogic::DeleteProfile()
{
    // Only a successful deletion closes the submenu. After a failure it stays, and the error menu
    // is loaded instead of the confirmation.
    if (SaveGameManager::Instance()->DeleteProfile(CurrentProfile())) {
        MenuManager::Instance()->CloseSubMenuImmediately();
        MenuManager::Instance()->LoadMenu("ProfileDeletedMessage", 1.0f);
        return MessageAnswer::HandledStop;
    }
    ReportToState("ProfileMenu");
    MenuManager::Instance()->LoadMenu("ProfileDeletedError", 1.0f);
    return MessageAnswer::Handled;
}

void MainMenuLogic::ReportToState(const char* menuName)
{
    // The message lives on the stack, so the receiving state must not keep a pointer to it.
    MenuMessage message;
    message.argument = menuName;
    MessageServer::SendMessage(MainProgram::Instance()->GetCurrentState(),
        MessageServer::Instance()->GetMessageId("AfterSaveError"), &message);
}
