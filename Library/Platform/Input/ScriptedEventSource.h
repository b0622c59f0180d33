// An event source that plays a script, for tests: no window, no SDL.
//
// Each event waits for a number of idle checks (HasEvent answering false)
// before it is due, so a test can say "three frames, then the close event".
// The held side keys and the relative motion are set by the test directly.
#pragma once

#include "Library/Platform/Input/InputEventSource.h"

#include <deque>
#include <set>

class ScriptedEventSource : public InputEventSource
{
public:
    // Queues event behind the ones already queued; it becomes due after
    // idleChecksBefore idle checks once those before it have been taken.
    void Push(const InputEvent& event, int idleChecksBefore = 0);
    void SetSideKeyHeld(int virtualKey, bool held);
    void AddRelativeMotion(int dx, int dy);
    bool IsEmpty() const { return script.empty(); }

    bool HasEvent() override;
    bool Poll(InputEvent& event) override;
    bool IsSideKeyHeld(int virtualKey) const override;
    void TakeRelativeMotion(int& dx, int& dy) override;

private:
    struct Entry
    {
        InputEvent event;
        int idleChecksBefore;
    };

    std::deque<Entry> script;
    std::set<int> heldSideKeys;
    int motionX = 0;
    int motionY = 0;
};
