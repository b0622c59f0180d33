/*
 * Keeps the child list and passes resets and finishes down to the children.
 */
#include "Library/World/Actions/ActionCollection.h"

#include <algorithm>

ActionCollection::ActionCollection(const char* name)
    : ActionBase(name, 0)
{
}

void ActionCollection::AddAction(ActionBase* child)
{
    children.push_back(child);
}

void ActionCollection::RemoveAction(ActionBase* child)
{
    const auto found = std::find(children.begin(), children.end(), child);
    if (found != children.end())
        children.erase(found);
}

void ActionCollection::Reset()
{
    ActionBase::Reset();
    for (ActionBase* child : CopyChildren())
        child->Reset();
}

void ActionCollection::OnFinish()
{
    // Finish calls this before firing the collection's own event, so the children's finished
    // events come first.
    for (ActionBase* child : CopyChildren())
        child->Finish();
}
