/*
 * Chains the start, loop and end clips of grazing, with a wait after each so that none cuts off
 * the one before; the idle loop stops before the first and resumes after the last.
 */
#include "Game/Places/Scripts/PlayGrazing.h"

namespace {

const ScriptFactory::Registrar<PlayGrazing> registerPlayGrazing("PlayGrazing");

}

void PlayGrazing::Body()
{
    Wait(RandomFloatValue(3.0f, 5.0f));
    StopAnimation("horse", HorseIdleLoop);
    PlayAnimation("horse", "GenericHorse_grazing_start", false, 1.0f);
    WaitAnimationDone("horse", "GenericHorse_grazing_start");
    PlayAnimationTimes("horse", "GenericHorse_grazing_loop", GetParameters().ints["loopCount"]);
    WaitAnimationDone("horse", "GenericHorse_grazing_loop");
    PlayAnimation("horse", "GenericHorse_grazing_end", false, 1.0f);
    WaitAnimationDone("horse", "GenericHorse_grazing_end");
    PlayAnimation("horse", HorseIdleLoop, true, 1.0f);
    End();
}
