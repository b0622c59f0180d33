/*
 * Chains three eating clips, start, loop and end, between two turns of the horse. Each transition
 * names the clip it leaves, so the order of the calls must match the order of the clips.
 */
#include "Game/Places/Scripts/ScriptCourtyardPlayHorseStableEat.h"

#include "Game/Horses/Gait/RidingAnimations.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardPlayHorseStableEat> registerScriptCourtyardPlayHorseStableEat(
    "ScriptCourtyardPlayHorseStableEat");

}

void ScriptCourtyardPlayHorseStableEat::Body()
{
    ScriptParameters& p = GetParameters();
    const char* eatStart = p.strings["horseEatStart"].CStr();
    const char* eatLoop = p.strings["horseEatLoop"].CStr();
    const char* eatEnd = p.strings["horseEatEnd"].CStr();
    Wait(1.0f);
    // Headings are absolute: -30 degrees, about -0.52 radians, here and 0 at the end, which turns
    // the horse back.
    TurnHorse(Radians(-30.0f));
    WaitHorseTurned();
    // The idle variations that may still run when the meal begins.
    for (int idle = 0; idle < RidingAnimations::IdleVariationCount; ++idle)
        StopAnimation("horse", RidingAnimations::GetIdleVariationName(idle).CStr());
    PlayInterlude("horse", HorseIdleLoop, eatStart, 0.2f, false, 1.0f);
    WaitAnimationDone("horse", eatStart);
    CrossFade("horse", eatStart, eatLoop, 0.0f, true, 1.0f);
    // The eating loop has no end of its own, so this wait sets how long the meal lasts.
    Wait(p.floats["eatTime"]);
    PlayInterlude("horse", eatLoop, eatEnd, 0.2f, false, 1.0f);
    WaitAnimationDone("horse", eatEnd);
    PlayInterlude("horse", eatEnd, HorseIdleLoop, 0.0f, true, 1.0f);
    Wait(1.0f);
    TurnHorse(Radians(0.0f));
    WaitHorseTurned();
    End();
}
