// The base of every full-screen game state (the practice yard, the town,
// the menus that fill the screen).
//
// Init makes the state's casts (one named after the state, one "Hud",
// read later when the state calls LoadCastSettings) and its audio group,
// and shows the cursor. The game registers the objects that every state
// carries in its own cast (its per-state tuning) at start-up; the state's
// cast gets each under its name, from its provider, which may reset it. Update deletes the objects queued for deletion,
// counts frames, opens the pause menu on the pause action when pausing is
// allowed (and then answers false so the derived state can skip its own
// update), and otherwise updates the scene elements. Exit removes the
// state's casts with their objects and every audio group loaded since
// start-up except the first, the game's shared one. Derived states call the
// base operations first.
//
// An object queued for deletion twice before the next update is deleted
// once.
#pragma once

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/GameState.h"

#include <vector>

class Cast;
class Object;

class BaseState : public GameState
{
public:
    int OnMessage(int messageId, void* parameter) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return true; }
    int SystemMessage(const char* command, void* object, int argument) override;
    // Told when the pause menu opens over this state and when it closes.
    virtual void OnPauseMenu(bool shown) { }

    void SetPauseAllowed(bool allowed) { pauseAllowed = allowed; }
    bool IsPauseAllowed() const { return pauseAllowed; }
    int GetFramesPerSecond() const { return frameRate.GetFramesPerSecond(); }
    // Pushes the pause menu when pausing is allowed and the player asks for
    // it; true when it did.
    bool CheckPause();
    void LoadCasts();
    void DeletePendingElements();

    // Hands out the object that goes into each state's own cast; called once
    // per state start.
    using StateObjectProvider = Object* (*)();
    // From a static initialiser of the game; the engine knows nothing of the
    // object but its name.
    static void RegisterStateObject(const char* name, StateObjectProvider provider);

private:
    void QueueForDeletion(Object* object);

    std::vector<Object*> pendingDeletions;
    FrameRateCounter frameRate;
    bool pauseAllowed = true;
};

// Helpers of the states' own Init and Render.
// Prints "CreateCast <name> path=<path>" and makes the cast.
Cast* CreateCast(const char* name, const char* path, int lifetimeKey);
// Reads every cast's settings file.
void LoadCastSettings();
// The text table of the current language read again.
void ReloadText();
bool RenderGameElements();
bool RenderSecondGameElements();
