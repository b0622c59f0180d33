/*
 * Runs the program from start-up to exit: Init brings up the engine and enters the first state,
 * Update and Render then drive the current state, the overlays stacked on it and an optional error
 * state, and Exit takes it all down. SetGame only records a request, which Update carries out
 * through SwitchGameState once the fade is over. The shared fadeTimer falls while a switch is
 * pending and climbs back to fadeLength afterwards. States are owned through raw pointers and
 * ended by EndState.
 */
#include "Library/Application/MainProgram.h"

#include "Library/Application/BaseState.h"
#include "Library/Application/GameState.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainCallbacks.h"
#include "Library/Application/OverlayState.h"
#include "Library/Application/WindowTitle.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/PerformanceTimer.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/DebugDisplay.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// Overlays after which the state below waits for the next frame: the maps,
// the objective screen and the pause menu hand back control themselves. They
// belong to the game, so they are known by their registered names.
constexpr const char* OverlaysThatHoldTheFrame[] = {
    "CityOverviewMap",
    "CourtyardOverviewMap",
    "OverviewMapState",
    "ObjectiveHudScreenState",
    "PauseMenuState",
};

// Compares registered names, so renaming one of these overlays means changing the list too.
bool HoldsTheFrame(const GameState& overlay)
{
    const String name = overlay.GetName();
    return std::any_of(std::begin(OverlaysThatHoldTheFrame), std::end(OverlaysThatHoldTheFrame),
        [&name](const char* held) { return name.Compare(held) == 0; });
}

// Takes the pointer by reference so that the caller's own variable becomes null. Exit runs before
// the delete, while the object is still whole.
void EndState(GameState*& state)
{
    if (state == nullptr)
        return;
    state->Exit();
    delete state;
    state = nullptr;
}

// The game's name in the text tables, shown as the window's title.
constexpr int WindowTitleText = 12070;

float FadeAlpha(float timer, float length)
{
    // Gives 0 at a full timer and 1 at an empty one: with a length of 0.5, a timer of 0.125 gives
    // 0.75. A timer that has fallen below 0 stays at 1.
    return std::clamp(1.0f - timer / length, 0.0f, 1.0f);
}

} // namespace

MainProgram::~MainProgram() = default;

bool MainProgram::Init()
{
    Debug::Print("Calling MainProgram::Init.\n");
    exited = false;
    // Comes first because it sets the path aliases, such as the "<CP>" used by LoadEngineSettings,
    // and the request for the first state.
    StartState();
    if (callbacks != nullptr)
        callbacks->OnInitCore();
    Anim::Sinew::Instance()->Init();
    StartLoadingScreen();
    StartSound();
    StartManagers();
    LoadEngineSettings();
    if (callbacks != nullptr)
        callbacks->OnInit();

    currentState = nullptr;
    // From 0 the following updates count up to fadeLength, so the first state starts with a fade
    // like any later one.
    fadeTimer = 0.0f;
    loadingScreenToClose = true;
    InputController::Instance()->SetEnabled(false);
    if (callbacks != nullptr)
        callbacks->OnSetGame(pendingName, pendingParameters);
    // Set after the hook, because a loading screen opened there starts with an alpha of 0.
    LoadingScreen::Instance()->SetAlpha(1.0f);
    LoadingScreen::Instance()->Refresh(false);
    // The switch clears the pending request, so it works on copies.
    const String name = pendingName;
    const StateParameters parameters = pendingParameters;
    SwitchGameState(name, parameters);
    Debug::Print("SwitchImmediately.\n");
    return true;
}

void MainProgram::StartState()
{
    controllerFlags[0] = controllerFlags[1] = false;
    const CommonSettings* config = CommonSettings::Instance();
    // The start state is stored as an ordinary pending request, which Init then carries out
    // without waiting for a fade.
    pendingName = config->GetStartStateName();
    pendingParameters.Clear();
    for (const auto& [name, value] : config->GetStartStateParameters())
        pendingParameters.Add(name, value);
    Debug::Print("StartState: [%s] ProjectPath: [%s]\n", pendingName.CStr(), config->GetProjectPath().CStr());
    FileSystem* files = FileSystem::Instance();
    files->SetAlias("<PP>", config->GetProjectPath().CStr());
    files->SetAlias("<TP>", "Textures");
    files->SetAlias("<CP>", config->GetCommonPath().CStr());
}

