/*
 * Fetches the horse between two helpers that belong together. LeaveYardGate undoes the lock, the
 * zoom flag and the open gate of MeetHorseAtYardGate, so a Body that calls the first must end with
 * the second.
 */
#include "Game/Places/Scripts/ScriptCourtyardTakeHorseFromPaddock.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardTakeHorseFromPaddock> registerScriptCourtyardTakeHorseFromPaddock(
    "ScriptCourtyardTakeHorseFromPaddock");

}

void ScriptCourtyardTakeHorseFromPaddock::Body()
{
    ScriptParameters& p = GetParameters();
    MeetHorseAtYardGate();
    SetRotationY("avatar", Radians(90.0f));
    // Puts the horse on the first point of the route it is about to walk.
    SetHorsePosition(p.positions["wayPoint1"]);
    LeadHorseAlongWayPoints(true);
    Wait(1.5f);
    AdvanceHorseGait();
    WaitHorsePathDone();
    if (p.ints["holdSaddle"] == 1)
        SaddleHorse(p.ints["horseId"]);
    TakeHorse(p.ints["horseId"]);
    ResumeAvatarWalking();
    LeaveYardGate();
}

void ScriptCourtyardTakeHorseFromPaddock::MeetHorseAtYardGate()
{
    LockAvatar(true);
    SetPaddockZoomFlag(true);
    OpenYardGate();
    WaitForYardGate();
    MoveTo("avatar", GetParameters().positions["targetAvatar"], AvatarSpeed());
    // Cancelled while the avatar is still walking, so the horse is no longer on a path when the
    // avatar arrives.
    CancelHorsePath();
    ResetHorsePose();
    WaitUntilStopped("avatar");
}

void ScriptCourtyardTakeHorseFromPaddock::LeaveYardGate()
{
    CloseYardGate();
    SetPaddockZoomFlag(false);
    LockAvatar(false);
    End();
}
