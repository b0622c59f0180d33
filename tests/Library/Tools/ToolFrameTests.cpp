/*
 * Checks the main frame of tool mode and the windows that hang on it: menus, closing, cursor,
 * control panel, progress dialog and allocation dialog. Menu commands go into the frame as numbers
 * and come out as texts in the running state's journal, which the tests compare in order. The
 * control panel works the other way round: its settings wait until ApplyControlPanel carries them
 * into the common settings. Those settings and the loading screen are shared instances, so a test
 * that changes them has to put them back.
 */
#include "Support/StateFixture.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Application/RenderWindow.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Platform/Input/ScriptedEventSource.h"
#include "Library/Tools/AllocBreakpointDialog.h"
#include "Library/Tools/CControlPanel.h"
#include "Library/Tools/CMainFrame.h"
#include "Library/Tools/CProgressDialog.h"
#include "Library/Tools/ToolModeWindows.h"

namespace {

class ToolFrameTest : public StateFixture
{
protected:
    // The state is started first so that commands have a receiver. OnCreate gets no render window,
    // which these tests can do without, and the journal is cleared afterwards to drop the entries
    // of the start.
    ToolFrameTest()
    {
        StartOn("First");
        frame.OnCreate(nullptr);
        Journal().clear();
    }

    // Takes the frame as a parameter and gives its top menus from left to right, with the
    // ampersands that mark the access keys left in.
    static std::vector<std::string> MenuTexts(const CMainFrame& f)
    {
        std::vector<std::string> texts;
        for (const CMainFrame::PopupMenu* menu : f.GetMenuBar())
            texts.push_back(menu->text.CStr());
        return texts;
    }

