// ScriptCourtyardTakeHorseFromPaddock: the avatar fetches a horse out of
// the paddock through the yard gate and takes it by the reins, saddling it
// first when it holds a saddle ("holdSaddle" 1). The practice yard starts
// it. The player's control and the close paddock view are held from the
// first step to the last.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardTakeHorseFromPaddock : public Script
{
protected:
    void Body() override;

    // Through the opened yard gate to the avatar's place by the paddock,
    // the horse standing still.
    void MeetHorseAtYardGate();
    // The gate closes behind them and the player takes over again.
    void LeaveYardGate();
};
