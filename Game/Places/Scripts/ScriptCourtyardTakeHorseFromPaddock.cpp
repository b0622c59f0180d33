#include "Game/Places/Scripts/ScriptCourtyardTakeHorseFromPaddock.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardTakeHorseFromPaddock> registerScriptCourtyardTakeHorseFromPaddock(
    "ScriptCourtyardTakeHorseFromPaddock");

}

void ScriptCourtyardTakeHorseFromPaddock::Body()
{
    ScriptParameters& p = GetParameters();
    LockAvatar(true);
    SetPaddockZoomFlag(true);
    OpenYardGate();
    WaitForYardGate();
    MoveTo("avatar", p.positions["targetAvatar"], AvatarSpeed());
    CancelHorsePath();
    ResetHorsePose();
    WaitUntilStopped("avatar");
    SetRotationY("avatar", Radians(90.0f));
    SetHorsePosition(p.positions["wayPoint1"]);
    LeadHorseAlongWayPoints(true);
    Wait(1.5f);
    AdvanceHorseGait();
    WaitHorsePathDone();
    if (p.ints["holdSaddle"] == 1)
        SaddleHorse(p.ints["horseId"]);
    TakeHorse(p.ints["horseId"]);
    ResumeAvatarWalking();
    CloseYardGate();
    SetPaddockZoomFlag(false);
    LockAvatar(false);
    End();
}
