/*
 * Tests the main menu's profile handling and its reaction to failed saves. Most tests open a small
 * menu, send a message to a logic owned by the fixture and look at the displayed texts, the menu
 * stack, the save files or the state switch requested from the main program. Timing matters: some
 * actions wait until the menus have finished opening, so tests either update once to stay in the
 * middle of that or settle to get past it. Slot arguments and save file names count from 1, while
 * profile indices count from 0.
 */
#include "ScreensFixture.h"

#include "Game/Screens/MainMenuLogic.h"
#include "Game/Screens/MainMenuState.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuMessage.h"

#include <filesystem>
#include <fstream>

namespace {

class MainMenu : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // A button that scrolls in keeps the menus busy for a while.
        Screen("MainMenu", R"(<S><Button name="a" fademode="scroll right"/></S>)");
        Screen("ProfileMenu", R"(<S><Button name="a" fademode="scroll right"/></S>)");
        Screen("ProfileEditMenu", R"(<S><Button name="load"/></S>)");
        Screen("FileSystemError", "<S/>");
        Screen("ProfileDeletedMessage", "<S/>");
    }

    // Hands the message to the fixture's own logic, with the top menu as its source, and returns
    // the logic's answer.
    intptr_t Send(const char* name, const char* argument = "")
    {
        MenuMessage message;
        message.menu = Top();
        message.argument = argument;
        return logic.OnMessage(Id(name), &message);
    }
    std::filesystem::path SaveFolder() const { return folder.Path() / "home" / "Wexo" / "Larkmoorstead"; }
    void OpenSettled(const char* menu)
    {
        MenuManager::Instance()->ShowMenu(menu);
        Settle();
    }
    // Creates the save files that a test can then use, remove or block. The assertion ends only
    // this helper, not the test that called it.
    void Prepare()
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
    }

    // The layouts above name no logic, so this one is driven by hand: tests send its messages and
    // call Update themselves.
    MainMenuLogic logic;
};

TEST_F(MainMenu, ProfilesAreExaminedOnceTheMenuHasOpenedAndOncePerRun)
{
    MenuManager::Instance()->ShowMenu("MainMenu");
    // One short update leaves the menu still scrolling in, so the request is answered but not
    // carried out.
    MenuManager::Instance()->Update(0.01f);
    EXPECT_EQ(Send("CheckProfiles"), MessageAnswer::Handled);
    EXPECT_FALSE(logic.AreProfilesExamined()) << "still fading in";
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "fhvn09_1.sav"));

    Settle();
    {
        ConsoleCapture quiet;
        Send("CheckProfiles");
    }
    EXPECT_TRUE(logic.AreProfilesExamined());
    ASSERT_TRUE(std::filesystem::exists(SaveFolder() / "fhvn09_1.sav"));

    // The file is deleted to make a second preparation visible: it would create the file again.
    std::filesystem::remove(SaveFolder() / "fhvn09_1.sav");
    Send("CheckProfiles");
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "fhvn09_1.sav")) << "prepared only once";
}

TEST_F(MainMenu, EmptySlotsShowTheEmptyLabelAndNoSummary)
{
    Prepare();
    OpenSettled("ProfileMenu");
    EXPECT_EQ(Send("ShowProfiles"), MessageAnswer::Handled);
    for (const char* key : { "%profile1%", "%profile2%", "%profile3%" })
        EXPECT_EQ(Shown(key), "- empty -") << key;
    // The summary is set to an empty text, so nothing from an earlier display remains.
    for (const char* key : { "%profileInfo1%", "%profileInfo2%", "%profileInfo3%" })
        EXPECT_EQ(Shown(key), "") << key;
}

