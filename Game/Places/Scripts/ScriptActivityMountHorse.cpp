/*
 * Lines the avatar up at "target" before the shared joint animation, then calls FinishMount where
 * the other horse activities resume walking, since the avatar is now in the saddle.
 */
#include "Game/Places/Scripts/ScriptActivityMountHorse.h"

namespace {

const ScriptFactory::Registrar<ScriptActivityMountHorse> registerScriptActivityMountHorse("ScriptActivityMountHorse");

}

void ScriptActivityMountHorse::Body()
{
    ScriptParameters& p = GetParameters();
    LockAvatar(true);
    MoveTo("avatar", p.positions["target"], 1.0f);
    WaitUntilStopped("avatar");
    SetOrientation("avatar", p.orientations["target_orientation"]);
    PlaySound("saddleRiderGetOn");
    StopAllAnimations("avatar");
    PlayJointAnimation();
    FinishMount();
    LockAvatar(false);
    End();
}
