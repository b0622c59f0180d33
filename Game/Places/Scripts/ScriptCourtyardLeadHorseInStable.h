// ScriptCourtyardLeadHorseInStable: the led horse walks into the stable
// building along its way points; the door is left as it is. Registered for
// the levels that use it; nothing in the yard starts it yet.
#pragma once

#include "Game/Places/Scripts/ScriptCourtyardLeadHorseOutStable.h"

class ScriptCourtyardLeadHorseInStable : public ScriptCourtyardLeadHorseOutStable
{
protected:
    void Body() override;
};
