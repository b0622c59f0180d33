/*
 * Brings the avatar out of the way first, then leads the horse along its way points and turns it
 * to heading 0 before the avatar is unlocked.
 */
#include "Game/Places/Scripts/ScriptCourtyardPutHorseBack.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardPutHorseBack> registerScriptCourtyardPutHorseBack(
    "ScriptCourtyardPutHorseBack");

}

void ScriptCourtyardPutHorseBack::Body()
{
    ScriptParameters& p = GetParameters();
    LockAvatar(true);
    ResetHorsePose();
    MoveTo("avatar", p.positions["target"], AvatarSpeed());
    RestartCarriedItemLoops(AvatarSpeed());
    WaitUntilStopped("avatar");
    SetOrientation("avatar", p.orientations["target_orientation"]);
    LeadHorseAlongWayPoints(true);
    // This step itself holds until the horse's path has ended, so the wait after it passes at
    // once.
    CloseStallGate();
    WaitHorsePathDone();
    TurnHorse(Radians(0.0f));
    WaitHorseTurned();
    WaitUntilStopped("avatar");
    ResumeAvatarWalking();
    UpdateCarriedItemAnimations();
    LockAvatar(false);
    End();
}
