/*
 * Runs the program from start-up through the event loop to shut-down. Run takes one event per pass
 * and hands it to Dispatch; with no event waiting, OnIdle runs FrameTick until one arrives or the
 * program is to end. Closing, a signal and a stopped engine each call ShutdownApplication and then
 * PostQuit, whose quitPosted flag stops both loops and keeps a frame from drawing after the engine
 * is gone. Events and time are reached through plain pointers, so the same loop works on the
 * window's own source or on one lent by the caller. InitInstance must have succeeded before Run
 * when no source was lent.
 */
#include "Library/Application/Application.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainCallbacks.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/DXInput.h"
#include "Library/Input/InputController.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Input/InputEventSource.h"
#include "Library/Platform/Input/PlatformCursor.h"
#include "Library/Platform/Input/SdlEventSource.h"
#include "Library/Platform/Render/RenderDeviceFactory.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Platform/Window/FrameClock.h"
#include "Library/Platform/Window/PlatformWindow.h"
#include "Library/Platform/Window/SystemFrameClock.h"
#include "Library/Platform/Window/ToolOverlay.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace {

constexpr const char* Title = "Larkmoorstead";
constexpr const char* ConfigFile = "data/common/config.xml";
// A stall of 2 s counts as 0.1 s. After two frames of 1/60 s the mean is then (0.1 + 0.0167 +
// 0.0167) / 3, about 0.044 s, so the game slows for a moment instead of leaping ahead.
constexpr float MaxFrameSeconds = 0.1f;
// Fills the ring of frame times before anything is measured, so that the mean of the first two
// frames is not pulled towards zero by empty slots.
constexpr float InitialFrameSeconds = 1.0f / 60.0f;
constexpr int PausedSleepMs = 100;
constexpr int UnfocusedSleepMs = 50;

void PrintBanner()
{
    const char* const dashes = "---------------------------------------------------";
    Debug::Print("%s\n", dashes);
    Debug::Print("%s\n", Title);
    Debug::Print("%s\n", dashes);
    Debug::Print("Version 1.00\n");
    Debug::Print("\n");
    char started[64] = "";
    // strftime leaves the buffer's contents unspecified when it answers 0, so either failure puts
    // the terminator back and the banner prints an empty time.
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now);
        local == nullptr || std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", local) == 0)
        started[0] = '\0';
    Debug::Print("Started at: %s\n", started);
    const Platform::SystemVersion system = Platform::GetSystemVersion();
    Debug::Print("%s version: %x.%02x build %04x\n", system.name, system.major, system.minor, system.build);
}

} // namespace

// The event source stays null until InitInstance has a window to build it from; HandleOneMessage
// tests for that, Run does not.
Application::Application()
    : ownClock(std::make_unique<SystemFrameClock>())
    , clock(ownClock.get())
{
    std::fill(std::begin(frameTimes), std::end(frameTimes), InitialFrameSeconds);
}

// Both arguments are borrowed and must outlive this object. The keyboard and the loading screen
// are connected here because InitInstance, which does so for the game, would replace the source.
// lastFrameTime is still 0, so without ResetFrameClock the first frame is measured from the
// clock's zero, up to the cap.
Application::Application(InputEventSource& source, FrameClock& frameClock)
    : events(&source)
    , clock(&frameClock)
{
    std::fill(std::begin(frameTimes), std::end(frameTimes), InitialFrameSeconds);
    KeyboardInput::Instance()->SetSideKeySource(events);
    LoadingScreen::Instance()->SetMessagePump(this);
}

// Both singletons hold plain pointers, one to the event source and one to this object. They are
// cleared in the body because the members, ownEvents among them, are destroyed only after it.
Application::~Application()
{
    KeyboardInput::Instance()->SetSideKeySource(nullptr);
    LoadingScreen::Instance()->SetMessagePump(nullptr);
}

