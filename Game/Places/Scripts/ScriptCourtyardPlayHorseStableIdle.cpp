/*
 * Fades from the idle loop to one clip and back, leaving the horse in the same looping idle it
 * started from.
 */
#include "Game/Places/Scripts/ScriptCourtyardPlayHorseStableIdle.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardPlayHorseStableIdle> registerScriptCourtyardPlayHorseStableIdle(
    "ScriptCourtyardPlayHorseStableIdle");

}

void ScriptCourtyardPlayHorseStableIdle::Body()
{
    ScriptParameters& p = GetParameters();
    const char* animation = p.strings["horseAnim"].CStr();
    const String& sound = p.strings["sfxName"];
    Wait(RandomFloatValue(3.0f, 5.0f));
    CrossFade("horse", HorseIdleLoop, animation, 0.2f, false, 1.0f);
    // Follows the start of the fade directly, so the sound goes with the animation and not after
    // it.
    if (sound.Length() != 0)
        PlaySoundAt(sound.CStr(), p.positions["sfxPos"]);
    WaitAnimationDone("horse", animation);
    CrossFade("horse", animation, HorseIdleLoop, 0.0f, true, 1.0f);
    End();
}
