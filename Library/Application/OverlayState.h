// The base of states pushed over another state: menus, message boxes, maps.
//
// Only the top overlay is updated; an overlay that answers IsActive false
// is removed by the main program. Leaving an overlay resets the input
// mappers, so a gesture begun in it does not carry over.
#pragma once

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/GameState.h"

class OverlayState : public GameState
{
public:
    intptr_t OnMessage(int messageId, void* parameter) override { return MessageAnswer::NotHandled; }
    void SetParameters(const StateParameters& parameters) override { }
    bool Init() override;
    bool Exit() override;
    // False when it pushed the pause menu.
    bool Update(float dt) override;
    bool Render() override { return true; }
    int SystemMessage(const char* command, void* object, int argument) override { return 0; }
    virtual bool IsActive() { return true; }

    void SetPauseAllowed(bool allowed) { pauseAllowed = allowed; }
    bool IsPauseAllowed() const { return pauseAllowed; }
    int GetFramesPerSecond() const { return frameRate.GetFramesPerSecond(); }
    // The frame count of Update on its own.
    void CountFrame(float dt) { frameRate.Step(dt); }

private:
    FrameRateCounter frameRate;
    bool pauseAllowed = true;
};
