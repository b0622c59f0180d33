// ScriptActivityDismountHorse: the avatar gets off the horse with the horse
// and the tack, steps aside and leads it again. The avatar starts it.
#pragma once

#include "Game/Places/Scripts/ScriptActivityHorse.h"

class ScriptActivityDismountHorse : public ScriptActivityHorse
{
protected:
    void Body() override;
};
