/*
 * Drives the application's frame loop, one tick at a time or as a whole through Run, against a
 * clock and an event queue that the tests control. A test dispatches events or queues them for a
 * later frame, lets frames pass, and reads the outcome from the input devices, the running state's
 * journal, the null device's recorded calls or the log. Keyboard and mouse show an event only
 * after the next frame, so a tick comes between dispatching and checking. Settings and input
 * devices are singletons shared by the tests, so the fixture puts them back to known values.
 */
#include "Support/NullGraphics.h"
#include "Support/StateFixture.h"

#include "Library/Application/Application.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputListener.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/Input/ScriptedEventSource.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Platform/Window/FrameClock.h"
#include "Support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

// Time moves only when a test advances it or the loop sleeps.
class FakeClock : public FrameClock
{
public:
    double now = 100.0;
    std::vector<int> sleeps;

    double Now() override { return now; }
    void Restart() override { now = 0.0; }
    void Sleep(int milliseconds) override
    {
        sleeps.push_back(milliseconds);
        // A wait shows up in the measured time although the test does not really wait: 16 ms adds
        // 0.016 s.
        now += milliseconds / 1000.0;
    }
};

// Records the time step the input devices were given.
class StepListener : public InputListener
{
public:
    // A real step is not negative, so -1 means that no update has arrived yet.
    float lastStep = -1.0f;
    bool Update(float dt) override
    {
        lastStep = dt;
        return true;
    }
};

// Named after the class under test, written ::Application in this file.
class Application : public StateFixture
{
protected:
    Application()
    {
        *KeyboardInput::Instance() = KeyboardInput();
        *MouseInput::Instance() = MouseInput();
        InputController::Instance()->RegisterInputListener(&inputSteps);
        StartOn("First");
        // Reset only once the state is running, so that the first frame measures just the time a
        // test adds.
        application.ResetFrameClock();
        Dispatch(InputEventType::FocusGained);
        // Mouse events are dropped from FocusGained until a paint, so without this one the mouse
        // tests would see no input.
        Dispatch(InputEventType::Paint);
    }
    ~Application() override
    {
        InputController::Instance()->Exit();
        // The settings outlive the fixture: a pause or a speed factor left behind would change the
        // steps of the next test.
        CommonSettings* config = CommonSettings::Instance();
        config->SetGameSpeedFactor(1.0f);
        config->SetGamePaused(false);
        config->SetFixedFrameRate(false);
    }

    void Dispatch(InputEventType type) { application.Dispatch(InputEvent::Of(type)); }

    // One frame that took the given seconds; answers the update step.
    float Frame(double seconds)
    {
        // The time passes before the tick, so the tick itself takes no time unless it sleeps.
        clock.now += seconds;
        application.FrameTick();
        return TimeInfo::Instance()->GetDelta();
    }

    static int Presents() { return CountDeviceCalls(Gfx::CallKind::Present); }

    // The application is constructed from the events and the clock, so both stand before it and
    // are destroyed after it.
    ScriptedEventSource events;
    FakeClock clock;
    StepListener inputSteps;
    ::Application application { events, clock };
};

TEST_F(Application, TheStepIsTheMeanOfTheLastThreeClampedFrameTimes)
{
    // The ring starts with three frames of 1/60 s.
    EXPECT_NEAR(Frame(0.02), (2.0f / 60.0f + 0.02f) / 3.0f, 1e-6f);
    // The 0.5 s are cut to 0.1 s, so the ring holds 1/60, 0.02 and 0.1, a mean of about 0.0456.
    EXPECT_NEAR(Frame(0.5), (1.0f / 60.0f + 0.02f + 0.1f) / 3.0f, 1e-6f);
    Frame(0.5);
    // This is the third long frame in a row, so the ring holds nothing but the limit of 0.1 s.
    EXPECT_NEAR(Frame(0.5), 0.1f, 1e-6f);

    CommonSettings::Instance()->SetGameSpeedFactor(2.0f);
    // The speed factor comes after limit and mean, so the step may exceed the limit: 0.1 times 2
    // is 0.2.
    EXPECT_NEAR(Frame(0.5), 0.2f, 1e-6f);
    EXPECT_NEAR(inputSteps.lastStep, 0.1f, 1e-6f) << "input gets the mean without the speed factor";
}

TEST_F(Application, AFixedStepIgnoresTheMeasuredTimeButNotTheSpeedFactor)
{
    CommonSettings::Instance()->SetFixedFrameRate(true);
    CommonSettings::Instance()->SetGameSpeedFactor(0.5f);
    // Three frames of 0.05 s replace the whole ring. The input's mean is then 0.05, while the
    // state's step stays at 0.5 / 60, about 0.0083.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_NEAR(Frame(0.05), 0.5f / 60.0f, 1e-7f);
    EXPECT_NEAR(inputSteps.lastStep, 0.05f, 1e-6f);
}

