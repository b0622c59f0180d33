// What chains and groups share: an ordered list of child actions, not
// owned (destroying the list leaves the children alone). Resetting resets
// every child; finishing finishes every child that has not finished. A
// collection has no progress of its own.
#pragma once

#include "Library/World/Actions/ActionBase.h"

#include <vector>

class ActionCollection : public ActionBase
{
public:
    explicit ActionCollection(const char* name);

    void AddAction(ActionBase* child);
    // Removes the first occurrence; nothing when the child is not listed.
    void RemoveAction(ActionBase* child);
    int GetActionCount() const { return int(children.size()); }

    void Reset() override;
    void OnFinish() override;

protected:
    const std::vector<ActionBase*>& GetChildren() const { return children; }
    // A copy of the list, so that callbacks may change the list meanwhile.
    std::vector<ActionBase*> CopyChildren() const { return children; }

private:
    std::vector<ActionBase*> children;
};
