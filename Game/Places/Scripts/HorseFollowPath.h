// HorseFollowPath: after 3 to 5 seconds a paddock horse walks its path to
// the next random pause point (or the path's end) and stands idle there;
// the next run for the same horse walks on from that point. The paddock
// starts it, with the horse and its path as objects.
#pragma once

#include "Game/Places/Scripts/Script.h"

class HorseFollowPath : public Script
{
protected:
    void Body() override;
};