TEST_F(Application, AFrameIsDrawnAndPresented)
{
    Journal().clear();
    const int before = Presents();
    Frame(0.02);
    // The step is the mean of 1/60, 1/60 and 0.02. The order counts too: update first, then the 3D
    // and the 2D drawing.
    EXPECT_EQ(Journal(), (std::vector<std::string> { "First.Update(0.0177778)", "First.Render", "First.Render2D" }));
    EXPECT_EQ(Presents(), before + 1);
}

TEST_F(Application, PausedOrMinimisedFramesOnlySleepAndTheClockFollows)
{
    // Each way of hiding the window is paired with the event that brings it back.
    const struct
    {
        InputEventType hide;
        InputEventType show;
    } cases[] = { { InputEventType::Minimised, InputEventType::Restored },
        { InputEventType::Hidden, InputEventType::Shown } };
    for (const auto& c : cases) {
        Dispatch(c.hide);
        EXPECT_FALSE(application.WouldDrawFrame());
        Journal().clear();
        clock.sleeps.clear();
        EXPECT_FALSE(application.FrameTick());
        // If these five seconds were counted, they would enter the ring as 0.1 s and keep the mean
        // further down at 0.033 or more.
        clock.now += 5.0;
        EXPECT_FALSE(application.FrameTick());
        EXPECT_EQ(clock.sleeps, (std::vector<int> { 100, 100 }));
        EXPECT_TRUE(Journal().empty());
        Dispatch(c.show);
        EXPECT_TRUE(application.WouldDrawFrame());
        // Three frames of no length push every older time out of the ring, so the last mean shows
        // only what was measured since the window came back.
        Frame(0.0);
        Frame(0.0);
        EXPECT_NEAR(Frame(0.0), 0.0f, 1e-6f) << "the pause is not counted";
    }
    // The pause setting stops the frames as well, with the window still shown.
    CommonSettings::Instance()->SetGamePaused(true);
    EXPECT_FALSE(application.WouldDrawFrame());
    EXPECT_FALSE(application.FrameTick());
}

TEST_F(Application, WithoutVerticalSyncAFrameWaitsForTheNextFrameOfTheConfiguredRate)
{
    Gfx::PlatformRenderDevice& device = GraphicsManager::Instance()->GetDevice()->GetPlatform();
    Gfx::PresentParameters parameters = device.GetPresentParameters();
    // Vertical sync belongs to the present parameters, so switching it takes a device reset. The
    // other parameters keep the values read above.
    const auto paced = [&](bool on) {
        parameters.waitForVerticalSync = on;
        ASSERT_EQ(device.Reset(parameters), Gfx::RenderResult::Ok);
    };
    paced(false);
    clock.sleeps.clear();
    Frame(0.01);
    // 1/60 s is 16.67 ms, cut to whole milliseconds. The 10 ms added before the tick do not
    // shorten the wait, which would otherwise be 6.
    EXPECT_EQ(clock.sleeps, (std::vector<int> { 16 })) << "a frame that took no time waits 1/60 s";
    paced(true);
    clock.sleeps.clear();
    Frame(0.01);
    EXPECT_TRUE(clock.sleeps.empty()) << "the display paces the frames itself";
}

TEST_F(Application, WithoutFocusAFrameSleepsFirstAndStillRuns)
{
    Dispatch(InputEventType::FocusLost);
    clock.sleeps.clear();
    Journal().clear();
    EXPECT_TRUE(application.FrameTick());
    // Unlike a minimised window, which sleeps 100 ms and draws nothing, an unfocused one sleeps 50
    // ms and then runs its frame.
    EXPECT_EQ(clock.sleeps, (std::vector<int> { 50 }));
    EXPECT_EQ(CountJournal("First.Render2D"), 1);
}

TEST_F(Application, MouseEventsAreIgnoredBetweenRegainingFocusAndTheNextPaint)
{
    // Sets a known position, so that an event wrongly let through later would show as 50 instead
    // of 10.
    application.Dispatch(InputEvent::Mouse(InputEventType::MouseMove, 10, 20, 0));
    Dispatch(InputEventType::FocusLost);
    Dispatch(InputEventType::FocusGained);
    application.Dispatch(InputEvent::Mouse(InputEventType::MouseButton, 50, 60, 1));
    Frame(0.02);
    int x = 0;
    int y = 0;
    MouseInput::Instance()->GetPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(MouseInput::Instance()->GetButtons(), 0);
    // The paint ends the ignoring: the same button event as before now changes both position and
    // buttons.
    Dispatch(InputEventType::Paint);
    application.Dispatch(InputEvent::Mouse(InputEventType::MouseButton, 50, 60, 1));
    Frame(0.02);
    MouseInput::Instance()->GetPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(MouseInput::Instance()->GetButtons(), 1);
}