    CMainFrame frame;
};

TEST_F(ToolFrameTest, MenuBarHasTheAddedMenusBeforeDebugAndHelp)
{
    EXPECT_EQ(MenuTexts(frame), (std::vector<std::string> { "&File", "Edit", "Misc", "Memory", "Debug", "&Help" }));
    const CMainFrame::PopupMenu* memory = frame.GetMenuBar()[3];
    ASSERT_EQ(memory->items.size(), 2u);
    EXPECT_STREQ(memory->items[0].text.CStr(), "Print Current Usage");
    EXPECT_EQ(memory->items[0].command, -100);
    EXPECT_EQ(memory->items[1].command, -101);
    // Added items count downwards from -100, while the counter itself is positive: after -100 and
    // -101 it stands at 102, and the next item gets -102.
    EXPECT_EQ(frame.GetNextCommand(), 102);
    EXPECT_STREQ(frame.GetPosition().GetName().CStr(), "Main Frame");
}

TEST_F(ToolFrameTest, AddMenuUnderAnUnknownParentLogsAndAddsNothing)
{
    // The error count is shared by the whole program, so the test compares it with its value at
    // the start and not with a fixed number.
    const int errors = Debug::Instance()->GetErrorCount();
    BeginLog();
    // Parents are matched by their exact text. The bar's menu is called "Debug", so "&Debug" is
    // not found, and the failed call uses up no command number.
    frame.AddMenu("&Debug", "Nothing");
    EXPECT_NE(EndLog().find("AddMenu: parent not found <&Debug>"), std::string::npos);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(frame.GetNextCommand(), 102);
    frame.AddMenu("&File", "Extra");
    EXPECT_EQ(frame.GetMenuBar()[0]->items.back().command, -102);
}

TEST_F(ToolFrameTest, MenuCommandsSendTheirTextFirstThenTheirCommand)
{
    const struct
    {
        int command;
        std::vector<std::string> sent;
    } cases[] = {
        { CMainFrame::ResetCommand, { "First.Command:Reset", "First.Command:reset" } },
        { CMainFrame::ObjectsBrowserCommand, { "First.Command:Objects Browser", "First.Command:show objectsettings" } },
        { CMainFrame::ReloadTextCommand, { "First.Command:Reload Text", "First.Command:reload text" } },
        { -100, { "First.Command:Print Current Usage" } },
        { CMainFrame::WatchesCommand, { "First.Command:Watches" } },
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a row sees only its own commands. Every command sends its
        // menu text; the first three rows send a second, fixed command after it.
        Journal().clear();
        EXPECT_TRUE(frame.OnCommand(c.command));
        EXPECT_EQ(Journal(), c.sent) << c.command;
    }
    // A number that belongs to no menu item is reported as not handled.
    EXPECT_FALSE(frame.OnCommand(12345));
}

TEST_F(ToolFrameTest, CloseIsIgnoredWhileLoadingThenShutsDown)
{
    int shutdowns = 0;
    frame.SetShutdown([&] { ++shutdowns; });
    LoadingScreen::Instance()->Open("", "", 10);
    // Exit takes the same way as closing the window, so it too does nothing while the loading
    // screen is open: no shutdown, and the control panel is still there.
    frame.OnCommand(CMainFrame::ExitCommand);
    EXPECT_EQ(shutdowns, 0);
    EXPECT_NE(frame.GetControlPanel(), nullptr);
    // Ends the loading, which lets the next close through and leaves the shared screen closed for
    // later tests.
    LoadingScreen::Instance()->Finish();
    frame.OnClose();
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(frame.IsDestroyed());
    EXPECT_EQ(frame.GetControlPanel(), nullptr);
    // Closing takes the added menus, Misc and Memory, out of the bar again and leaves the other
    // four.
    EXPECT_EQ(MenuTexts(frame), (std::vector<std::string> { "&File", "Edit", "Debug", "&Help" }));
    // A second close must not run the shutdown handler again.
    frame.OnClose();
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(ToolFrameTest, AboutCommandGoesToTheApplication)
{
    bool shown = false;
    frame.SetAboutHandler([&] { shown = true; });
    frame.OnCommand(CMainFrame::AboutCommand);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Journal(), std::vector<std::string> { "First.Command:&About Larkmoorstead..." });
}

TEST(ToolWindows, TheApplicationGetsThemThroughTheRegisteredMaker)
{
    const std::unique_ptr<ToolWindows> tools = ToolWindows::Make();
    // The cast succeeds only if the registered maker built the tool mode windows and not some
    // other ToolWindows.
    EXPECT_NE(dynamic_cast<ToolModeWindows*>(tools.get()), nullptr);
}

TEST(ToolWindows, TheControlPanelReachesTheCommonSettings)
{
    ToolModeWindows tools;
    tools.GetFrame().OnCreate(nullptr);
    CControlPanel& panel = *tools.GetFrame().GetControlPanel();
    EXPECT_FALSE(panel.IsVisible()) << "made hidden; the menu shows it";
    CommonSettings* config = CommonSettings::Instance();
    panel.SetSpeedText("0.5");
    panel.OnPlayPause();
    panel.SetPhysicsChecked(false);
    tools.ApplyControlPanel();
    EXPECT_FLOAT_EQ(config->GetGameSpeedFactor(), 0.5f);
    // Applying the speed also clears the change, so the next round does not write it again.
    EXPECT_FALSE(panel.IsSpeedChanged());
    EXPECT_TRUE(config->IsGamePaused());
    EXPECT_FALSE(config->IsPhysicsActive());

    // An unchanged speed is left to whoever else set it.
    config->SetGameSpeedFactor(2.0f);
    // The second press takes back the pause. The speed field still says 0.5 but was not touched,
    // so the factor 2 set from outside survives the apply.
    panel.OnPlayPause();
    panel.SetPhysicsChecked(true);
    tools.ApplyControlPanel();
    EXPECT_FLOAT_EQ(config->GetGameSpeedFactor(), 2.0f);
    EXPECT_FALSE(config->IsGamePaused());
    EXPECT_TRUE(config->IsPhysicsActive());
    // Restores the shared speed factor for the tests that follow.
    config->SetGameSpeedFactor(1.0f);
}

TEST(ToolWindows, FrameSizeAddsBordersMenuAndCaption)
{
    CMainFrame::FrameMetrics metrics;
    metrics.frameBorderWidth = 4;
    metrics.frameBorderHeight = 3;
    metrics.menuHeight = 19;
    metrics.captionHeight = 22;
    int width = 0;
    int height = 0;
    CMainFrame::GetFrameSize(1024, 768, metrics, width, height);
    // Borders count on both sides: 1024 + 2 * 4 = 1032. The height adds 2 * 3 for the borders, 19
    // for the menu and 22 for the caption, which makes 815.
    EXPECT_EQ(width, 1032);
    EXPECT_EQ(height, 768 + 6 + 19 + 22);
}

// The arrow everywhere in tool mode but over the game while it has the
// focus.
TEST_F(ToolFrameTest, TheArrowShowsExceptOverTheFocusedGame)
{
    RenderWindow window;
    CMainFrame tools;
    tools.OnCreate(&window);
    const struct
    {
        bool overGame;
        bool focus;
        bool arrow;
    } cases[] = { { true, true, false }, { true, false, true }, { false, true, true }, { false, false, true } };
    for (const auto& c : cases) {
        // The focus is changed through the window's own message handling, and the frame learns of
        // it from the window it was given in OnCreate. Only the row with both conditions true
        // hides the arrow.
        window.WndProc(InputEvent::Of(c.focus ? InputEventType::FocusGained : InputEventType::FocusLost));
        EXPECT_EQ(tools.OnSetCursor(c.overGame), c.arrow) << c.overGame << c.focus;
    }
}

TEST(ToolWindows, ProgressDialogCancelsOnEscapeAndStopsPumping)
{
    ScriptedEventSource events;
    events.Push(InputEvent::Typed('a'));
    events.Push(InputEvent::Typed(27));
    events.Push(InputEvent::Typed('b'));
    CProgressDialog dialog;
    EXPECT_STREQ(dialog.GetText().CStr(), "Working...");
    int dispatched = 0;
    // The pump handles 'a', then the Escape, which cancels the dialog, and stops there. The 'b' is
    // never dispatched, so the count ends at 2.
    dialog.Pump(
        events, [&](const InputEvent&) { ++dispatched; }, [] { return false; });
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_STREQ(dialog.GetText().CStr(), "Cancelling...");
    EXPECT_FALSE(dialog.IsCancelEnabled());
    EXPECT_EQ(dispatched, 2); // the Escape itself is still handled
}

TEST(ToolWindows, AllocBreakpointReportsAPositiveId)
{
    AllocBreakpointDialog dialog;
    dialog.SetNumber(40);
    testing::internal::CaptureStdout();
    dialog.Confirm();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Setting Alloc Breakpoint on id 40 (42)"), std::string::npos);
    // Zero is not a usable id, so confirming it prints nothing. Each capture has to be fetched
    // before the next one starts.
    dialog.SetNumber(0);
    testing::internal::CaptureStdout();
    dialog.Confirm();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
