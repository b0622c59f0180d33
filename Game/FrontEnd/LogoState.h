// The start-up logos: three pictures on black, then the main menu. The
// skip action ends only the logo on screen; the next one follows.
#pragma once

#include "Game/FrontEnd/SlideShowState.h"

class LogoState : public SlideShowState
{
public:
    LogoState();

    bool Init() override;
    bool Exit() override;
    const char* GetName() const override { return "LogoState"; }
};
