// Runs its children one after another: a child starts once the durations of
// those before it have passed, and the chain lasts as long as all of them.
// A child that starts in the middle of a frame gets that frame's whole step,
// the part before its start as a head start.
#pragma once

#include "Library/World/Actions/ActionCollection.h"

class ActionChain : public ActionCollection
{
public:
    explicit ActionChain(const char* name);

    void Update(float dt) override;
    // The sum of the children's durations.
    float GetDuration() const override;
};
