/*
 * Moves an action through idle, running and finished: Update counts time through Advance, applies
 * the progress and calls Finish once the duration is reached.
 */
#include "Library/World/Actions/ActionBase.h"

#include "Library/Core/Math/MathHelpers.h"

ActionBase::ActionBase(const char* name, int tag)
    : name(name)
    , tag(tag)
{
}

void ActionBase::Reset()
{
    state = Idle;
    elapsed = 0.0f;
}

void ActionBase::Apply(float) { }

void ActionBase::OnFinish() { }

void ActionBase::Start()
{
    Reset();
    state = Running;
    started.Fire(this);
}

bool ActionBase::Advance(float dt)
{
    if (state == Finished)
        return false;
    if (state != Running)
        Start();
    elapsed += dt;
    return true;
}

void ActionBase::Update(float dt)
{
    if (!Advance(dt))
        return;
    const float duration = GetDuration();
    // A duration of 0 counts as complete, which also avoids dividing by zero.
    Apply(duration > 0.0f ? Clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f);
    if (duration <= elapsed)
        Finish();
}

void ActionBase::Finish()
{
    if (state == Finished)
        return;
    // Only an early finish needs this; otherwise Update has just applied 1.
    if (GetDuration() > elapsed)
        Apply(1.0f);
    OnFinish();
    state = Finished;
    finished.Fire(this);
}