bool Application::InitInstance()
{
    Platform::IgnoreFileSizeLimitSignal();
    Platform::InstallTerminationHandlers();
    Debug::Instance()->Open();
    PrintBanner();
    // The character type stays the "C" locale: text is code page 1252 and
    // "%f" must keep its decimal point, whatever the player's locale.
    std::error_code error;
    // With the error_code overload a failure to find the folder yields an empty path instead of an
    // exception.
    const std::string current = std::filesystem::current_path(error).string();
    String folder = current.c_str();
    folder += "\\";
    CommonSettings::Instance()->SetWorkingFolder(folder);
    Debug::Print("Starting in directory %s/\n", current.c_str());
    // The configuration comes before the window, which takes its mode and size from it; the window
    // comes before the events and the render device, which both need its SDL handle.
    if (!ReadConfig(current.c_str()))
        return false;
    const bool gameMode = CommonSettings::Instance()->IsGameMode();

    if (!renderWindow.Create(Title, gameMode, GraphicsManager::Instance()->GetScreenWidth(),
            GraphicsManager::Instance()->GetScreenHeight())) {
        Debug::Error("The game cannot run: %s.\n", renderWindow.GetFailure().c_str());
        return false;
    }
    if (gameMode)
        PlatformCursor::Show(false);
    ownEvents = std::make_unique<SdlEventSource>(renderWindow.GetHandle()->GetSdlWindow());
    events = ownEvents.get();
    KeyboardInput::Instance()->SetSideKeySource(events);
    LoadingScreen::Instance()->SetMessagePump(this);
    clock->Restart();

    InputController::Instance()->Init();
    DXInput::Instance()->Init();
    StartRendering(gameMode);
    if (!gameMode)
        BuildToolFrame();

    MainProgram::Instance()->SetRenderWindow(renderWindow.GetHandle());
    MainProgram::Instance()->Init();
    // MainProgram's Init may take long; measuring from here keeps that time out of the first
    // frame.
    ResetFrameClock();
    return true;
}

bool Application::ReadConfig(const char* folder)
{
    // Without its configuration the game knows neither its data nor its
    // start state; guessing would only fail later and less clearly.
    if (!FileSystem::Instance()->Exists(ConfigFile)) {
        Debug::Error("ReadConfig: the configuration file \"%s\" is not in %s; start the game in the folder that "
                     "holds its data.\n",
            ConfigFile, folder);
        return false;
    }
    CommonSettings* config = CommonSettings::Instance();
    config->LoadConfig(ConfigFile, "Common");
    config->LoadConfig(ConfigFile, "Pc");
    // Without them the defaults stand; the player's resolution and language
    // replace the configured ones when they load.
    MainCallbacks* game = MainProgram::Instance()->GetCallbacks();
    if (game != nullptr && game->OnLoadSettings())
        Debug::Print("ReadConfig: LoadSettings successful!\n");
    else
        Debug::Print("ReadConfig: LoadSettings failed!\n");
    // Copied only after OnLoadSettings, so that the player's resolution rather than the configured
    // one reaches the window that InitInstance creates next.
    GraphicsManager::Instance()->SetScreenSize(config->GetScreenWidth(), config->GetScreenHeight());
    GraphicsManager::Instance()->SetGameMode(config->IsGameMode());
    Debug::Print("ReadConfig: %s mode, %d x %d, start state [%s]\n", config->IsGameMode() ? "game" : "tool",
        config->GetScreenWidth(), config->GetScreenHeight(), config->GetStartStateName().CStr());
    return true;
}

void Application::StartRendering(bool gameMode)
{
    // The back buffer has the pixels the window shows (the whole screen in
    // game mode, more than the configured size on a high-DPI screen), so
    // that the screen size, the back buffer and the mouse agree.
    GraphicsManager* graphics = GraphicsManager::Instance();
    int width = 0;
    int height = 0;
    renderWindow.GetHandle()->GetClientSize(width, height);
    graphics->SetScreenSize(width, height);
    graphics->Init(Gfx::CreateRenderDevice("gl", renderWindow.GetHandle()->GetSdlWindow()));
}

int Application::Run()
{
    // The engine may already have stopped during MainProgram's Init. Later stops are caught inside
    // FrameTick, after the update.
    CheckEngineStopped();
    while (!quitPosted) {
        if (CheckTermination())
            break;
        InputEvent event;
        if (events->Poll(event))
            Dispatch(event);
        else
            OnIdle();
    }
    return exitCode;
}

void Application::BuildToolFrame()
{
    // A failed overlay is not fatal: the tools are still made, and DrawTools draws nothing while
    // the overlay is not running.
    if (!ToolOverlay::Start(renderWindow.GetHandle()->GetSdlWindow()))
        Debug::Error("The tool windows cannot be drawn; tool mode runs without its menus.\n");
    tools = ToolWindows::Make();
    if (tools != nullptr) {
        // Once tools exist OnClose only passes the close on to them, so this callback is how they
        // end the loop. It captures this object, which owns the tools.
        tools->Build(renderWindow, [this] {
            ShutdownApplication();
            PostQuit(CloseExitCode);
        });
    }
}

