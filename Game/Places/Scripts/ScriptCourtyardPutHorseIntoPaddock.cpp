#include "Game/Places/Scripts/ScriptCourtyardPutHorseIntoPaddock.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardPutHorseIntoPaddock> registerScriptCourtyardPutHorseIntoPaddock(
    "ScriptCourtyardPutHorseIntoPaddock");

}

void ScriptCourtyardPutHorseIntoPaddock::Body()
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
    LeadHorseAlongWayPoints(true);
    Wait(0.5f);
    AdvanceHorseGait();
    Wait(0.5f);
    AdvanceHorseGait();
    WaitHorsePathDone();
    PutHorseInPaddock(p.ints["horseId"]);
    CloseYardGate();
    SetPaddockZoomFlag(false);
    LockAvatar(false);
    End();
}