TEST_F(Application, WheelEventsCountWholeNotchesTowardZero)
{
    // A notch is 120 units and the fraction is dropped, so -60 gives 0 rather than -1, and 359
    // gives 2 rather than 3.
    const struct
    {
        int delta;
        int notches;
    } cases[] = { { -240, -2 }, { -60, 0 }, { 120, 1 }, { 359, 2 } };
    for (const auto& c : cases) {
        application.Dispatch(InputEvent::Wheel(c.delta));
        Frame(0.02);
        // The count belongs to the one frame. Were it summed up, the second case would still read
        // -2.
        EXPECT_EQ(MouseInput::Instance()->GetWheel(), c.notches) << c.delta;
    }
}

TEST_F(Application, WithAHiddenCursorTheDeltasAreExactlyThePlayersMotion)
{
    GraphicsManager::Instance()->SetScreenSize(1024, 768);
    MouseInput::Instance()->HideCursor(true);
    for (int frame = 0; frame < 3; ++frame) {
        events.AddRelativeMotion(5, -3);
        // A stray absolute position must not leak into the hidden cursor.
        application.Dispatch(InputEvent::Mouse(InputEventType::MouseMove, 900, 10, 0));
        Frame(0.02);
        int dx = 0;
        int dy = 0;
        MouseInput::Instance()->GetDelta(dx, dy);
        // The first frame after hiding is left unchecked. From the second on, the delta must equal
        // the motion fed in, whatever the absolute event said.
        if (frame > 0) {
            EXPECT_EQ(dx, 5);
            EXPECT_EQ(dy, -3);
        }
    }
    MouseInput::Instance()->HideCursor(false);
}

TEST_F(Application, ClosingIsIgnoredWhileLoadingAndEndsWithCodeZeroAfterwards)
{
    LoadingScreen::Instance()->Open("Loading", "Bar", 3);
    // The request is dropped, not put off: the run below still gets its three frames after loading
    // has finished.
    Dispatch(InputEventType::Close);
    EXPECT_FALSE(application.IsQuitPosted());
    LoadingScreen::Instance()->Finish();

    // Game mode brings the separate main window whose removal the "Exit2::" lines report.
    GraphicsManager::Instance()->SetGameMode(true);
    BeginLog();
    // The close arrives after three frames, hence the three updates counted below.
    events.Push(InputEvent::Of(InputEventType::Close), 3);
    Journal().clear();
    const int exitCode = application.Run();
    const std::string log = EndLog();
    GraphicsManager::Instance()->SetGameMode(false);
    EXPECT_EQ(exitCode, 0) << "shells take anything else for a failure";
    EXPECT_EQ(CountJournal("First.Update"), 3);
    EXPECT_EQ(CountJournal("First.Exit"), 1);
    EXPECT_TRUE(program.HasExited());
    EXPECT_NE(log.find("WM_CLOSE !!! EXIT !!! EXIT2\n"), std::string::npos);
    EXPECT_NE(log.find("renderWindow.Destroy() ok\nExit2:: detach window\nExit2:: delete m_pMainWnd\n"
                       "Exit2:: delete m_pMainWnd ok\n"),
        std::string::npos)
        << log;
}

TEST_F(Application, ASignalEndsTheGameCleanlyEvenWhileLoading)
{
    Platform::InstallTerminationHandlers();
    LoadingScreen::Instance()->Open("Loading", "Bar", 3);
    events.Push(InputEvent::Of(InputEventType::Close), 5);
    // With the handler installed, raise returns here instead of ending the process, and the signal
    // is already noted when Run starts.
    std::raise(SIGTERM);
    BeginLog();
    const int exitCode = application.Run();
    const std::string log = EndLog();
    Platform::InstallTerminationHandlers();
    LoadingScreen::Instance()->Finish();
    // Shells report a death by signal the same way: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_TRUE(program.HasExited());
    EXPECT_EQ(GraphicsManager::Instance()->GetDevice(), nullptr);
    EXPECT_NE(log.find("Signal 15: ending the game.\nMainProgram::Instance()->Exit()\n"), std::string::npos) << log;
}

