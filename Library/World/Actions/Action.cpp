/*
 * Passes each progress value straight on to the event's handlers.
 */
#include "Library/World/Actions/Action.h"

Action::Action(const char* name, float duration, int tag)
    : ActionBase(name, tag)
    , duration(duration)
{
}

void Action::Apply(float value)
{
    progress.Fire(this, value);
}
