// ScriptCourtyardPutHorseIntoPaddock: the avatar leads its horse through
// the yard gate into the paddock, where the paddock takes the horse over.
// The practice yard starts it. The gate closes behind the horse without
// being waited for.
#pragma once

#include "Game/Places/Scripts/ScriptCourtyardTakeHorseFromPaddock.h"

class ScriptCourtyardPutHorseIntoPaddock : public ScriptCourtyardTakeHorseFromPaddock
{
protected:
    void Body() override;
};
