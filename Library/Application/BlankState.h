// A full-screen state that only clears the frame to a calm green and shows
// the game's title (text 12070 of the language's table) in its middle: the
// start state of a configuration that names none of the game's screens yet,
// and a plain state to switch to. Pausing is off, since there is nothing to
// pause.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/String.h"

class BlankState : public BaseState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Render2D() override;
    const char* GetName() const override { return "BlankState"; }

private:
    String title;
};
