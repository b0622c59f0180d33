/*
 * Plays the shared joint animation before any walking, then moves the avatar to "target"; the
 * avatar stays locked until it has stopped there and resumed walking.
 */
#include "Game/Places/Scripts/ScriptActivityDismountHorse.h"

namespace {

const ScriptFactory::Registrar<ScriptActivityDismountHorse> registerScriptActivityDismountHorse(
    "ScriptActivityDismountHorse");

}

void ScriptActivityDismountHorse::Body()
{
    ScriptParameters& p = GetParameters();
    LockAvatar(true);
    PlaySound("saddleRiderGetOff");
    StopAllAnimations("avatar");
    PlayJointAnimation();
    MoveTo("avatar", p.positions["target"], 1.0f);
    WaitUntilStopped("avatar");
    ResumeAvatarWalking();
    LockAvatar(false);
    End();
}