void MainProgram::StartLoadingScreen()
{
    // The result is not used: the call makes sure the object exists, since its constructor
    // connects the LoadingProgress reports.
    LoadingScreen::Instance();
}

void MainProgram::StartSound()
{
    SoundEngine::Instance()->Init();
    SampleManager::Instance()->Init(renderWindow);
}

void MainProgram::StartManagers()
{
    InitText();
    MessageServer::Instance()->Init();
    SpriteManager::Instance()->Init();
    DebugDisplay::Instance();
    MenuManager::Instance()->Init();
    Cursor::Instance()->Init();
}

void MainProgram::InitText()
{
    TextDisplay* display = TextDisplay::Instance();
    display->Init();
    display->SetQuadBatch(SpriteManager::Instance());
    const CommonSettings* config = CommonSettings::Instance();
    // Owned by this class and deleted in StopText.
    debugFont = new Font;
    debugFont->Create((config->GetFontsFolder() + "debug.tga").CStr(), Font::DefaultCharset);
    display->AddFont("debug", debugFont);
    TextManager::Instance()->LoadLanguage(config->GetLanguage());
    // Needs the language loaded by the line before.
    SetWindowTitle(TextManager::Instance()->GetText(WindowTitleText).CStr());
}

void MainProgram::StopText()
{
    delete debugFont;
    debugFont = nullptr;
    TextDisplay::Instance()->Shutdown();
    TextManager::Instance()->Clear();
}

void MainProgram::LoadEngineSettings()
{
    CastManager* casts = CastManager::Instance();
    // Casts made with WholeRun stay through all state switches until RemoveEngineCasts takes them
    // away at exit.
    Cast* misc = casts->CreateCast("misc", "<CP>\\settings\\misc.txt", CastManager::WholeRun);
    misc->Add(SoundEngine::Instance(), "SoundEngine", false);
    misc->Add(DebugDisplay::Instance(), "Debug Display", false);
    Cast* global = casts->CreateCast("global", "<CP>\\settings\\global.txt", CastManager::WholeRun);
    if (callbacks != nullptr)
        callbacks->OnCreateGlobalCast(*global);
    global->Add(CommonSettings::Instance(), "Common Settings", false);
}

bool MainProgram::SetGame(const String& name, const StateParameters& parameters)
{
    Debug::Print("SetGame: %s\n", name.CStr());
    pendingName = name;
    pendingParameters = parameters;
    // Starts the fade from its full length. A second request before the switch replaces the first
    // and starts the fade again.
    fadeTimer = fadeLength;
    // The hook's answer is only passed on; a false does not withdraw the request.
    return callbacks == nullptr || callbacks->OnSetGame(name, parameters);
}

bool MainProgram::Update(float dt)
{
    if (exited)
        return true;
    TimeInfo::Instance()->Update(dt);
    SoundEngine::Instance()->Update(dt);
    // An update is in one of three phases: fading towards a pending switch, fading back
    // afterwards, or running normally. Input is enabled only in the last.
    if (IsSwitchPending()) {
        loadingScreenToClose = true;
        InputController::Instance()->SetEnabled(false);
        // The switch waits for the update after the timer has passed 0, so a frame with the full
        // alpha can be drawn before loading blocks the program. With a length of 0.5 and steps of
        // 0.2 the timer goes 0.3, 0.1, -0.1, and the fourth update switches.
        if (fadeTimer < 0.0f) {
            const String name = pendingName;
            const StateParameters parameters = pendingParameters;
            SwitchGameState(name, parameters);
        } else {
            fadeTimer -= dt;
            FadeLoadingScreen();
        }
    } else if (fadeTimer < fadeLength) {
        // The overshoot below 0 is dropped first, so the way back starts from exactly 0.
        fadeTimer = fadeTimer < 0.0f ? 0.0f : fadeTimer + dt;
        FadeLoadingScreen();
        // States are updated with no time passing, so they stay current without moving on behind
        // the fade.
        UpdateStates(0.0f);
    } else {
        // The flag makes this happen once per switch, not in every normal update.
        if (loadingScreenToClose) {
            LoadingScreen::Instance()->SetAlpha(0.0f);
            LoadingScreen::Instance()->Close();
        }
        loadingScreenToClose = false;
        InputController::Instance()->SetEnabled(true);
        UpdateStates(dt);
    }
    // A switch to an unknown state ends the engine inside this update.
    if (!exited)
        Cursor::Instance()->Update(dt);
    return true;
}

