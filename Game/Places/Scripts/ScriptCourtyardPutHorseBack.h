// ScriptCourtyardPutHorseBack: the avatar steps aside while its horse walks
// back into its stall; the stall gate closes once the horse is in, and the
// horse turns to face the front. A stall starts it.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardPutHorseBack : public Script
{
protected:
    void Body() override;
};