TEST_F(Application, AnEngineStoppedByAnUnknownStateEndsTheLoopAtOnce)
{
    CommonSettings::Instance()->SetFixedFrameRate(true); // the fake clock stands still
    // No state is registered under this name, so the engine stops when it tries to change over.
    program.SetGame("Nope", StateParameters());
    // Set 50 frames ahead: finding it still queued after Run proves that the loop did not get that
    // far.
    events.Push(InputEvent::Of(InputEventType::Close), 50);
    Journal().clear();
    const int exitCode = application.Run();
    EXPECT_EQ(exitCode, ::Application::EngineStoppedExitCode);
    EXPECT_FALSE(events.IsEmpty()) << "no frame ran after the engine stopped";
    // The state that was running is still left in the regular way.
    EXPECT_EQ(Journal().back(), "First.Exit");
    EXPECT_EQ(GraphicsManager::Instance()->GetDevice(), nullptr);
}

TEST_F(Application, FocusChangesReachTheStateAndAHiddenCursorComesBackHidden)
{
    MouseInput::Instance()->HideCursor(true);
    Journal().clear();
    for (const InputEventType type : { InputEventType::FocusLost, InputEventType::Deactivated })
        Dispatch(type);
    EXPECT_FALSE(MouseInput::Instance()->IsCursorHidden()) << "the player gets the system cursor back";
    for (const InputEventType type : { InputEventType::Activated, InputEventType::FocusGained })
        Dispatch(type);
    EXPECT_TRUE(MouseInput::Instance()->IsCursorHidden());
    // Each of the four events sends one command, in the order of dispatch.
    EXPECT_EQ(Journal(),
        (std::vector<std::string> { "First.Command:killed focus", "First.Command:lost focus (inactive)",
            "First.Command:got focus (active)", "First.Command:got focus" }));
    MouseInput::Instance()->HideCursor(false);
}

TEST_F(Application, KeysAndCharactersGoToTheKeyboard)
{
    application.Dispatch(InputEvent::Key(InputEventType::KeyDown, 'W'));
    // 0xE4 lies above 127, so a detour through a signed char would bring it back as -28.
    application.Dispatch(InputEvent::Typed(0xE4));
    Frame(0.02);
    EXPECT_TRUE(KeyboardInput::Instance()->IsDown('W'));
    EXPECT_EQ(KeyboardInput::Instance()->TakeChar(), 0xE4);
    application.Dispatch(InputEvent::Key(InputEventType::KeyUp, 'W'));
    Frame(0.02);
    EXPECT_TRUE(KeyboardInput::Instance()->WasReleased('W'));
}

TEST_F(Application, APaintClearsTheWindowBlackOnlyWhileNoStateRuns)
{
    const int presents = Presents();
    Dispatch(InputEventType::Paint);
    EXPECT_EQ(Presents(), presents);
    // Ends the state but leaves the graphics device, so the window can still be cleared and
    // presented.
    program.Exit();
    Dispatch(InputEventType::Paint);
    EXPECT_EQ(Presents(), presents + 1);
    // The cast holds only because the tests run on the null device, which records its calls.
    const auto& calls
        = static_cast<const Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform()).Calls();
    const auto blackClear = std::find_if(calls.begin(), calls.end(), [](const Gfx::DeviceCall& call) {
        // For a clear, the first argument holds the flags and the second the colour, here opaque
        // black with alpha in the top byte.
        return call.kind == Gfx::CallKind::Clear && call.args[0] == (Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer)
            && call.args[1] == 0xFF000000u;
    });
    EXPECT_NE(blackClear, calls.end());
}

TEST_F(Application, ClosingInToolModeIsAPlainExit)
{
    // Game mode is off unless a test turns it on, so this run is in tool mode.
    events.Push(InputEvent::Of(InputEventType::Close), 1);
    BeginLog();
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(EndLog().find("Exit2::"), std::string::npos) << "tool mode has no separate main window";
}

TEST_F(Application, StartingInAFolderWithoutTheDataNamesTheFileAndTheFolderAndFails)
{
    TempFolder folder;
    WorkingFolder here(folder.Path());
    BeginLog();
    EXPECT_FALSE(application.InitInstance());
    const std::string log = EndLog();
    // The path is taken while the working folder is still switched, so it names the temporary
    // folder.
    const std::string expected = "ReadConfig: the configuration file \"data/common/config.xml\" is not in "
        + std::filesystem::current_path().string();
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_EQ(log.find("start state"), std::string::npos) << "nothing goes on without the configuration";
}

TEST_F(Application, StartUpLetsAWritePastTheFileSizeLimitFailInsteadOfEndingTheGame)
{
    // Starting from the default action, which ends the process, proves that an ignored signal is
    // the start-up's doing.
    std::signal(SIGXFSZ, SIG_DFL);
    TempFolder folder;
    WorkingFolder here(folder.Path());
    // The start finds no configuration here and fails, yet the signal must already be set.
    application.InitInstance();
    // std::signal answers the previous handler, so one call both checks it and restores the
    // default.
    EXPECT_EQ(std::signal(SIGXFSZ, SIG_DFL), SIG_IGN);
}

} // namespace
