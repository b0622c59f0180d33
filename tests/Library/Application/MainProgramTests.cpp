/*
 * Runs the program with recording states and checks how it starts, fades, switches, stacks
 * overlays, shows an error state and shuts down. Tests set a start state, call Update with chosen
 * frame times, and then read the journal, the captured log and the message boxes. The program,
 * menu manager, input controller and loading screen are shared objects, so loops that run several
 * cases put a new MainProgram in place for each case.
 */
#include "Support/NullGraphics.h"
#include "Support/StateFixture.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"

#include <algorithm>

namespace {

// Named after the class under test, written ::MainProgram in this file.
class MainProgram : public StateFixture
{
};

// Gives -1 for text that is not there, so a test can compare two positions to check the order of
// log lines once the earlier one is known to exist.
int Position(const std::string& text, const std::string& what)
{
    const size_t at = text.find(what);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

TEST_F(MainProgram, TheStartStateIsInitialisedUpdatedWithZeroThenRunsWithoutInputForTheFade)
{
    ConfigureStartState("First");
    BeginLog();
    program.Init();
    EXPECT_NE(Position(EndLog(), "SwitchImmediately."), -1);
    EXPECT_EQ(Journal(), (std::vector<std::string> { "First.Init", "First.Update(0)" }));

    // For these 0.3 s the state gets no update at all: the last journal entry remains the
    // Update(0) from Init.
    for (int frame = 0; frame < 3; ++frame) {
        program.Update(0.1f);
        EXPECT_FALSE(InputController::Instance()->IsEnabled());
        EXPECT_EQ(Journal().back(), "First.Update(0)");
    }
    // The two frames bring the total to 0.5 s. The test leaves open in which of them input
    // returns, as summed float times need not hit the fade's end exactly.
    program.Update(0.1f);
    program.Update(0.1f);
    EXPECT_TRUE(InputController::Instance()->IsEnabled());
    EXPECT_EQ(Journal().back(), "First.Update(0.1)");
}

TEST_F(MainProgram, SwitchesAfterFade)
{
    StartOn("First");
    Journal().clear();
    BeginLog();
    program.SetGame("Second", StateParameters());
    float faded = 0.0f;
    std::vector<float> alphas;
    while (program.IsSwitchPending()) {
        program.Update(0.1f);
        // The frame that makes the switch is left out, so faded holds just the time spent waiting
        // for it.
        if (program.IsSwitchPending()) {
            faded += 0.1f;
            alphas.push_back(LoadingScreen::Instance()->GetAlpha());
        }
    }
    const std::string log = EndLog();
    EXPECT_GE(faded, 0.3f);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end())) << "the loading screen fades in";
    EXPECT_EQ(Journal(), (std::vector<std::string> { "First.Exit", "Second.Init", "Second.Update(0)" }))
        << "the old state is not updated while fading";
    const int asked = Position(log, "SetGame: Second\n");
    const int created = Position(log, "Create GameState: Second\n");
    // Without this check a missing line would give -1 and the order check below could pass by
    // accident.
    EXPECT_NE(asked, -1);
    EXPECT_GT(created, asked);
    EXPECT_GT(Position(log, "Init duration: "), created);
    EXPECT_NE(Position(log, "s\n"), -1);
}

TEST_F(MainProgram, TwoSetGameCallsWithinTheFadeSwitchOnlyToTheSecond)
{
    StartOn("First");
    Journal().clear();
    program.SetGame("Second", StateParameters());
    program.Update(0.1f);
    program.Update(0.1f);
    // About 0.2 s of the 0.3 s fade is used up by now. The new call replaces the pending state and
    // starts the fade over; a fade that merely carried on would switch in fewer than the four
    // frames required below.
    program.SetGame("Third", StateParameters());
    int framesAfterSecondCall = 0;
    while (program.IsSwitchPending()) {
        program.Update(0.1f);
        ++framesAfterSecondCall;
    }
    EXPECT_EQ(CountJournal("Second."), 0);
    EXPECT_EQ(CountJournal("Third.Init"), 1);
    // 0.3, 0.2, 0.1, ~0, below 0: the switch comes in the frame after.
    EXPECT_GE(framesAfterSecondCall, 4);
}

TEST_F(MainProgram, ALongFadeFrameSwitchesInTheNextFrame)
{
    StartOn("First");
    program.SetGame("Second", StateParameters());
    // The frame outlasts the whole fade, but the switch still waits for the next Update, so one
    // long frame cannot both end the fade and start the state.
    program.Update(0.5f);
    EXPECT_TRUE(program.IsSwitchPending());
    EXPECT_EQ(CountJournal("Second.Init"), 0);
    program.Update(0.5f);
    EXPECT_EQ(CountJournal("Second.Init"), 1);
}

