// The application object: start-up, the event loop with its idle-driven
// frames, and shut-down.
//
// Whenever no window event waits, one frame runs: the time since the last
// frame (at most 0.1 s) goes into a ring of the last three frame times,
// their mean drives the input devices, and the same mean (or the fixed
// step) times the speed factor is the step of MainProgram::Update; then the
// frame is drawn and presented. While the game is paused or the window is
// minimised or hidden a frame only sleeps 100 ms, and the clock follows so
// the pause is not counted; without the focus a frame sleeps 50 ms first.
//
// The speed factor, the pause, the fixed step and its length are the
// common settings' and are read every frame, so the tools can change them.
//
// When the display does not pace the frames (no vertical sync in effect), a
// frame waits for the next frame of the configured rate instead of
// starting at once.
//
// Closing the window (ignored while the loading screen shows) shuts the
// program down and ends the loop with exit code 0 in both modes (the game
// once ended with 123, which shells report as a failure). SIGINT and SIGTERM
// end it the same way at the next pass of the loop, loading or not, a modal
// box closing first; the exit code is then 128 plus the signal's number, as
// shells report a program that a signal ended. When the main
// program has shut the engine down itself (a state name nobody knows), the
// loop ends at once, before any further frame, with exit code 1. Start-up
// fails, after one error line, without its configuration file or without a
// display.
#pragma once

#include "Library/Application/RenderWindow.h"
#include "Library/Application/ToolWindows.h"
#include "Library/Application/WindowMessagePump.h"

#include <memory>

class FrameClock;
class InputEventSource;

class Application : public WindowMessagePump
{
public:
    static constexpr int CloseExitCode = 0;
    static constexpr int EngineStoppedExitCode = 1;
    static constexpr int SignalExitCodeBase = 128;

    // The game: InitInstance opens the window, its events and the clock.
    Application();
    // Without a window: events and time come from the caller (tests).
    Application(InputEventSource& events, FrameClock& clock);
    ~Application() override;

    // The start-up sequence up to the first state; false when the program
    // cannot run (no configuration, no window), after an error line.
    bool InitInstance();
    // The event loop; answers the exit code.
    int Run();
    // Runs frames while no event waits.
    void OnIdle();
    // One frame; false when it only slept.
    bool FrameTick();
    void UpdateInputDevices(float dt);
    // Whether a frame would be drawn: not paused, the window neither
    // minimised nor hidden.
    bool WouldDrawFrame() const;
    bool IsStateInitialized() const;
    void ResetFrameClock();
    void ShutdownApplication();
    // One event of the render window, the close event included.
    void Dispatch(const InputEvent& event);
    bool HandleOneMessage() override;

    // Tool mode: the frame's control panel into the common settings (its
    // speed when changed, the pause, the physics switch).
    void ApplyControlPanel();
    // The tool frame's own frame step: the log's window hooks, the control
    // panel, one FrameTick.
    void ToolFrameStep();
    // Shows the About dialog (the frame's about command).
    void OnAppAbout();
    // Asks for an allocation number to stop at, and reports it.
    void PromptAllocBreakpoint();
    // Tool mode's windows; null in game mode.
    ToolWindows* GetToolWindows() const { return tools.get(); }

    RenderWindow& GetRenderWindow() { return renderWindow; }
    bool IsQuitPosted() const { return quitPosted; }

private:
    // Reads the configuration into the common settings and sizes the back
    // buffer from it; false, after naming the file and the folder, when the
    // folder has no configuration.
    bool ReadConfig(const char* folder);
    void WaitForNextFrame(double frameStart);
    void PostQuit(int exitCode);
    void OnClose();
    void StartRendering(bool gameMode);
    // Game mode's last shut-down step.
    void ReleaseMainWindow();
    void CheckEngineStopped();
    // After SIGINT or SIGTERM: shuts down and ends the loop. True once the
    // loop is to end.
    bool CheckTermination();
    // The tool frame over the render window, its window sized so that the
    // picture keeps the configured size below the menu bar.
    void BuildToolFrame();
    // This frame's tool windows, drawn with the next presented picture.
    void DrawTools();

    std::unique_ptr<InputEventSource> ownEvents;
    std::unique_ptr<FrameClock> ownClock;
    InputEventSource* events = nullptr;
    FrameClock* clock = nullptr;
    RenderWindow renderWindow;
    std::unique_ptr<ToolWindows> tools;
    double lastFrameTime = 0.0;
    int frameCounter = 0;
    float frameTimes[3];
    bool quitPosted = false;
    int exitCode = 0;
};
