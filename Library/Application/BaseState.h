// The base of every full-screen game state (the practice yard, the town,
// the menus that fill the screen).
//
// Init sets the state up for its own loading (its audio group, the cursor
// shown); Update counts frames and opens the pause menu on the pause action
// when pausing is allowed, in which case it answers false so the derived
// state can skip its own update; Exit removes every audio group loaded
// since start-up except the first, the game's shared one. Derived states
// call the base operations first.
#pragma once

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/GameState.h"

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
    virtual void OnPauseMenu(bool shown) {}

    void SetPauseAllowed(bool allowed) { pauseAllowed = allowed; }
    bool IsPauseAllowed() const { return pauseAllowed; }
    int GetFramesPerSecond() const { return frameRate.GetFramesPerSecond(); }
    // Pushes the pause menu when pausing is allowed and the player asks for
    // it; true when it did.
    bool CheckPause();

private:
    FrameRateCounter frameRate;
    bool pauseAllowed = true;
};