void MainProgram::FadeLoadingScreen()
{
    LoadingScreen::Instance()->SetAlpha(FadeAlpha(fadeTimer, fadeLength));
}

void MainProgram::SwitchGameState(const String& name, const StateParameters& parameters)
{
    InputController::Instance()->SetEnabled(false);
    if (currentState != nullptr) {
        // Overlays end before the state they lie on, and both are gone before the new state is
        // created.
        RemoveAllOverlays();
        EndState(currentState);
    }
    Debug::Print("Create GameState: %s\n", name.CStr());
    GameState* state = GameStateFactory::Instance()->Create(name, true);
    if (state == nullptr) {
        Debug::Error("MainProgram::SetGame Unknown GameState <%s>\n", name.CStr());
        // Without a state there is nothing left to run, so an unknown name shuts the engine down.
        Exit();
    } else {
        Debug::Print("Init GameState: %s\n", name.CStr());
        // Set before Init, so code that Init calls already finds the new state as the current one.
        currentState = state;
        LoadingScreen* loading = LoadingScreen::Instance();
        loading->SetAlpha(1.0f);
        // Forced, so the loading screen is up to date before Init keeps the program from its frame
        // loop.
        loading->Refresh(true);
        state->SetParameters(parameters);
        PerformanceTimer stopwatch;
        state->Init();
        // Active only if something opened the loading screen, as the game's OnSetGame hook may do.
        if (loading->IsActive()) {
            loading->Finish();
            loading->Refresh(true);
        }
        state->Update(0.0f);
        Debug::Print("Init duration: %fs\n", stopwatch.GetElapsedSeconds());
        if (callbacks != nullptr)
            callbacks->OnGameStateCreated(name, parameters);
    }
    pendingParameters.Clear();
    pendingName = "";
}

void MainProgram::UpdateStates(float dt)
{
    // An error state stops the menus, the overlays and the current state from updating, though
    // Render still draws them.
    if (errorState != nullptr) {
        errorState->Update(dt);
    } else {
        MenuManager::Instance()->Update(dt);
        if (overlays.empty()) {
            if (currentState != nullptr)
                currentState->Update(dt);
        } else {
            // Only the top overlay is updated; those below and the current state stand still.
            OverlayState* top = overlays.back();
            top->Update(dt);
            // When the top overlay has just closed, whatever it uncovers gets its update in the
            // same frame, unless the closed one is in the list of those that hold the frame.
            if (RemoveInactiveTop(top)) {
                if (!overlays.empty())
                    overlays.back()->Update(dt);
                else if (currentState != nullptr)
                    currentState->Update(dt);
            }
        }
    }
    // Catches an overlay that became inactive in the second update above, or one left inactive
    // while an error state took the updates.
    if (!overlays.empty() && !overlays.back()->IsActive())
        RemoveOverlay(overlays.back());
}

bool MainProgram::RemoveInactiveTop(OverlayState* updated)
{
    if (updated->IsActive())
        return false;
    // Has to be asked before the removal, which deletes the overlay.
    const bool holds = HoldsTheFrame(*updated);
    RemoveOverlay(updated);
    return !holds;
}

