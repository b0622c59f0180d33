/*
 * Drives the shared MenuManager and checks how it opens, stacks and closes menus and passes input
 * and messages to them. A test writes small XML screens, opens them through the manager, lets the
 * fades run out with Settle and reads back what the logics received as "Name(argument)" strings.
 * The manager, the message server and the mouse are singletons, so state set in one step is still
 * there in the next. Order matters throughout: opening, closing and input take effect over several
 * updates, not at the call.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/MouseInput.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace GameAction;

class MenuManagerTest : public MenuFixture
{
protected:
    static MenuManager& Manager() { return *MenuManager::Instance(); }

    // Three buttons side by side with their own hit areas, and the
    // recording logic.
    void ThreeButtons(const std::string& name) const
    {
        // The areas are relative to the button's position: "three" at 500,100 covers x 500 to 600
        // and y 100 to 140, so a pointer at 550,110 hits it. "two" is disabled to give mouse and
        // keys something to pass over, and "three" has two commands so that a break between them
        // can be seen.
        Screen(name, R"(<S><Logic name="RecordingLogic"/>
            <Button name="one" position="100,100" alternateArea="0,0,100,40" OnSelect="One"/>
            <Button name="two" position="300,100" alternateArea="0,0,100,40" OnSelect="Two" enabled="false"/>
            <Button name="three" position="500,100" alternateArea="0,0,100,40" OnSelect="Three x;After"/></S>)");
    }

    void Pointer(float x, float y)
    {
        input.values[PointerX] = x;
        input.values[PointerY] = y;
    }

    // A null argument sends no record at all, while "" sends a record with an empty argument; the
    // platform test needs both. The record lives on the stack and is gone once OnMessage has
    // returned.
    static int Send(const char* message, const char* argument)
    {
        MenuMessage record;
        record.argument = argument;
        return static_cast<int>(
            Manager().OnMessage(MessageServer::Instance()->GetMessageId(message), argument ? &record : nullptr));
    }
};

// The capture must exist before ShowMenu, because the name is logged during the call. The menu is
// already current and can be found by name while it is still fading in.
TEST_F(MenuManagerTest, ShowingAScreenOpensItAndLogsItsName)
{
    ThreeButtons("Main");
    ConsoleCapture console;
    Menu* menu = Manager().ShowMenu("Main");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(console.Contains("MenuManager::LoadMenu: <Main>\n"));
    EXPECT_EQ(Manager().GetState(), MenuManager::Opening);
    EXPECT_EQ(Manager().GetCurrentMenu(), menu);
    EXPECT_TRUE(Manager().IsMenuOpenByName("Main"));
    Settle();
    EXPECT_EQ(Manager().GetState(), MenuManager::Open);
    EXPECT_EQ(menu->GetTransitionState(), Menu::Shown);
}

// ShowMenu can't hand out a menu while others are open, so it returns null and the opening happens
// in later updates. Sub fades first, then Base, and a count of 1 at the end shows that Next did
// not land on top of them.
TEST_F(MenuManagerTest, ShowingOverOpenMenusClosesThemTopFirstAndThenOpens)
{
    ThreeButtons("Base");
    ThreeButtons("Sub");
    ThreeButtons("Next");
    Manager().ShowMenu("Base");
    Settle();
    Manager().LoadMenu("Sub", 1.0f);
    Settle();
    EXPECT_EQ(Manager().ShowMenu("Next"), nullptr) << "it waits for the open menus to fade out";
    Manager().Update(0.01f);
    EXPECT_EQ(Manager().GetCurrentMenu()->GetTransitionState(), Menu::FadingOut);
    EXPECT_STREQ(Manager().GetCurrentMenu()->GetName().CStr(), "Sub");
    Settle();
    ASSERT_EQ(Manager().GetMenuCount(), 1);
    EXPECT_STREQ(Manager().GetCurrentMenu()->GetName().CStr(), "Next");
}

// Each menu below gets back the selection it had when the next one opened: index 2 ("three") for
// Sub, none for Base.
TEST_F(MenuManagerTest, ClosingASubMenuGivesBackTheSelectionBelowIt)
{
    ThreeButtons("Base");
    ThreeButtons("Sub");
    ThreeButtons("Deeper");
    Menu* base = Manager().ShowMenu("Base");
    Settle();
    Menu* sub = Manager().LoadMenu("Sub", 1.0f);
    Settle();
    sub->SelectItem("three");
    Manager().LoadMenu("Deeper", 0.0f);
    EXPECT_EQ(sub->GetSelectedItem(), nullptr) << "opening a sub-menu deselects the menus below";
    Settle();
    // Selecting "one" while Deeper is on top makes sure that "three" really comes from the saved
    // index and is not just left over.
    sub->GetItem(0)->Select();
    // The command runs on Sub, which is not the top menu, and still closes Deeper: the manager
    // acts on its own stack, not on the sender.
    sub->ExecuteCommand(nullptr, "CloseSubMenu", nullptr);
    Settle();
    EXPECT_EQ(Manager().GetCurrentMenu(), sub);
    EXPECT_STREQ(sub->GetSelectedItemName().CStr(), "three");
    Manager().CloseSubMenu();
    Settle();
    EXPECT_EQ(Manager().GetCurrentMenu(), base);
    EXPECT_EQ(base->GetSelectedItem(), nullptr) << "with one menu below, -1 was saved";
}

// The argument is a comma-separated list compared piece by piece. Case is ignored and empty pieces
// are skipped, but blanks count, so " pc" does not match. A match answers NotHandled, which lets
// processing go on; anything else answers HandledStop.
TEST_F(MenuManagerTest, ThePlatformTestKeepsOnlyThisPlatform)
{
    const struct
    {
        const char* argument;
        bool wii;
        intptr_t answer;
    } cases[] = {
        { "pc", false, MessageAnswer::NotHandled },
        { "PC", false, MessageAnswer::NotHandled },
        { "wii", false, MessageAnswer::HandledStop },
        { "wii,pc", false, MessageAnswer::NotHandled },
        { ",,pc,", false, MessageAnswer::NotHandled },
        { " pc", false, MessageAnswer::HandledStop },
        { "", false, MessageAnswer::HandledStop },
        { "wii", true, MessageAnswer::NotHandled },
        { "pc", true, MessageAnswer::HandledStop },
    };
    for (const auto& c : cases) {
        Manager().SetWiiPlatform(c.wii);
        EXPECT_EQ(Send("Platform", c.argument), c.answer) << c.argument << " " << c.wii;
    }
    // The last row leaves the Wii setting on, so the missing record is tried with that platform.
    EXPECT_EQ(Send("Platform", nullptr), MessageAnswer::HandledStop) << "a message sent without a record";
}

// With an empty stack there is no logic to ask. CloseSubMenu still moves the state to Open, so the
// update after it runs in that state without a menu and must cope.
TEST_F(MenuManagerTest, MessagesWithoutAnOpenMenuAreNotHandled)
{
    EXPECT_EQ(Send("Anything", "x"), MessageAnswer::NotHandled);
    EXPECT_TRUE(Logic().received.empty());
    Manager().CloseSubMenu();
    EXPECT_EQ(Manager().GetState(), MenuManager::Open);
    Manager().Update(0.01f);
}

// The messages are answered at once but the menus stay until the next update, hence a count of 2
// right after the first. Closing the sub-menu leaves the state Open; closing the last menu makes
// it Idle.
TEST_F(MenuManagerTest, ImmediateClosingWaitsForTheNextUpdate)
{
    ThreeButtons("Base");
    ThreeButtons("Sub");
    Manager().ShowMenu("Base");
    Manager().LoadMenu("Sub", 1.0f);
    Settle();
    EXPECT_EQ(Send("CloseSubImmediately", ""), MessageAnswer::Handled);
    EXPECT_EQ(Manager().GetMenuCount(), 2);
    Manager().Update(0.01f);
    EXPECT_EQ(Manager().GetMenuCount(), 1);
    EXPECT_EQ(Manager().GetState(), MenuManager::Open);
    EXPECT_EQ(Send("CloseImmediately", ""), MessageAnswer::Handled);
    Manager().Update(0.01f);
    EXPECT_EQ(Manager().GetMenuCount(), 0);
    EXPECT_EQ(Manager().GetState(), MenuManager::Idle);
}

TEST_F(MenuManagerTest, TheMouseSelectsAndAClickRunsTheButtonsCommandOnlyOnceTheMenuIsShown)
{
    ThreeButtons("Main");
    Manager().ShowMenu("Main");
    Pointer(550.0f, 110.0f);
    Press({ MenuButtonReleased });
    EXPECT_TRUE(Logic().received.empty()) << "no click while the menu fades in";
    Settle();
    // An empty press lets the pointer alone act, so the selection is made before the click that
    // runs the command.
    Press({});
    Menu* menu = Manager().GetCurrentMenu();
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "three");
    ConsoleCapture console;
    Press({ MenuButtonReleased });
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Three(x)", "After()" }));
    EXPECT_TRUE(console.Contains("buttonClick"));

    // 350,110 lies in the area of "two" (x 300 to 400). The point 700,500 further down lies in no
    // button's area.
    Pointer(350.0f, 110.0f);
    Press({});
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "three") << "a disabled button neither takes nor clears it";
    Pointer(700.0f, 500.0f);
    Press({});
    EXPECT_EQ(menu->GetSelectedItem(), nullptr) << "leaving a mouse selection clears it";
}

TEST_F(MenuManagerTest, KeysStepTheSelectionUnlessAScreenTakesThem)
{
    ThreeButtons("Main");
    Manager().ShowMenu("Main");
    Settle();
    // Parked away from the buttons, the pointer can't make a selection that would disturb the
    // keys.
    Pointer(700.0f, 500.0f);
    Menu* menu = Manager().GetCurrentMenu();
    Press({ MenuDown });
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "one");
    Press({ MenuRight });
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "three") << "the disabled button is stepped over";
    // Moving the pointer over empty ground would clear a selection made by the mouse; one made by
    // keys must survive it.
    Pointer(710.0f, 500.0f);
    Press({});
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "three") << "a keyboard selection outlasts the mouse";

    struct Counter
    {
        int calls = 0;
        void Up(Menu*) { ++calls; }
    } counter;
    // A handler on UpPressed replaces the normal step: without it, MenuUp would move the selection
    // from "three" back to "one".
    Manager().UpPressed.Add(Delegate<void, Menu*>(&counter, &Counter::Up));
    Press({ MenuUp });
    EXPECT_EQ(counter.calls, 1);
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "three");
    // The delegate holds the address of the local counter, so it has to be dropped before counter
    // goes out of scope.
    Manager().Reset();
    EXPECT_EQ(Manager().UpPressed.Count(), 0);
}

// A logic may end the day or delete a profile from inside a button's
// command: the menu and the button go, the command and the input code must
// not touch them afterwards.
TEST_F(MenuManagerTest, ALogicMayCloseTheMenuInsideItsOwnCommand)
{
    ThreeButtons("Main");
    Manager().ShowMenu("Main");
    Settle();
    // The hook runs while the button's command "Three x;After" is only half done, so "After" is
    // still to come when the menus go.
    Logic().hooks["Three"] = [] { MenuManager::Instance()->CloseAllImmediately(); };
    Pointer(550.0f, 110.0f);
    Press({});
    Press({ MenuButtonReleased });
    EXPECT_EQ(Manager().GetMenuCount(), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Three(x)" })) << "the rest goes to no menu's logics";
    Manager().Update(0.01f);

    ThreeButtons("Again");
    Manager().ShowMenu("Again");
    Settle();
    Logic().hooks["Three"] = [] { MenuManager::Instance()->Reset(); };
    // The pointer still rests at 550,110 from the first half, so this selects "three" on the new
    // screen.
    Press({});
    Press({ MenuButtonReleased });
    Manager().Update(0.01f);
    EXPECT_EQ(Manager().GetMenuCount(), 0);
}

// The cursor is hidden beforehand so that restoring it differs from simply leaving it shown.
TEST_F(MenuManagerTest, TheCursorComesBackAsItWasWhenTheLastMenuCloses)
{
    ThreeButtons("Main");
    MouseInput::Instance()->HideCursor(true);
    Manager().ShowMenu("Main");
    EXPECT_FALSE(MouseInput::Instance()->IsCursorHidden()) << "an interactive menu shows the cursor";
    Manager().CloseMenu();
    Settle();
    EXPECT_EQ(Manager().GetMenuCount(), 0);
    EXPECT_TRUE(MouseInput::Instance()->IsCursorHidden());
    // The mouse object outlives the test, so the cursor is shown again for whatever runs next.
    MouseInput::Instance()->HideCursor(false);
}

TEST_F(MenuManagerTest, OnlyTheTopMenusLogicsAreUpdatedAndAsked)
{
    Screen("Base", R"(<S><Logic name="SecondLogic"/></S>)");
    // RecordingLogic is listed twice and doesn't stop the message, so one OnLoad command arrives
    // twice.
    Screen("Top", R"(<S OnLoad="Loaded"><Logic name="RecordingLogic"/><Logic name="RecordingLogic"/></S>)");
    Manager().ShowMenu("Base");
    Settle();
    Manager().LoadMenu("Top", 1.0f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Loaded()", "Loaded()" })) << "OnLoad reaches the new top menu";
    Settle();
    // Base was on top earlier, so its logic may have been updated then; only the change from here
    // on counts.
    const int secondUpdates = Second().updates;
    Manager().Update(0.01f);
    EXPECT_EQ(Logic().updates, 2) << "a name listed twice updates twice";
    EXPECT_EQ(Second().updates, secondUpdates);
}

} // namespace

TEST_F(MenuManagerTest, ALogicNameThatIsNotRegisteredIsSkippedWithALogLine)
{
    Screen("Odd", R"(<S><Logic name="NoSuchLogic"/><Logic name="RecordingLogic"/></S>)");
    Manager().ShowMenu("Odd");
    Settle();
    // Capturing starts after the screen is open, so the line about NoSuchLogic must come from
    // passing on the message, not from loading.
    ConsoleCapture console;
    EXPECT_EQ(
        Manager().OnMessage(MessageServer::Instance()->GetMessageId("Hello"), nullptr), MessageAnswer::NotHandled);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Hello()" }));
    EXPECT_TRUE(console.Contains("NoSuchLogic"));
}
