/*
 * Runs the inherited TakeOut with true, which adds the saddling step before the horse is taken.
 */
#include "Game/Places/Scripts/ScriptCourtyardSaddleAndTakeHorseOut.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardSaddleAndTakeHorseOut> registerScriptCourtyardSaddleAndTakeHorseOut(
    "ScriptCourtyardSaddleAndTakeHorseOut");

}

void ScriptCourtyardSaddleAndTakeHorseOut::Body()
{
    TakeOut(true);
}
