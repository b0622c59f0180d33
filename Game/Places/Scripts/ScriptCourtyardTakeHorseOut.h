// ScriptCourtyardTakeHorseOut: the horse walks out of its stall along its
// way points, the stall gate closes behind it, and the avatar takes it by
// the reins. A stall starts it.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardTakeHorseOut : public Script
{
protected:
    void Body() override;

    // The walk out of the stall, saddling the horse before it is taken or
    // not.
    void TakeOut(bool saddle);
};
