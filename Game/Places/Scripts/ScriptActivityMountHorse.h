// ScriptActivityMountHorse: the avatar steps to the horse's side, climbs
// into the saddle with the horse and the tack, and rides. The avatar
// starts it.
#pragma once

#include "Game/Places/Scripts/ScriptActivityHorse.h"

class ScriptActivityMountHorse : public ScriptActivityHorse
{
protected:
    void Body() override;
};