bool MainProgram::Render()
{
    // BeginFrame is tested last, so no frame is opened when there is nothing to draw.
    if (exited || currentState == nullptr || !GraphicsManager::Instance()->BeginFrame())
        return false;
    currentState->Render();
    // Overlays are drawn in the order they were pushed, so the newest comes out on top. All 3D
    // drawing is done before the sprite batch opens.
    for (OverlayState* overlay : overlays)
        overlay->Render();
    if (errorState != nullptr)
        errorState->Render();

    SpriteManager::Instance()->Begin();
    currentState->Render2D();
    for (OverlayState* overlay : overlays)
        overlay->Render2D();
    MenuManager::Instance()->Render();
    Cursor::Instance()->Render();
    if (errorState != nullptr)
        errorState->Render2D();
    // Comes last to cover even the cursor and the error state. As a frame is open, Refresh adds
    // the menu to it instead of presenting one of its own.
    if (fadeTimer <= fadeLength)
        LoadingScreen::Instance()->Refresh(false);
    SpriteManager::Instance()->End();
    GraphicsManager::Instance()->EndFrame();
    return true;
}

bool MainProgram::Present()
{
    if (currentState == nullptr)
        return false;
    GraphicsManager::Instance()->Present();
    return true;
}

OverlayState* MainProgram::PushOverlay(const String& name, const StateParameters& parameters)
{
    Debug::Print("Push Overlay GameState: %s\n", name.CStr());
    GameState* created = GameStateFactory::Instance()->Create(name, true);
    // The cast gives null both for an unknown name and for a state that is no overlay, so one test
    // covers both; deleting a null pointer does nothing.
    OverlayState* overlay = dynamic_cast<OverlayState*>(created);
    if (overlay == nullptr) {
        delete created;
        Debug::ShowMessageBox("MainProgram::SetGame Unknown Overlay GameState <%s>", name.CStr());
        Exit();
        return nullptr;
    }
    Debug::Print("Init Overlay GameState: %s (%p)\n", name.CStr(), static_cast<void*>(overlay));
    // Listed before Init, so code that Init calls can find the overlay by name. The list owns it,
    // and the returned pointer is valid only until the overlay is removed.
    overlays.push_back(overlay);
    overlay->SetParameters(parameters);
    overlay->Init();
    return overlay;
}

GameState* MainProgram::SetErrorState(const String& name, const StateParameters& parameters)
{
    // An empty name is the way to take the error state away.
    if (name.Length() == 0) {
        Debug::Print("MainProgram::SetErrorState: Removing error state.\n");
        EndState(errorState);
        return nullptr;
    }
    Debug::Print("MainProgram::SetErrorState: %s\n", name.CStr());
    GameState* state = GameStateFactory::Instance()->Create(name, true);
    if (state == nullptr) {
        Debug::ShowMessageBox("MainProgram::SetErrorState Unknown Error GameState <%s>", name.CStr());
        Exit();
        return nullptr;
    }
    Debug::Print("Init ErrorState: %s (%p)\n", name.CStr(), static_cast<void*>(state));
    state->SetParameters(parameters);
    state->Init();
    // An error state set over another ends the old one rather than losing it.
    EndState(errorState);
    errorState = state;
    return state;
}

OverlayState* MainProgram::FindOverlay(const char* name) const
{
    // Searches from the bottom up, so of two overlays with the same name the one pushed first is
    // found.
    for (OverlayState* overlay : overlays) {
        if (String(overlay->GetName()).Compare(name) == 0)
            return overlay;
    }
    return nullptr;
}

void MainProgram::RemoveOverlay(const char* name)
{
    if (OverlayState* overlay = FindOverlay(name))
        RemoveOverlay(overlay);
}

void MainProgram::RemoveOverlay(OverlayState* overlay)
{
    // The pointer is only compared here, so one that is no longer in the list is ignored.
    const auto found = std::find(overlays.begin(), overlays.end(), overlay);
    if (found == overlays.end())
        return;
    // Taken out before its Exit runs, so a call from there to remove it again finds nothing.
    overlays.erase(found);
    // EndState needs a reference to a GameState pointer, to which an OverlayState pointer cannot
    // bind.
    GameState* state = overlay;
    EndState(state);
}

