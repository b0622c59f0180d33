// ScriptCourtyardLeadHorseOutStable: the led horse walks out of the stable
// building along its way points while the avatar walks ahead, and the
// stable door ("doorStable") swings shut behind it. Registered for the
// levels that use it; nothing in the yard starts it yet.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardLeadHorseOutStable : public Script
{
protected:
    void Body() override;

    // The walk through the stable door, closing the door at the end or not.
    void LeadThroughStableDoor(bool closeDoor);
};
