/*
 * Reuses the inherited walk through LeadThroughStableDoor, passing false so that the door step is
 * left out.
 */
#include "Game/Places/Scripts/ScriptCourtyardLeadHorseInStable.h"

namespace {

const ScriptFactory::Registrar<ScriptCourtyardLeadHorseInStable> registerScriptCourtyardLeadHorseInStable(
    "ScriptCourtyardLeadHorseInStable");

}

void ScriptCourtyardLeadHorseInStable::Body()
{
    LeadThroughStableDoor(false);
}