TEST_F(MainProgram, AnUnknownStateShutsTheEngineDownAndNothingRunsAfterwards)
{
    // An unknown name and an empty one must end the same way. Each pass needs a new MainProgram,
    // because the one before it has exited.
    for (const char* name : { "Nope", "" }) {
        *::MainProgram::Instance() = ::MainProgram();
        Journal().clear();
        ConfigureStartState(name);
        BeginLog();
        program.Init();
        const std::string log = EndLog();
        ASSERT_TRUE(program.HasExited()) << name;
        ASSERT_FALSE(boxes.Texts().empty());
        EXPECT_EQ(boxes.Texts().back(), "Factory: could not create: [" + std::string(name) + "]");
        EXPECT_NE(Position(log, "MainProgram::SetGame Unknown GameState <" + std::string(name) + ">"), -1);
        // The error must reach the log file as well as the standard output checked above.
        EXPECT_NE(Position(folder.Read("log.txt"),
                      "***ERROR: MainProgram::SetGame Unknown GameState <" + std::string(name) + ">"),
            -1);
        EXPECT_FALSE(Cursor::Instance()->IsStarted());

        // A menu opened now would settle in the first menu update.
        ASSERT_NE(MenuManager::Instance()->ShowMenu("NoSuchScreen"), nullptr);
        // If the clock still shows this time after Update, the call did nothing for an exited
        // program.
        const float time = TimeInfo::Instance()->GetTime();
        program.Update(0.1f);
        EXPECT_FALSE(program.Render());
        EXPECT_EQ(MenuManager::Instance()->GetState(), MenuManager::Opening) << "no menu update after the exit";
        MenuManager::Instance()->Reset();
        EXPECT_EQ(TimeInfo::Instance()->GetTime(), time);
        EXPECT_TRUE(Journal().empty());
    }
}

TEST_F(MainProgram, AnUnknownStateInALaterSwitchEndsTheRunningOne)
{
    StartOn("First");
    program.SetGame("Nope", StateParameters());
    Settle();
    EXPECT_TRUE(program.HasExited());
    // The failed switch and the shutdown both follow on from the same call, yet the running state
    // must be ended just once.
    EXPECT_EQ(CountJournal("First.Exit"), 1);
    EXPECT_EQ(program.GetCurrentState(), nullptr);
}

TEST_F(MainProgram, AnInactiveOverlayIsRemovedAndTheStateBelowRunsInTheSameFrame)
{
    // stateUpdates is how often First runs in the frame that removes the overlay: once under a
    // popup, but not at all under PauseMenuState, where it waits for the next frame.
    const struct
    {
        const char* overlay;
        int stateUpdates;
    } cases[] = { { "Popup", 1 }, { "PauseMenuState", 0 } };
    for (const auto& c : cases) {
        *::MainProgram::Instance() = ::MainProgram();
        StartOn("First");
        ASSERT_NE(program.PushOverlay(c.overlay, StateParameters()), nullptr);
        Journal().clear();
        program.Update(0.1f);
        EXPECT_EQ(CountJournal("First.Update"), 0) << "only the overlay runs while it is open";
        // The flag is static and closes any popup updated while it is set, so it is cleared
        // straight after the one update.
        PopupOverlay::closeOnNextUpdate = true;
        program.Update(0.1f);
        PopupOverlay::closeOnNextUpdate = false;
        EXPECT_EQ(program.GetOverlayCount(), 0) << c.overlay;
        EXPECT_EQ(CountJournal(std::string(c.overlay) + ".Exit"), 1);
        EXPECT_EQ(CountJournal("First.Update(0.1)"), c.stateUpdates) << c.overlay;
        program.Exit();
    }
}

TEST_F(MainProgram, AnErrorStateRunsAloneButEverythingIsDrawn)
{
    StartOn("First");
    program.PushOverlay("Popup", StateParameters());
    ASSERT_NE(program.SetErrorState("Third", StateParameters()), nullptr);
    Journal().clear();
    // An opening menu serves as a probe: it stays in Opening for as long as the menus get no
    // update.
    ASSERT_NE(MenuManager::Instance()->ShowMenu("NoSuchScreen"), nullptr);
    program.Update(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string> { "Third.Update(0.1)" }));
    EXPECT_EQ(MenuManager::Instance()->GetState(), MenuManager::Opening) << "the menus wait while the error runs";
    MenuManager::Instance()->Reset();

    Journal().clear();
    EXPECT_TRUE(program.Render());
    // All layers draw their Render pass from the bottom up before the first Render2D, so the 2D
    // parts of a lower layer come after the 3D parts of a higher one.
    EXPECT_EQ(Journal(),
        (std::vector<std::string> {
            "First.Render", "Popup.Render", "Third.Render", "First.Render2D", "Popup.Render2D", "Third.Render2D" }));
    ASSERT_NE(program.SetErrorState("Second", StateParameters()), nullptr);
    EXPECT_EQ(CountJournal("Third.Exit"), 1) << "a new error state ends the old one";
    // An empty name ends the error state without putting another in its place.
    program.SetErrorState("", StateParameters());
    EXPECT_EQ(program.GetErrorState(), nullptr);
    EXPECT_EQ(CountJournal("Second.Exit"), 1);
}

