/*
 * Borrows the gate steps of its base class and advances the horse's gait twice on the way, about
 * half a second and one second after the walk starts.
 */
#include "Game/Places/Scripts/ScriptCourtyardPutHorseIntoPaddock.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardPutHorseIntoPaddock> registerScriptCourtyardPutHorseIntoPaddock(
    "ScriptCourtyardPutHorseIntoPaddock");

}

void ScriptCourtyardPutHorseIntoPaddock::Body()
{
    MeetHorseAtYardGate();
    LeadHorseAlongWayPoints(true);
    Wait(0.5f);
    AdvanceHorseGait();
    Wait(0.5f);
    AdvanceHorseGait();
    WaitHorsePathDone();
    PutHorseInPaddock(GetParameters().ints["horseId"]);
    LeaveYardGate();
}