bool MainProgram::IsStateInitialized() const
{
    return currentState != nullptr && currentState->IsInitialized();
}

int MainProgram::SendCommand(const char* command, void* object, int argument)
{
    // Commands reach only the current state, not the overlays, and give 0 until it is initialised.
    return IsStateInitialized() ? currentState->SystemMessage(command, object, argument) : 0;
}

intptr_t MainProgram::OnMessage(int messageId, void* parameter)
{
    for (OverlayState* overlay : overlays)
        overlay->OnMessage(messageId, parameter);
    if (currentState != nullptr)
        currentState->OnMessage(messageId, parameter);
    // The receivers' own answers are dropped.
    return MessageAnswer::NotHandled;
}

void MainProgram::NotifyPauseMenu(bool shown)
{
    // Only states derived from BaseState have this hook; the cast gives null for others and when
    // there is no state.
    if (auto* state = dynamic_cast<BaseState*>(currentState))
        state->OnPauseMenu(shown);
}

bool MainProgram::GetControllerFlag(int port) const
{
    return port >= 0 && port < 2 && controllerFlags[port];
}

void MainProgram::SetControllerFlag(int port, bool flag)
{
    // Ports other than 0 and 1 are ignored, and an unchanged flag returns early, so the game hears
    // only of real changes.
    if (port < 0 || port >= 2 || controllerFlags[port] == flag)
        return;
    controllerFlags[port] = flag;
    if (callbacks != nullptr)
        callbacks->OnControllerStatusChanged();
}

void MainProgram::SetScreenSize(int width, int height)
{
    GraphicsManager::Instance()->SetScreenSize(width, height);
}

bool MainProgram::Exit()
{
    pendingName = "";
    // States go first, then the game's hook, and only then the managers, so that both can still
    // use the engine while they clean up.
    DeleteStates();
    if (callbacks != nullptr)
        callbacks->OnExit();
    StopManagers();
    // Done before StopSound, as the "misc" cast refers to the sound engine.
    RemoveEngineCasts();
    StopLoadingScreen();
    Anim::Sinew::Instance()->Shutdown();
    StopSound();
    FileSystem::Instance()->Shutdown();
    // From here on Update and Render return at once.
    exited = true;
    return true;
}

void MainProgram::DeleteStates()
{
    // Ends the states from the top of the picture down to the current one.
    EndState(errorState);
    RemoveAllOverlays();
    EndState(currentState);
}

void MainProgram::RemoveAllOverlays()
{
    // The list is detached first: an overlay's Exit may push or remove
    // overlays, which must not touch the list being emptied.
    std::vector<OverlayState*> leaving;
    leaving.swap(overlays);
    overlaysClosing = true;
    while (!leaving.empty()) {
        // Taken from the back, so the newest overlay ends first.
        GameState* state = leaving.back();
        leaving.pop_back();
        EndState(state);
    }
    overlaysClosing = false;
}

void MainProgram::StopManagers()
{
    Cursor::Instance()->Exit();
    MessageServer::Instance()->Shutdown();
    MenuManager::Instance()->Exit();
    // The text display draws through the sprite manager, so it is shut down before it.
    StopText();
    SpriteManager::Instance()->Exit();
}

void MainProgram::RemoveEngineCasts()
{
    CastManager::Instance()->RemoveCasts(CastManager::WholeRun);
    CastManager::Instance()->DeleteAllCasts();
}

void MainProgram::StopLoadingScreen()
{
    // Only the menu is deleted here; the loading screen object itself stays.
    LoadingScreen::Instance()->DeleteMenu();
}

void MainProgram::StopSound()
{
    MusicPlayer::Instance()->Shutdown();
    SoundEngine::Instance()->Shutdown();
    SampleManager::Instance()->Shutdown();
}