void Application::DrawTools()
{
    if (tools == nullptr || !ToolOverlay::IsRunning())
        return;
    ToolOverlay::BeginFrame();
    tools->Draw();
    ToolOverlay::EndFrame();
}

void Application::ApplyControlPanel()
{
    if (tools != nullptr)
        tools->ApplyControlPanel();
}

void Application::ToolFrameStep()
{
    Debug::Instance()->ShowWatchWindow();
    Debug::Instance()->ShowMessageWindow();
    // Before the tick, because FrameTick reads the pause and the speed from the common settings; a
    // change in the panel thus holds for this very frame.
    ApplyControlPanel();
    FrameTick();
}

void Application::OnAppAbout()
{
    if (tools != nullptr)
        tools->ShowAbout();
}

void Application::PromptAllocBreakpoint()
{
    if (tools != nullptr)
        tools->PromptAllocBreakpoint();
}

void Application::OnIdle()
{
    // Read once per idle stretch, not per frame: the loop below ends at the next event, and the
    // OnIdle after it reads the panel again.
    ApplyControlPanel();
    // The quit tests come first, so the event source is not asked once the shut-down has destroyed
    // the window.
    while (!quitPosted && !CheckTermination() && !events->HasEvent())
        FrameTick();
}

// Lets the loading screen keep the window answering while Run is not in control. It runs no frame
// and answers false when nothing waits, so a caller can repeat it until the queue is empty.
bool Application::HandleOneMessage()
{
    InputEvent event;
    if (events == nullptr || !events->Poll(event))
        return false;
    Dispatch(event);
    return true;
}

void Application::Dispatch(const InputEvent& event)
{
    if (event.type == InputEventType::Close)
        OnClose();
    else
        renderWindow.WndProc(event);
}

bool Application::FrameTick()
{
    const CommonSettings* config = CommonSettings::Instance();
    if (!WouldDrawFrame()) {
        clock->Sleep(PausedSleepMs);
        // Moves the clock along with each sleep, so the first frame after a pause measures only
        // the time since the last one.
        lastFrameTime = clock->Now();
        // The tools share the game's window: paused, they still need a
        // picture to be used, so the last one is drawn again under them.
        if (tools != nullptr && renderWindow.IsVisible() && !renderWindow.IsMinimised()) {
            DrawTools();
            if (MainProgram::Instance()->IsStateInitialized() && MainProgram::Instance()->Render())
                MainProgram::Instance()->Present();
        }
        return false;
    }
    // Slept before the time is read, so the 50 ms are part of the measured frame and, being under
    // the cap, the game keeps its pace in the background.
    if (!renderWindow.HasFocus())
        clock->Sleep(UnfocusedSleepMs);

    const double now = clock->Now();
    const float frameTime = std::min(static_cast<float>(now - lastFrameTime), MaxFrameSeconds);
    // The counter picks the slots 0, 1, 2, 0 and so on, each frame overwriting the oldest of the
    // three times.
    frameTimes[frameCounter % 3] = frameTime;
    ++frameCounter;
    lastFrameTime = now;
    const float average = (frameTimes[0] + frameTimes[1] + frameTimes[2]) * 0.33333334f;

    // The input devices get unscaled time: with a mean of 0.02 s, a speed factor of 0.5 and no
    // fixed step, they advance by 0.02 s and the game by 0.01 s.
    UpdateInputDevices(average);
    const float step
        = (config->IsFixedFrameRate() ? config->GetFixedFrameTime() : average) * config->GetGameSpeedFactor();
    MainProgram* program = MainProgram::Instance();
    program->Update(step);
    // The update may have stopped the engine, and a signal may have come meanwhile. Either check
    // shuts everything down, so drawing below depends on quitPosted.
    CheckTermination();
    CheckEngineStopped();
    if (!quitPosted)
        DrawTools();
    if (!quitPosted && program->IsStateInitialized() && program->Render())
        program->Present();
    WaitForNextFrame(now);
    return true;
}

void Application::WaitForNextFrame(double frameStart)
{
    if (GraphicsManager::Instance()->IsPresentPaced())
        return;
    // Without the display's pace the loop would draw as fast as it can and
    // keep the processor busy for frames nobody sees.
    const double next = frameStart + CommonSettings::Instance()->GetFixedFrameTime();
    // Counted from the frame's start, so the work already done shortens the wait. At 1/60 s per
    // frame, 6 ms of work leave 10.67 ms, cut to 10. A late frame gives zero or less and does not
    // wait.
    const int milliseconds = static_cast<int>((next - clock->Now()) * 1000.0);
    if (milliseconds > 0)
        clock->Sleep(milliseconds);
}