TEST_F(MainMenu, AUsedSlotShowsTheNameAndItsMoneyWeekAndWeekday)
{
    Prepare();
    GameData::Instance()->SetPlayerName("Ida");
    // Marks the profile as used before it is saved; the slot is then listed by name and not as
    // empty.
    GameData::Instance()->SetProfileUsed(true);
    ConsoleCapture quiet;
    ASSERT_TRUE(SaveGameManager::Instance()->SaveProfile(0));
    OpenSettled("ProfileMenu");
    Send("ShowProfiles");
    EXPECT_EQ(Shown("%profile1%"), "Ida");
    int weekday = 0, week = 0, money = 0;
    // The expected line is built from the stored summary, so the test does not depend on the
    // starting money or date. The summary returns weekday, week and money, while the line shows
    // them in the reverse order: money 250 in week 3 starts as "250 / Week 3 / ".
    SaveGameManager::Instance()->GetProfileSummary(0, weekday, week, money);
    EXPECT_EQ(Shown("%profileInfo1%"),
        std::to_string(money) + " / Week " + std::to_string(week) + " / " + Text(10400 + weekday).CStr());
}

TEST_F(MainMenu, AnEmptySlotStartsTheIntroOnlyOnceTheMenusAreIdle)
{
    Prepare();
    MenuManager::Instance()->ShowMenu("ProfileMenu");
    MenuManager::Instance()->Update(0.01f);
    // Argument "2" selects profile index 1 at once; only the change of state has to wait.
    EXPECT_EQ(Send("SelectProfile", "2"), MessageAnswer::Handled);
    EXPECT_EQ(GameSettings::Instance()->GetProfileIndex(), 1);
    logic.Update(0.01f);
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending()) << "the menu is still opening";

    Settle();
    // The switch is requested by Update and not by the message, so an update is needed after the
    // menus have settled.
    logic.Update(0.01f);
    ASSERT_EQ(std::string(MainProgram::Instance()->GetPendingName().CStr()), "IntroState");
    const StateParameters& parameters = MainProgram::Instance()->GetPendingParameters();
    ASSERT_EQ(parameters.GetCount(), 3);
    // The order counts as well as the content, since the parameters are read by position below.
    const char* expected[][2]
        = { { "doLoop", "false" }, { "skipable", "true" }, { "followingState", "AvatarMenuState" } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parameters.At(i).name, expected[i][0]);
        EXPECT_EQ(parameters.At(i).value, expected[i][1]);
    }
}

TEST_F(MainMenu, ASlotNumberOutsideOneToThreeIsIgnored)
{
    Prepare();
    OpenSettled("ProfileMenu");
    // Covers the numbers just outside the range, a negative one, and two texts that are no
    // numbers.
    for (const char* argument : { "0", "4", "-1", "x", "" }) {
        ConsoleCapture console;
        // A valid index set before each try shows that a rejected argument leaves the selection
        // alone.
        GameSettings::Instance()->SetProfileIndex(2);
        EXPECT_EQ(Send("SelectProfile", argument), MessageAnswer::Handled);
        EXPECT_EQ(GameSettings::Instance()->GetProfileIndex(), 2) << argument;
        EXPECT_FALSE(logic.GetPendingSwitch().IsPending()) << argument;
        EXPECT_TRUE(console.Contains("names no profile")) << argument;
    }
}

TEST_F(MainMenu, ADamagedSlotOpensTheEditMenuWithLoadDisabled)
{
    // The folder must exist first, because opening an output file does not create directories.
    std::filesystem::create_directories(SaveFolder());
    std::ofstream(SaveFolder() / "fhvn09_3.sav") << "not a profile";
    {
        ConsoleCapture quiet;
        // The result is left unchecked here, unlike in Prepare, which asserts success; what counts
        // is the state of slot index 2, stored in file 3.
        SaveGameManager::Instance()->PrepareProfile();
    }
    ASSERT_EQ(SaveGameManager::Instance()->GetProfileState(2), ProfileSlot::Damaged);
    OpenSettled("ProfileMenu");
    Send("SelectProfile", "3");
    Settle();
    ASSERT_EQ(std::string(Top()->GetName().CStr()), "ProfileEditMenu");
    // Opening the menu is not enough: this message disables the load button and fills in both
    // texts.
    EXPECT_EQ(Send("CheckProfile"), MessageAnswer::Handled);
    EXPECT_FALSE(Top()->FindItem("load", 0)->IsEnabled());
    EXPECT_EQ(Shown("%ProfileMessage%"), "No game");
    EXPECT_EQ(Shown("%ProfileInfo%"), "");
}

