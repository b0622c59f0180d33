/*
 * Drives the message box manager through its show calls and checks which box is on screen, with
 * which texts and buttons. A request opens a box as an overlay of the main program, or waits in a
 * single place while another box is open; removing the open overlay brings the waiting one up.
 * Manager, main program and menu manager are shared instances that outlive a test, so the
 * fixture's screens close what is left and reset the main program at the end.
 */
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Support/ConsoleCapture.h"
#include "tests/Game/Services/BoxScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reaches the shared manager and main program by reference. The references stay good when a test
// resets the program, since the reset assigns a new value to the same object instead of replacing
// it.
class MessageBoxes : public testing::Test
{
protected:
    static MessageBoxState* Open() { return BoxScreens::Open(); }
    static std::string Body(const MessageBoxState& box)
    {
        // The first match wins, and a box without a body text yields an empty string, so a
        // comparison fails instead of the lookup.
        for (const auto& [name, value] : box.GetPlaceholders()) {
            if (name.Compare("%MessageBoxBody%") == 0)
                return value.CStr();
        }
        return "";
    }

    BoxScreens screens;
    MainProgram& program = *MainProgram::Instance();
    MessageBoxManager& boxes = *MessageBoxManager::Instance();
};

TEST_F(MessageBoxes, AThirdRequestReplacesTheQueuedSecondWhichOpensWhenTheFirstCloses)
{
    boxes.ShowMessageBox("Info", "first", "title");
    boxes.ShowMessageBox("Info", "second", "title");
    // Takes the only waiting place from the second request, so the overlay count and the open
    // count both stay at 1.
    boxes.ShowMessageBox("Info", "third", "title");
    EXPECT_EQ(program.GetOverlayCount(), 1);
    EXPECT_EQ(boxes.GetOpenCount(), 1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Body(*Open()), "first");

    EXPECT_TRUE(boxes.IsMessageBoxOpen());
    BoxScreens::Close();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Body(*Open()), "third");
    EXPECT_EQ(boxes.GetOpenCount(), 1);
    BoxScreens::Close();
    EXPECT_EQ(program.GetOverlayCount(), 0) << "nothing else was queued";
    EXPECT_EQ(boxes.GetOpenCount(), 0);
}

TEST_F(MessageBoxes, TheShowCallsAnswerTheBoxOnScreenAndPassOverItemsThatAreNoBox)
{
    MenuMessageBox* first = boxes.ShowMessageBox("Info", "first", "title");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(boxes.ShowMessageBox("Info", "queued", "title"), first) << "the queued box is not on screen yet";
    screens.Screen("NotABox", R"(<Screen><WrappableButton name="MessageBox" size="10,10"/></Screen>)");
    ASSERT_NE(MenuManager::Instance()->LoadMenu("NotABox", 1.0f), nullptr);
    EXPECT_EQ(boxes.FindMessageBox(), first) << "a button named like a box is passed over";
}

TEST_F(MessageBoxes, TheGenericBoxShowsItsButtonTypes)
{
    const struct
    {
        int first;
        int second;
        const char* firstCommand;
        bool secondShown;
    } cases[] = {
        { 2, 3, "OnYes;CloseImmediately", true },
        { 0, MessageBoxState::NoSecondButton, "OnOk;CloseImmediately", false },
    };
    for (const auto& c : cases) {
        MenuMessageBox* box = boxes.ShowGenericMessageBox("body", "title", c.first, c.second);
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetFirstCommand().CStr(), c.firstCommand);
        EXPECT_EQ(box->GetSecondButton()->IsVisible(), c.secondShown) << c.second;
        EXPECT_EQ(box->GetSecondButton()->IsEnabled(), c.secondShown) << c.second;
        // If the box stayed open, the next round's request would be queued and the show call would
        // answer this round's box.
        BoxScreens::Close();
    }
    EXPECT_EQ(boxes.ShowMessageBox("Info", "body", "title")->GetFirstCommand().Length(), 0)
        << "other boxes keep the buttons of their menu";
}

TEST_F(MessageBoxes, ATeardownDropsTheQueuedBoxAndLaterBoxesOpenNormally)
{
    boxes.ShowMessageBox("Info", "first", "title");
    boxes.ShowMessageBox("Info", "queued", "title");
    program.Exit();
    EXPECT_EQ(program.GetOverlayCount(), 0) << "the queued box does not outlive the teardown";
    EXPECT_EQ(boxes.GetOpenCount(), 0);
    boxes.ShowMessageBox("Info", "later", "title");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Body(*Open()), "later");
}

TEST_F(MessageBoxes, AStaleCountWithoutItsOverlayOpensAFreshBox)
{
    boxes.ShowMessageBox("Info", "lost", "title");
    // Taken before the reset, because Open searches the main program's overlays and could not find
    // the box afterwards. The test then deletes it itself.
    MessageBoxState* lost = Open();
    // The overlay vanishes without its Exit telling the manager.
    *MainProgram::Instance() = MainProgram();
    delete lost;
    ConsoleCapture console;
    boxes.ShowMessageBox("Info", "fresh", "title");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Body(*Open()), "fresh");
    // The count is 1 and not 2, so the entry of the lost box was not carried along.
    EXPECT_EQ(boxes.GetOpenCount(), 1);
    EXPECT_TRUE(console.Contains("MessageBoxManager::Open"));
}

TEST_F(MessageBoxes, ParametersNameTheMenuButtonsAndPlaceholders)
{
    StateParameters single;
    single.Add("messageBoxName", "JustAName");
    boxes.Open(single);
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(Open()->GetMessageBoxName().CStr(), "JustAName");
    EXPECT_TRUE(Open()->GetPlaceholders().empty());
    BoxScreens::Close();

    boxes.ShowGenericMessageBox("body", "title", 3, MessageBoxState::NoSecondButton);
    EXPECT_STREQ(Open()->GetMessageBoxName().CStr(), "GenericMessageBox");
    EXPECT_EQ(Open()->GetFirstButton(), 3);
    EXPECT_EQ(Open()->GetSecondButton(), 9);
    BoxScreens::Close();

    // The title text becomes the first placeholder, while a key already written as a placeholder
    // keeps its name and is found at index 1.
    StateParameters own;
    own.Add("titleText", "t");
    own.Add("%Price%", "12");
    boxes.ShowMessageBoxWithParameters("GenericMessageBox", own);
    EXPECT_EQ(Open()->GetSecondButton(), MessageBoxState::NoSecondButton) << "no \"second\": one button";
    ASSERT_EQ(Open()->GetPlaceholders().size(), 2u);
    EXPECT_STREQ(Open()->GetPlaceholders()[1].first.CStr(), "%Price%");
    EXPECT_FALSE(Open()->IsPauseAllowed());
}

} // namespace
