/*
 * Gives each child the same step and finishes once the longest duration has elapsed.
 */
#include "Library/World/Actions/ActionGroup.h"

#include <algorithm>

ActionGroup::ActionGroup(const char* name)
    : ActionCollection(name)
{
}

void ActionGroup::Update(float dt)
{
    if (!Advance(dt))
        return;
    for (ActionBase* child : CopyChildren())
        child->Update(dt);
    // Without children the duration is 0, so the first update finishes the group.
    if (GetDuration() <= GetElapsed())
        Finish();
}

float ActionGroup::GetDuration() const
{
    float longest = 0.0f;
    for (const ActionBase* child : GetChildren())
        longest = std::max(longest, child->GetDuration());
    return longest;
}
