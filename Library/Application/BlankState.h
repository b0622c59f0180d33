// A full-screen state that only clears the frame to a calm green: the start
// state of a configuration that names none of the game's screens yet, and a
// plain state to switch to. Pausing is off, since there is nothing to pause.
#pragma once

#include "Library/Application/BaseState.h"

class BlankState : public BaseState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Render2D() override { return true; }
    const char* GetName() const override { return "BlankState"; }
};
