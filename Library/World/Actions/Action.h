// A leaf action of a fixed duration that reports its progress through the
// progress event, with the action and the progress from 0 to 1.
#pragma once

#include "Library/World/Actions/ActionBase.h"

class Action : public ActionBase
{
public:
    Action(const char* name, float duration, int tag);

    float GetDuration() const override { return duration; }
    void Apply(float progress) override;

    Event<ActionBase*, float>& GetProgressEvent() { return progress; }

private:
    Event<ActionBase*, float> progress;
    float duration;
};
