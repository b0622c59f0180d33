// PlayGrazing: after 3 to 5 seconds a paddock horse lowers its head, grazes
// for "loopCount" loops, lifts its head and stands idle again. The paddock
// starts it.
#pragma once

#include "Game/Places/Scripts/Script.h"

class PlayGrazing : public Script
{
protected:
    void Body() override;
};
