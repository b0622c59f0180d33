/*
 * Steps the children in list order, each once the durations before it have elapsed.
 */
#include "Library/World/Actions/ActionChain.h"

ActionChain::ActionChain(const char* name)
    : ActionCollection(name)
{
}

void ActionChain::Update(float dt)
{
    if (!Advance(dt))
        return;
    float start = 0.0f;
    for (ActionBase* child : CopyChildren()) {
        // With durations 2 and 3, the second child waits until the elapsed time reaches 2.
        if (GetElapsed() < start)
            return;
        start += child->GetDuration();
        child->Update(dt);
    }
    if (GetElapsed() >= start)
        Finish();
}

float ActionChain::GetDuration() const
{
    float total = 0.0f;
    for (const ActionBase* child : GetChildren())
        total += child->GetDuration();
    return total;
}
