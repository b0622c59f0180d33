// ScriptCourtyardPlayHorseStableIdle: after 3 to 5 seconds a horse standing
// in its stall plays one idle animation, with a sound at its place when
// "sfxName" names one. A stall starts it.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardPlayHorseStableIdle : public Script
{
protected:
    void Body() override;
};
