// Runs its children side by side: each gets every step, and the group lasts
// as long as its longest child.
#pragma once

#include "Library/World/Actions/ActionCollection.h"

class ActionGroup : public ActionCollection
{
public:
    explicit ActionGroup(const char* name);

    void Update(float dt) override;
    // The longest child's duration; 0 without children.
    float GetDuration() const override;
};
