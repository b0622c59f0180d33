// PlayHorseIdle: after 3 to 5 seconds a paddock horse plays one idle
// animation, with a sound when "sfxName" names one, and stands idle again.
// The paddock starts it.
#pragma once

#include "Game/Places/Scripts/Script.h"

class PlayHorseIdle : public Script
{
protected:
    void Body() override;
};