TEST_F(MainProgram, CommandsReachOnlyAnInitialisedState)
{
    // Before Init there is no state to ask, and the answer is 0. The 7 further down is what
    // RecordingState returns, which proves that the state's own answer is passed back.
    EXPECT_EQ(program.SendCommand("got focus", nullptr, 0), 0);
    EXPECT_TRUE(Journal().empty());
    StartOn("First");
    EXPECT_EQ(program.SendCommand("got focus", nullptr, 0), 7);
    EXPECT_EQ(Journal().back(), "First.Command:got focus");
}

TEST_F(MainProgram, AnOverlayOfAnUnknownOrFullScreenClassShutsDown)
{
    // \"Nope\" is not registered at all, while \"Second\" is registered but is not an overlay.
    // Both give a null pointer, the same message and a shutdown.
    for (const char* name : { "Nope", "Second" }) {
        *::MainProgram::Instance() = ::MainProgram();
        StartOn("First");
        EXPECT_EQ(program.PushOverlay(name, StateParameters()), nullptr);
        EXPECT_EQ(boxes.Texts().back(), "MainProgram::SetGame Unknown Overlay GameState <" + std::string(name) + ">");
        EXPECT_TRUE(program.HasExited());
    }
}

TEST_F(MainProgram, OverlaysAreFoundAndRemovedByTheExactNameFromTheBottom)
{
    StartOn("First");
    OverlayState* first = program.PushOverlay("Popup", StateParameters());
    program.PushOverlay("Popup", StateParameters());
    // Two overlays share the name; the search starts at the bottom and so finds the one pushed
    // first.
    EXPECT_EQ(program.FindOverlay("Popup"), first);
    EXPECT_EQ(program.FindOverlay("popup"), nullptr);
    program.RemoveOverlay(first);
    program.RemoveOverlay(first); // no longer there: nothing happens
    EXPECT_EQ(program.GetOverlayCount(), 1);
    program.RemoveOverlay("popup");
    EXPECT_EQ(program.GetOverlayCount(), 1) << "names are compared exactly";
    program.RemoveOverlay("Popup");
    EXPECT_EQ(program.GetOverlayCount(), 0);
    // One Exit for each overlay really removed; the repeated call and the wrongly cased name added
    // none.
    EXPECT_EQ(CountJournal("Popup.Exit"), 2);
}

TEST_F(MainProgram, TheBlankStartStateClearsEachFrameToItsColour)
{
    StartOn("BlankState");
    ASSERT_TRUE(program.Render());
    ASSERT_TRUE(program.Present());
    const Gfx::DeviceCall clear = LastDeviceCall(Gfx::CallKind::Clear);
    EXPECT_EQ(clear.args[0], Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer);
    EXPECT_EQ(clear.args[1], 0xFF3F7233u);
}

TEST_F(MainProgram, TheBlankStartStateOpensTheMenuItIsGivenAndTheExitClosesIt)
{
    // Further attributes of the start state reach it as parameters, here the menu to open.
    ConfigureStartState("BlankState", "menu=\"Title\"");
    program.Init();
    Settle();
    EXPECT_TRUE(MenuManager::Instance()->IsMenuOpenByName("Title"));
    program.Exit();
    EXPECT_EQ(MenuManager::Instance()->GetMenuCount(), 0);
}

TEST_F(MainProgram, TheBlankStateGoesOnToItsFollowingStateAfterItsSeconds)
{
    ConfigureStartState("BlankState", "followingState=\"First\" seconds=\"2\"");
    program.Init();
    Settle();
    // One second is short of the two configured. The next update brings the sum to at least 2.5,
    // which asks for the switch; First is then pending and not yet running.
    program.Update(1.0f);
    EXPECT_FALSE(program.IsSwitchPending());
    program.Update(1.5f);
    EXPECT_TRUE(program.IsSwitchPending());
    EXPECT_STREQ(program.GetPendingName().CStr(), "First");
}

} // namespace
