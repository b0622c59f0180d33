#include "Game/Places/Scripts/ScriptCourtyardPlayHorseStableEat.h"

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
    TurnHorse(Radians(-30.0f));
    WaitHorseTurned();
    for (const char* idle : StableIdles)
        StopAnimation("horse", idle);
    PlayInterlude("horse", HorseIdleLoop, eatStart, 0.2f, false, 1.0f);
    WaitAnimationDone("horse", eatStart);
    CrossFade("horse", eatStart, eatLoop, 0.0f, true, 1.0f);
    Wait(p.floats["eatTime"]);
    PlayInterlude("horse", eatLoop, eatEnd, 0.2f, false, 1.0f);
    WaitAnimationDone("horse", eatEnd);
    PlayInterlude("horse", eatEnd, HorseIdleLoop, 0.0f, true, 1.0f);
    Wait(1.0f);
    TurnHorse(Radians(0.0f));
    WaitHorseTurned();
    End();
}
