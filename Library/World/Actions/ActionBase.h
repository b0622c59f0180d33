// A timed action: turns the time that passes into progress from 0 to 1 and
// reports it, so that a fade, a slide or a camera move can be written as a
// callback and sequenced. The owner calls Update every frame.
//
// Contract:
// - Idle until the first Update (or Start), which fires started; running
//   until the duration is reached or Finish is called; then finished fires
//   once. A finished action ignores Update and Finish until Reset makes it
//   idle again, and its next Update starts it anew.
// - An action finished early still reports its final progress (1) before
//   finished fires.
// - Event handlers may add or remove actions and handlers while they run.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Event.h"
#include "Library/Core/Base/String.h"

class ActionBase
{
public:
    static constexpr int Idle = 0;
    static constexpr int Running = 1;
    static constexpr int Finished = 2;

    ActionBase(const char* name, int tag);
    virtual ~ActionBase() = default;
    ActionBase(const ActionBase&) = delete;
    ActionBase& operator=(const ActionBase&) = delete;

    virtual void Update(float dt);
    virtual void Reset();
    virtual float GetDuration() const = 0;
    // Reports progress; nothing here.
    virtual void Apply(float progress);
    // What finishing does before finished fires; nothing here.
    virtual void OnFinish();

    void Start();
    void Finish();
    bool IsRunning() const { return state == Running; }
    bool IsFinished() const { return state == Finished; }

    Event<ActionBase*>& GetStartedEvent() { return started; }
    Event<ActionBase*>& GetFinishedEvent() { return finished; }
    const String& GetName() const { return name; }
    int GetTag() const { return tag; }
    float GetElapsed() const { return elapsed; }

protected:
    // Counts the step, starting the action first when it is not running;
    // false when it is finished and the step is ignored.
    bool Advance(float dt);

private:
    float elapsed = 0.0f;
    Event<ActionBase*> started;
    Event<ActionBase*> finished;
    String name;
    int state = Idle;
    int tag;
};
