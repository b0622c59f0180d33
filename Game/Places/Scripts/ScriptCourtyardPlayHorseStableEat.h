// ScriptCourtyardPlayHorseStableEat: the horse in its stall turns to the
// trough, drops its head to eat for "eatTime" seconds, lifts it and turns
// back. A stall starts it when feeding begins.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardPlayHorseStableEat : public Script
{
protected:
    void Body() override;
};
