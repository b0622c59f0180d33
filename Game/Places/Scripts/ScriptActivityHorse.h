// ScriptActivityHorse: the avatar walks to its place beside the horse and
// plays a joint animation with the horse and the tack (stroking it, giving
// it an apple), then walks back to where it stood. The avatar starts it.
// Mounting and dismounting play their joint animation the same way.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptActivityHorse : public Script
{
protected:
    void Body() override;

    // Avatar, horse and tack play their animations of the activity together;
    // the steps after wait for all three.
    void PlayJointAnimation();
};
