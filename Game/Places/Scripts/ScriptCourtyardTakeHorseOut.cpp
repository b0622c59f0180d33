/*
 * Sets the avatar and then the horse walking, and closes the gate once the horse is through; the
 * saddle flag adds one step before the horse is taken.
 */
#include "Game/Places/Scripts/ScriptCourtyardTakeHorseOut.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardTakeHorseOut> registerScriptCourtyardTakeHorseOut(
    "ScriptCourtyardTakeHorseOut");

}

void ScriptCourtyardTakeHorseOut::Body()
{
    TakeOut(false);
}

void ScriptCourtyardTakeHorseOut::TakeOut(bool saddle)
{
    ScriptParameters& p = GetParameters();
    LockAvatar(true);
    MoveTo("avatar", p.positions["target"], AvatarSpeed());
    RestartCarriedItemLoops(AvatarSpeed());
    LeadHorseAlongWayPoints(true);
    // Doubles as the wait for the horse, since it holds until the path is done.
    CloseStallGate();
    WaitUntilStopped("avatar");
    if (saddle)
        SaddleHorse(p.ints["horseId"]);
    TakeHorse(p.ints["horseId"]);
    ResumeAvatarWalking();
    LockAvatar(false);
    End();
}
