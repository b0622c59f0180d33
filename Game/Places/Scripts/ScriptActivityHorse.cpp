/*
 * Runs a walk, a joint animation and a walk back as one row of steps between locking and unlocking
 * the avatar. PlayJointAnimation is the part that subclasses reuse inside their own Body.
 */
#include "Game/Places/Scripts/ScriptActivityHorse.h"

namespace {

const ScriptFactory::Registrar<ScriptActivityHorse> registerScriptActivityHorse("ScriptActivityHorse");

}

void ScriptActivityHorse::Body()
{
    ScriptParameters& p = GetParameters();
    const String& sound = p.strings["sfxName"];
    LockAvatar(true);
    MoveTo("avatar", p.positions["target"], 1.0f);
    WaitUntilStopped("avatar");
    SetOrientation("avatar", p.orientations["target_orientation"]);
    // An empty name leaves this step out altogether, so the text must not change while the script
    // runs.
    if (sound.Length() != 0)
        PlaySound(sound.CStr());
    StopAllAnimations("avatar");
    PlayJointAnimation();
    MoveTo("avatar", p.positions["initial"], 1.0f);
    WaitUntilStopped("avatar");
    ResumeAvatarWalking();
    LockAvatar(false);
    End();
}

void ScriptActivityHorse::PlayJointAnimation()
{
    ScriptParameters& p = GetParameters();
    const char* avatarAnimation = p.strings["avatarAnim"].CStr();
    const char* horseAnimation = p.strings["horseAnim"].CStr();
    const char* tackAnimation = p.strings["tackAnim"].CStr();
    // All three are started before any is checked for its end, and none loops, so each can reach
    // one.
    PlayAnimation("avatar", avatarAnimation, false, 1.0f);
    PlayAnimation("horse", horseAnimation, false, 1.0f);
    PlayObjectAnimation("tack", tackAnimation, false, 1.0f);
    WaitAnimationDone("avatar", avatarAnimation);
    WaitAnimationDone("horse", horseAnimation);
    WaitObjectAnimationDone("tack", tackAnimation);
}
