/*
 * Checks how the pause menu answers messages: which end-of-day question opens, how the question
 * and the overlay close, what becomes of the pointer, and when the switch to the main menu is
 * asked for. Messages go straight into a logic object owned by the test, while the menus they open
 * live in the shared menu manager. Opening takes time, so a test calls Settle before it reads the
 * top menu, and leaves that out where a close has to be immediate. The last test looks up the
 * logics registered by name instead.
 */
#include "ScreensFixture.h"

#include "Game/Screens/MiscMenuLogic.h"
#include "Game/Screens/PassThroughMenuLogic.h"
#include "Game/Screens/PauseMenuLogic.h"
#include "Game/Screens/PauseMenuState.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"

#include <filesystem>
#include <iterator>
#include <set>

namespace {

class PauseMenu : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Screen("PauseMenu", "<S/>");
        Screen("EndOfDayConfirm", "<S/>");
        Screen("EndOfDayConfirmNoSave", "<S/>");
        Screen("Tips", R"(<S><Button name="help"/><StaticText name="tooltip" text="old"/></S>)");
    }
    void TearDown() override
    {
        // The pointer is one shared object and a test here hides it, so it is shown again before
        // the next test starts.
        Cursor::Instance()->Show();
        ScreensFixture::TearDown();
    }

    // Builds the message on the stack, so it is valid only during the call, and names whatever
    // menu is on top at that moment.
    intptr_t Send(MenuLogic& logic, const char* name, MenuItem* sender = nullptr, const char* argument = "")
    {
        MenuMessage message;
        message.menu = Top();
        message.sender = sender;
        message.argument = argument;
        return logic.OnMessage(Id(name), &message);
    }
    // With no menu open this gives an empty name, so a comparison fails instead of reading through
    // null.
    std::string TopName() const { return Top() != nullptr ? Top()->GetName().CStr() : ""; }

    PauseMenuLogic logic;
};

TEST_F(PauseMenu, EndingTheDayAsksTheNoSaveQuestionAfterASaveError)
{
    MenuManager::Instance()->ShowMenu("PauseMenu");
    Settle();
    EXPECT_EQ(Send(logic, "EndOfDayConfirm"), MessageAnswer::Handled);
    Settle();
    EXPECT_EQ(TopName(), "EndOfDayConfirm");
    MenuManager::Instance()->CloseSubMenuImmediately();

    ConsoleCapture quiet;
    ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
    const auto saves = folder.Path() / "home" / "Wexo" / "Larkmoorstead";
    // A folder with something in it takes the save file's path, so profile 0 cannot be written
    // there. The file has to go first, because a folder cannot be created where a file stands.
    std::filesystem::remove(saves / "fhvn09_1.sav");
    std::filesystem::create_directories(saves / "fhvn09_1.sav" / "in the way");
    ASSERT_FALSE(SaveGameManager::Instance()->SaveProfile(0));
    Send(logic, "EndOfDayConfirm");
    Settle();
    EXPECT_EQ(TopName(), "EndOfDayConfirmNoSave");
}

TEST_F(PauseMenu, EndOfDayClosesTheQuestionAndThePauseAtOnce)
{
    PauseMenuState pause;
    ASSERT_TRUE(pause.Init());
    Settle();
    MenuManager::Instance()->LoadMenu("EndOfDayConfirm", 1.0f);
    Settle();
    // No Settle follows, so the question must already be gone when OnMessage returns.
    EXPECT_EQ(Send(logic, "EndOfDay"), MessageAnswer::HandledStop);
    EXPECT_EQ(TopName(), "PauseMenu") << "the question is gone at once";
    EXPECT_TRUE(GameData::Instance()->IsDayOver());
    pause.OnMessage(Id("ClosePauseMenu"), nullptr);
    EXPECT_FALSE(pause.IsActive()) << "the overlay goes in the same frame";
    pause.Exit();
}

TEST_F(PauseMenu, ThePointerIsHiddenAfterThePauseOnlyIfItWasBefore)
{
    for (const bool visibleBefore : { false, true }) {
        visibleBefore ? Cursor::Instance()->Show() : Cursor::Instance()->Hide();
        PauseMenuState pause;
        pause.Init();
        EXPECT_TRUE(Cursor::Instance()->IsVisible());
        pause.Exit();
        EXPECT_EQ(Cursor::Instance()->IsVisible(), visibleBefore);
        MenuManager::Instance()->CloseAllImmediately();
    }
}

TEST_F(PauseMenu, GoingToTheMainMenuWaitsForTheMenusAndUnknownMessagesPassOn)
{
    MenuManager::Instance()->ShowMenu("PauseMenu");
    EXPECT_EQ(Send(logic, "GotoMainMenu"), MessageAnswer::Handled);
    // The menus are still moving here, so this Update must not ask for the switch; the same call
    // after Settle does.
    logic.Update(0.01f);
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    Settle();
    logic.Update(0.01f);
    EXPECT_EQ(std::string(MainProgram::Instance()->GetPendingName().CStr()), "MainMenuState");
    EXPECT_EQ(Send(logic, "SomethingElse"), MessageAnswer::NotHandled);
    PassThroughMenuLogic passThrough;
    EXPECT_EQ(Send(passThrough, "SomethingElse"), MessageAnswer::NotHandled);
}

TEST_F(PauseMenu, AToolTipShowsOnlyFromTheSelectedItem)
{
    MenuManager::Instance()->ShowMenu("Tips");
    Settle();
    MiscMenuLogic misc;
    MenuItem* help = Top()->FindItem("help", 0);
    auto* tooltip = dynamic_cast<MenuStaticText*>(Top()->FindItem("tooltip", 0));
    // Later lines read through this pointer, so the test stops here if the item is missing or is
    // no static text.
    ASSERT_NE(tooltip, nullptr);
    help->Deselect();
    EXPECT_EQ(Send(misc, "ToolTip", help, "Help me"), MessageAnswer::NotHandled);
    EXPECT_EQ(std::string(tooltip->GetText().CStr()), "old");
    help->Select();
    EXPECT_EQ(Send(misc, "ToolTip", help, "Help me"), MessageAnswer::NotHandled);
    EXPECT_EQ(std::string(tooltip->GetText().CStr()), "Help me");
    // The pause logic keeps a tip from the paused world, which would log it
    // in every frame, and leaves it to the tooltip logic.
    ConsoleCapture console;
    EXPECT_EQ(Send(logic, "ToolTip", help, "Help me"), 0);
    EXPECT_FALSE(console.Contains("OnMessage"));
}

} // namespace

namespace {

TEST_F(PauseMenu, EveryScreenLogicHasItsOneSharedInstance)
{
    const char* names[] = { "MainMenuLogic", "MiscMenuLogic", "PassThroughMenuLogic", "PauseMenuLogic",
        "GenericMessageBoxLogic", "FirstPlayedLogic", "ObjectiveMessageLogic", "FacilityActivitiesLogic" };
    std::set<MenuLogic*> instances;
    for (const char* name : names) {
        MenuLogic* logic = MenuManager::Instance()->FindLogic(name);
        EXPECT_NE(logic, nullptr) << name;
        instances.insert(logic);
    }
    // A set drops duplicates: if two of the eight names led to the same logic, it would hold only
    // seven.
    EXPECT_EQ(instances.size(), std::size(names));
}

} // namespace
