/*
 * Plays the tip in three parts through PlayTip, with the trough filled and the pour sounded
 * between the first and the second. One speed, read from the world, drives the walk and all three
 * parts, so avatar and bucket keep the same pace.
 */
#include "Game/Places/Scripts/ScriptCourtyardUseFoodAndWater.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardUseFoodAndWater> registerScriptCourtyardUseFoodAndWater(
    "ScriptCourtyardUseFoodAndWater");

}

void ScriptCourtyardUseFoodAndWater::Body()
{
    ScriptParameters& p = GetParameters();
    const float speed = AvatarSpeed();
    LockAvatar(true);
    MoveTo("avatar", p.positions["target"], speed);
    WaitUntilStopped("avatar");
    SetOrientation("avatar", p.orientations["target_orientation"]);
    StopAllAnimations("avatar");
    PlayTip(p.strings["avatarAnimStart"].CStr(), p.strings["bucketAnimStart"].CStr(), speed);
    FillTrough(p.GetObject<Stall>("stall"), p.ints["itemId"]);
    PlaySound("bucket_pour");
    PlayTip(p.strings["avatarAnimLoop"].CStr(), p.strings["bucketAnimLoop"].CStr(), speed);
    // PlayTip starts its clips without looping, so this pause is what stretches the pour by two
    // seconds.
    Wait(2.0f);
    PlayTip(p.strings["avatarAnimEnd"].CStr(), p.strings["bucketAnimEnd"].CStr(), speed);
    EndBucketTip();
    ResumeAvatarWalking();
    UpdateCarriedItemAnimations();
    LockAvatar(false);
    End();
}

void ScriptCourtyardUseFoodAndWater::PlayTip(const char* avatarAnimation, const char* bucketAnimation, float speed)
{
    // Both starts come before either end is checked, and the shared speed keeps the two in step.
    PlayAnimation("avatar", avatarAnimation, false, speed);
    PlayObjectAnimation("bucket", bucketAnimation, false, speed);
    WaitAnimationDone("avatar", avatarAnimation);
    WaitObjectAnimationDone("bucket", bucketAnimation);
}
