/*
 * Runs as a chain of steps in which the idle loop stops only after the random wait and returns
 * once the walk ends or pauses.
 */
#include "Game/Places/Scripts/HorseFollowPath.h"
#include "Game/Horses/Horse.h"

namespace {

const ScriptFactory::Registrar<HorseFollowPath> registerHorseFollowPath("HorseFollowPath");

}

void HorseFollowPath::Body()
{
    GameModel* horse = GetParameters().GetObject<Horse>("horse");
    Wait(RandomFloatValue(3.0f, 5.0f));
    StopModelAnimation(horse, HorseIdleLoop);
    FollowPath(true);
    WaitHorsePathDoneOrPaused();
    PlayModelAnimation(horse, HorseIdleLoop, true, 1.0f);
    End();
}