bool Application::WouldDrawFrame() const
{
    return !CommonSettings::Instance()->IsGamePaused() && !renderWindow.IsMinimised() && renderWindow.IsVisible();
}

bool Application::IsStateInitialized() const
{
    return MainProgram::Instance()->IsStateInitialized();
}

void Application::UpdateInputDevices(float dt)
{
    MouseInput* mouse = MouseInput::Instance();
    // Asked once for the whole call, so that the feed before the updates and the recentring after
    // them agree even if an update shows or hides the cursor.
    const bool held = mouse->IsCursorHidden();
    const int centreX = GraphicsManager::Instance()->GetScreenWidth() / 2;
    const int centreY = GraphicsManager::Instance()->GetScreenHeight() / 2;
    if (held) {
        // The platform holds the pointer, so only its motion is real: the
        // position is the centre the last frame left it at, plus the motion.
        int dx = 0;
        int dy = 0;
        events->TakeRelativeMotion(dx, dy);
        // On a 1280 x 720 screen a motion of (5, -3) gives the position (645, 357).
        mouse->SetRaw(centreX + dx, centreY + dy, -1);
    }
    KeyboardInput::Instance()->Update(dt);
    mouse->Update(dt);
    DXInput::Instance()->Update();
    InputController::Instance()->Update(dt);
    if (held)
        mouse->SetPosition(centreX, centreY);
}

void Application::ResetFrameClock()
{
    lastFrameTime = clock->Now();
}

void Application::OnClose()
{
    if (tools != nullptr) {
        tools->OnClose();
        return;
    }
    // The loading screen pumps events through HandleOneMessage, so a close can arrive in the
    // middle of a load; shutting down here would take the engine away beneath it.
    if (LoadingScreen::Instance()->IsActive())
        return;
    Debug::Print("WM_CLOSE !!! EXIT !!! EXIT2\n");
    ShutdownApplication();
    Debug::Print("AfxPostQuitMesage\n");
    PostQuit(CloseExitCode);
    Debug::Print("AfxPostQuitMesage ok\n");
}

bool Application::CheckTermination()
{
    const int signal = Platform::GetTerminationSignal();
    // Without a new signal the answer is whether the loop is ending anyway, so callers can use it
    // as their only test. Once a quit is posted a further signal neither shuts down again nor
    // changes the exit code.
    if (signal == 0 || quitPosted)
        return quitPosted;
    Debug::Print("Signal %d: ending the game.\n", signal);
    ShutdownApplication();
    // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143.
    PostQuit(SignalExitCodeBase + signal);
    return true;
}

void Application::CheckEngineStopped()
{
    // HasExited is also true after an ordinary shut-down; testing quitPosted first keeps that exit
    // code from being replaced by 1.
    if (quitPosted || !MainProgram::Instance()->HasExited())
        return;
    Debug::Print("The engine has stopped; ending the program.\n");
    ShutdownApplication();
    PostQuit(EngineStoppedExitCode);
}

// Takes things down roughly in reverse of start-up: the engine while graphics, input and window
// still exist, the overlay before the graphics, the window last. It does not end the loop; callers
// follow it with PostQuit.
void Application::ShutdownApplication()
{
    // Read before the graphics manager exits, as it is needed at the very end.
    const bool gameMode = GraphicsManager::Instance()->IsGameMode();
    Debug::Print("MainProgram::Instance()->Exit()\n");
    // An engine that stopped by itself has already run its exit, which must not run twice.
    if (!MainProgram::Instance()->HasExited())
        MainProgram::Instance()->Exit();
    Debug::Print("MainProgram::Instance()->Exit() ok\n");
    ToolOverlay::Stop();
    GraphicsManager::Instance()->Exit();
    DXInput::Instance()->Exit();
    InputController::Instance()->Exit();
    Debug::Print("InputController::Instance()->Exit() ok\n");
    Debug::Print("renderWindow.Destroy() \n");
    renderWindow.Destroy();
    Debug::Print("renderWindow.Destroy() ok\n");
    if (gameMode)
        ReleaseMainWindow();
}

void Application::ReleaseMainWindow()
{
    // The render window is the main window itself here: there is no second
    // window object to detach or delete, only the steps to report.
    Debug::Print("Exit2:: detach window\n");
    Debug::Print("Exit2:: delete m_pMainWnd\n");
    Debug::Print("Exit2:: delete m_pMainWnd ok\n");
}

// Only records the request; the loops notice it at their next test.
void Application::PostQuit(int code)
{
    quitPosted = true;
    exitCode = code;
}
