// The strap reminder: two pictures on white, each shown twice, before the
// start-up logos. The skip action ends the whole reminder, but not in the
// first 1.7 s of the first picture. Only the configuration's start state
// runs it; nothing switches to it.
#pragma once

#include "Game/FrontEnd/SlideShowState.h"

class StrapReminderState : public SlideShowState
{
public:
    StrapReminderState();

    bool Init() override;
    void OnSlideStart(int index) override;
    const char* GetName() const override { return "StrapReminderState"; }
};