TEST_F(MainMenu, ASuccessfulDeleteEndsTheCommandAndShowsTheMessage)
{
    Prepare();
    OpenSettled("ProfileMenu");
    // Opens the edit menu on top of the profile menu, the arrangement from which a profile is
    // deleted in this test.
    MenuManager::Instance()->LoadMenu("ProfileEditMenu", 1.0f);
    Settle();
    ConsoleCapture quiet;
    EXPECT_EQ(Send("DeleteProfile"), MessageAnswer::HandledStop);
    // The count stays at 2 because the message takes the place of the edit menu, with the profile
    // menu still beneath it. Closing the message then leaves the profile menu alone.
    ASSERT_EQ(MenuManager::Instance()->GetMenuCount(), 2);
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "ProfileDeletedMessage");
    EXPECT_EQ(Send("ProfileDeleted"), MessageAnswer::HandledStop);
    ASSERT_EQ(MenuManager::Instance()->GetMenuCount(), 1);
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "ProfileMenu");
}

TEST_F(MainMenu, UnknownMessagesGoOnToTheStatesAndAreNotAnswered)
{
    EXPECT_EQ(Send("ExitGame"), MessageAnswer::NotHandled);
}

// After a failed save the error box fills in its number with our own
// formatter: a "%s" in the text table's body stays as it is.
TEST_F(MainMenu, TheErrorBoxBodyIsNeverUsedAsAFormat)
{
    Prepare();
    std::filesystem::remove(SaveFolder() / "fhvn09_2.sav");
    // A directory that is not empty takes the file's name, so saving profile index 1 must fail.
    std::filesystem::create_directories(SaveFolder() / "fhvn09_2.sav" / "in the way");
    {
        ConsoleCapture quiet;
        ASSERT_FALSE(SaveGameManager::Instance()->SaveProfile(1));
    }
    OpenSettled("FileSystemError");
    MainMenuState state;
    // The answer is NotHandled even though the message fills in both texts, and no message data is
    // needed.
    EXPECT_EQ(state.OnMessage(Id("InitFileSystemError"), nullptr), MessageAnswer::NotHandled);
    EXPECT_EQ(Shown("%MessageBoxTitle%"), "Trouble");
    EXPECT_EQ(Shown("%MessageBoxBody%"), "%s needs 0 KB");
}

TEST_F(MainMenu, ContinuingWithoutSavingReturnsToTheRememberedMenuOnce)
{
    MainMenuState state;
    OpenSettled("MainMenu");
    MenuManager::Instance()->LoadMenu("FileSystemError", 1.0f);
    Settle();
    MenuMessage remembered;
    remembered.argument = "ProfileMenu";
    // Only stores the name of the menu to return to; the next message acts on it and then clears
    // it.
    state.OnMessage(Id("AfterSaveError"), &remembered);
    state.OnMessage(Id("ContinueWithoutSaving"), nullptr);
    Settle();
    ASSERT_EQ(MenuManager::Instance()->GetMenuCount(), 1);
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "ProfileMenu");
    EXPECT_EQ(state.GetPendingMenu().Length(), 0u);

    MenuManager::Instance()->LoadMenu("FileSystemError", 1.0f);
    Settle();
    // Nothing is remembered this time, so the menu beneath the box stays as it was.
    state.OnMessage(Id("ContinueWithoutSaving"), nullptr);
    Settle();
    ASSERT_EQ(MenuManager::Instance()->GetMenuCount(), 1) << "only the box closes";
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "ProfileMenu");
}

} // namespace
