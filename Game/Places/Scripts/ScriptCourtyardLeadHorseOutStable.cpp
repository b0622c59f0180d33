/*
 * Sets the avatar and the horse walking before waiting for either, so both move at once, and
 * unlocks the avatar only after both have arrived.
 */
#include "Game/Places/Scripts/ScriptCourtyardLeadHorseOutStable.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardLeadHorseOutStable> registerScriptCourtyardLeadHorseOutStable(
    "ScriptCourtyardLeadHorseOutStable");

}

void ScriptCourtyardLeadHorseOutStable::Body()
{
    LeadThroughStableDoor(true);
}

void ScriptCourtyardLeadHorseOutStable::LeadThroughStableDoor(bool closeDoor)
{
    LockAvatar(true);
    MoveTo("avatar", GetParameters().positions["target"], 1.0f);
    LeadHorseAlongWayPoints(true);
    WaitUntilStopped("avatar");
    WaitHorsePathDone();
    // Comes after the wait for the path, so the door cannot shut on the horse.
    if (closeDoor)
        CloseStableDoor();
    ResumeAvatarWalking();
    LockAvatar(false);
    End();
}
