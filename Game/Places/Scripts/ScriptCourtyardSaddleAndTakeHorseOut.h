// ScriptCourtyardSaddleAndTakeHorseOut: as ScriptCourtyardTakeHorseOut, the
// avatar putting its carried saddle on the horse before taking it. A stall
// starts it.
#pragma once

#include "Game/Places/Scripts/ScriptCourtyardTakeHorseOut.h"

class ScriptCourtyardSaddleAndTakeHorseOut : public ScriptCourtyardTakeHorseOut
{
protected:
    void Body() override;
};
