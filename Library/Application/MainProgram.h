// The hub between the application shell and the game: it starts and stops
// the engine's managers in a fixed order, calls the game's start-up hooks
// (MainCallbacks), and runs the game-state machine.
//
// The machine holds one current state, a stack of overlays above it and an
// optional error state above everything; MainProgram owns them all. States
// are made by class name through the GameStateFactory and switch only by
// name through SetGame. A switch is deferred to the frame update and hidden
// behind the loading screen: it fades in over 0.3 s over the old state (not
// updated), then the switch, then 0.3 s in which the new state runs with a
// step of 0 and no input, then the loading screen closes and input is on.
//
// A state name the factory does not know shuts the engine down (Exit).
// After Exit nothing is updated or drawn and no manager is touched again:
// HasExited tells the shell to end the program.
#pragma once

#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Objects/MessageListener.h"

#include <vector>

class Font;
class GameState;
class MainCallbacks;
class OverlayState;

class MainProgram : public Singleton<MainProgram>, public MessageListener
{
public:
    static constexpr float FadeSeconds = 0.3f;

    ~MainProgram() override;

    void SetCallbacks(MainCallbacks* game) { callbacks = game; }
    MainCallbacks* GetCallbacks() const { return callbacks; }
    void SetRenderWindow(void* window) { renderWindow = window; }
    void* GetRenderWindow() const { return renderWindow; }

    // The start-up sequence; ends by switching to the start state that the
    // common settings name (the configuration's "GameState"). Their paths
    // become the file system's aliases "<PP>" and "<CP>".
    bool Init();
    // Asks for a switch; answers what the game's OnSetGame answers.
    bool SetGame(const String& name, const StateParameters& parameters);
    // Makes, initialises and pushes an overlay at once; null on failure.
    OverlayState* PushOverlay(const String& name, const StateParameters& parameters);
    // Sets the error state, or with an empty name removes it.
    GameState* SetErrorState(const String& name, const StateParameters& parameters);
    OverlayState* FindOverlay(const char* name) const;
    void RemoveOverlay(OverlayState* overlay);
    // The first overlay of that name, if any.
    void RemoveOverlay(const char* name);

    bool Update(float dt);
    void UpdateStates(float dt);
    // False when nothing was drawn (no state, or the device is lost); the
    // frame is then not presented.
    bool Render();
    bool Present();

    bool IsStateInitialized() const;
    int SendCommand(const char* command, void* object, int argument);
    // Passes the message to every overlay from the bottom up, then to the
    // current state; answers NotHandled.
    intptr_t OnMessage(int messageId, void* parameter) override;
    void NotifyPauseMenu(bool shown);
    bool GetControllerFlag(int port) const;
    void SetControllerFlag(int port, bool flag);
    void SetScreenSize(int width, int height);

    bool Exit();
    bool HasExited() const { return exited; }

    // The groups of steps Init and Exit are made of, each also on its own:
    // the loading screen (and the model library once there is one to start),
    // the sound, and the managers (message server, menu manager, cursor);
    // on the way out the managers, the engine's casts, the loading screen's
    // menu, and the sound.
    void StartLoadingScreen();
    void StartSound();
    void StartManagers();
    void StopManagers();
    void RemoveEngineCasts();
    void StopLoadingScreen();
    void StopSound();

    GameState* GetCurrentState() const { return currentState; }
    GameState* GetErrorState() const { return errorState; }
    int GetOverlayCount() const { return static_cast<int>(overlays.size()); }
    bool IsSwitchPending() const { return pendingName.Length() != 0; }
    const String& GetPendingName() const { return pendingName; }
    const StateParameters& GetPendingParameters() const { return pendingParameters; }
    // True while a switch or the exit ends every overlay; an overlay's Exit
    // then opens nothing new.
    bool AreOverlaysClosing() const { return overlaysClosing; }

private:
    void StartState();
    void SwitchGameState(const String& name, const StateParameters& parameters);
    // The text display with the "debug" font, the language's text table
    // and the window title.
    void InitText();
    void StopText();
    // The engine's casts "misc" and "global" with the engine's objects.
    void LoadEngineSettings();
    void DeleteStates();
    void RemoveAllOverlays();
    void FadeLoadingScreen();
    // Removes the top overlay when it reports itself inactive; true when it
    // did and the state below may run in the same frame.
    bool RemoveInactiveTop(OverlayState* updated);

    MainCallbacks* callbacks = nullptr;
    GameState* currentState = nullptr;
    std::vector<OverlayState*> overlays;
    GameState* errorState = nullptr;
    String pendingName;
    StateParameters pendingParameters;
    float fadeTimer = FadeSeconds;
    float fadeLength = FadeSeconds;
    void* renderWindow = nullptr;
    Font* debugFont = nullptr;
    bool loadingScreenToClose = true;
    bool controllerFlags[2] = {};
    bool exited = false;
    bool overlaysClosing = false;
};
