/*
 * Checks the buttons that change a number owned by someone else: a toggle along a range, a grid by
 * columns and rows, and a two-way button with one number for each axis. The fixture lends its own
 * integers to the menu as edit values, so a test sets the start value directly, sends a direction
 * message and reads the result from the same variable. A change may also be put to the menu's
 * logic, whose prepared answer decides whether the new value is kept, refused or skipped.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuGridButton.h"
#include "Library/Menu/Buttons/MenuToggleButton.h"
#include "Library/Menu/Buttons/MenuTwoWayButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MenuValueChooserTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    void TearDown() override
    {
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // A shown menu with the item named "v" whose edit value "x" is value.
    template <class T> T* Open(const std::string& element)
    {
        // The menu from an earlier call is closed and settled first, so that one test can open
        // several in turn.
        MenuManager::Instance()->Reset();
        Settle();
        Screen("Choose", R"(<S><Logic name="RecordingLogic"/>)" + element + "</S>");
        menu = MenuManager::Instance()->ShowMenu("Choose");
        // The menu gets the addresses of the fixture's members. Opening does not reset them, so a
        // test sets its start value after each Open.
        menu->SetEditValue("x", &value);
        menu->SetEditValue("y", &second);
        Settle();
        // Messages sent while the menu was opening are dropped, so counts cover only what the test
        // itself causes.
        Logic().received.clear();
        return static_cast<T*>(menu->FindItem("v", 0));
    }
    static int Send(MenuItem* item, const char* message)
    {
        return static_cast<int>(item->OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr));
    }
    // Compares the whole recorded text, including the brackets: Changed is recorded as Changed().
    static int Count(const char* message)
    {
        const std::vector<std::string> got = Messages();
        return static_cast<int>(std::count(got.begin(), got.end(), message));
    }

    Menu* menu = nullptr;
    int value = 0;
    int second = 0;
};

TEST_F(MenuValueChooserTest, AToggleWrapsAndRunsItsChangeOnce)
{
    auto* t = Open<MenuToggleButton>(
        R"(<ToggleButton name="v" value="x" minValue="0" maxValue="3" wrap="1" OnChange="Changed"/>)");
    value = 3;
    Logic().answers["Changed"] = MessageAnswer::Handled;
    EXPECT_EQ(Send(t, "menu right"), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Count("Changed()"), 1);
}

// Answering 0 at the bound leaves the key for someone else to handle, whereas a step that changes
// the value answers 1.
TEST_F(MenuValueChooserTest, AToggleAtItsBoundWithoutWrapDoesNotConsumeTheKey)
{
    auto* t
        = Open<MenuToggleButton>(R"(<ToggleButton name="v" value="x" minValue="0" maxValue="3" lockSelector="true"/>)");
    EXPECT_EQ(Send(t, "menu left"), 0);
    EXPECT_EQ(value, 0);
}

// HandledStop refuses the change and restores the old value. NotHandled skips the candidate and
// tries the next one, up to 21 in a row. Starting at 5 with a maximum of 30 leaves 25 candidates,
// so it is the count that ends the search here and not the end of the range.
TEST_F(MenuValueChooserTest, TheChangeAnswerRefusesOrSkipsAndTwentyOneSkipsPutTheOldValueBack)
{
    auto* t
        = Open<MenuToggleButton>(R"(<ToggleButton name="v" value="x" minValue="0" maxValue="30" OnChange="Changed"/>)");
    value = 5;
    Logic().answers["Changed"] = MessageAnswer::HandledStop;
    Send(t, "menu right");
    EXPECT_EQ(value, 5) << "refused";
    Logic().answers["Changed"] = MessageAnswer::NotHandled;
    Logic().received.clear();
    Send(t, "menu right");
    EXPECT_EQ(value, 5) << "every value skipped";
    EXPECT_EQ(Count("Changed()"), 21);
}

TEST_F(MenuValueChooserTest, TiltControlsTurnUpAndDownIntoTheValueKeys)
{
    auto* t = Open<MenuToggleButton>(
        R"(<ToggleButton name="v" value="x" minValue="0" maxValue="3" tiltControls="true" OnChange="Changed"/>)");
    value = 2;
    // The change has to be accepted, since a refused or skipped value would hide whether the key
    // was translated. Up lowers the value, from 2 to 1.
    Logic().answers["Changed"] = MessageAnswer::Handled;
    Send(t, "menu up");
    EXPECT_EQ(value, 1);
}

TEST_F(MenuValueChooserTest, AMissingEditValueIsLoggedAndNeverChanged)
{
    ConsoleCapture console;
    auto* t = Open<MenuToggleButton>(R"(<ToggleButton name="v" value="nothing" maxValue="3"/>)");
    EXPECT_TRUE(console.Contains("Edit Value nothing does not exist!"));
    EXPECT_EQ(Send(t, "menu right"), 1);
    // Neither call has an expectation: they show that updating and drawing get by without a value
    // to read.
    t->Update(0.01f);
    t->Render();
}

// The disabled colour is wrapped around the whole text, and colour tags inside it are renamed to
// ignore so that they cannot override it.
TEST_F(MenuValueChooserTest, ADisabledToggleGreysItsOwnColours)
{
    auto* t = Open<MenuToggleButton>(R"(<ToggleButton name="v" value="x" text="a <color 1 2 3>b</color>"/>)");
    t->Disable();
    EXPECT_STREQ(t->ShownText().CStr(), "<color 101 38 0>a <ignore 1 2 3>b</ignore></color>");
}

// With three columns, 5 is the last cell of the middle row 3, 4, 5. Moving right stays at 5
// without wrap and returns to 3 with it, never running on into the next row. Down and up move by
// the width, to 8 and 2.
TEST_F(MenuValueChooserTest, AGridMovesByColumnsAndRows)
{
    struct Case
    {
        const char* wrap;
        const char* message;
        int expected;
    } cases[] = { { "0", "menu right", 5 }, { "1", "menu right", 3 }, { "0", "menu down", 8 }, { "0", "menu up", 2 } };
    for (const Case& c : cases) {
        auto* g = Open<MenuGridButton>(std::string(R"(<GridButton name="v" value="x" minValue="0" maxValue="8")")
            + R"( gridWidth="3" wrap=")" + c.wrap + R"("/>)");
        value = 5;
        Send(g, c.message);
        EXPECT_EQ(value, c.expected) << c.message << " wrap " << c.wrap;
    }
}

// A width of 0 becomes 1, with a log line, and a maximum below the minimum is raised to it. That
// leaves 5 as the only value: Update pulls 1000000 back to it, and neither direction can leave it.
TEST_F(MenuValueChooserTest, AGridOfWidthZeroOrAnUpsideDownRangeIsMadeSafe)
{
    ConsoleCapture console;
    auto* g = Open<MenuGridButton>(R"(<GridButton name="v" value="x" minValue="5" maxValue="2" gridWidth="0"/>)");
    EXPECT_EQ(g->GetGridWidth(), 1);
    EXPECT_EQ(g->GetMaxValue(), 5);
    EXPECT_TRUE(console.Contains("gridWidth 0"));
    value = 1000000;
    g->Update(0.01f);
    EXPECT_EQ(value, 5);
    Send(g, "menu down");
    Send(g, "menu left");
    EXPECT_EQ(value, 5);
}

// Right and left move the first value by its step, so 0 becomes 2, and down and up move the
// second. With no command to ask, the first candidate is kept, yet the message still answers 0.
// The second down finds its value already at the maximum of 1.
TEST_F(MenuValueChooserTest, ATwoWayButtonMovesBothValuesAndKeepsTheFirstNewValueWithoutACommand)
{
    auto* w = Open<MenuTwoWayButton>(R"(<TwoWayButton name="v" valueA="x" maxAValue="4" valueAStep="2")"
                                     R"( valueB="y" maxBValue="1"/>)");
    EXPECT_EQ(Send(w, "menu right"), 0);
    EXPECT_EQ(value, 2);
    Send(w, "menu down");
    Send(w, "menu down");
    EXPECT_EQ(second, 1);
}

} // namespace
