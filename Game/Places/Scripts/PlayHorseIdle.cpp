/*
 * Swaps the idle loop for one animation named by the parameters, then restores it.
 */
#include "Game/Places/Scripts/PlayHorseIdle.h"

namespace {

const ScriptFactory::Registrar<PlayHorseIdle> registerPlayHorseIdle("PlayHorseIdle");

}

void PlayHorseIdle::Body()
{
    ScriptParameters& p = GetParameters();
    const char* animation = p.strings["horseAnim"].CStr();
    const String& sound = p.strings["sfxName"];
    Wait(RandomFloatValue(3.0f, 5.0f));
    StopAnimation("horse", HorseIdleLoop);
    PlayAnimation("horse", animation, false, 1.0f);
    // Skipping this call shifts the later step indices, so the sound name must not change while
    // the script runs.
    if (sound.Length() != 0)
        PlaySound(sound.CStr());
    WaitAnimationDone("horse", animation);
    PlayAnimation("horse", HorseIdleLoop, true, 1.0f);
    End();
}
