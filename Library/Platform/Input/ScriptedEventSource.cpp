/*
 * Plays a queue of events in order, where only the front entry's idle count runs down, and keeps
 * side keys and mouse motion outside that queue.
 */
#include "Library/Platform/Input/ScriptedEventSource.h"

void ScriptedEventSource::Push(const InputEvent& event, int idleChecksBefore)
{
    script.push_back({ event, idleChecksBefore });
}

void ScriptedEventSource::SetSideKeyHeld(int virtualKey, bool held)
{
    if (held)
        heldSideKeys.insert(virtualKey);
    else
        heldSideKeys.erase(virtualKey);
}

void ScriptedEventSource::AddRelativeMotion(int dx, int dy)
{
    motionX += dx;
    motionY += dy;
}

bool ScriptedEventSource::HasEvent()
{
    if (script.empty())
        return false;
    // A count of 2 makes two calls answer false and the third true. Poll does not count down, so
    // it takes nothing until HasEvent has.
    if (script.front().idleChecksBefore > 0) {
        --script.front().idleChecksBefore;
        return false;
    }
    return true;
}

bool ScriptedEventSource::Poll(InputEvent& event)
{
    if (script.empty() || script.front().idleChecksBefore > 0)
        return false;
    event = script.front().event;
    script.pop_front();
    return true;
}

bool ScriptedEventSource::IsSideKeyHeld(int virtualKey) const
{
    return heldSideKeys.count(virtualKey) != 0;
}

void ScriptedEventSource::TakeRelativeMotion(int& dx, int& dy)
{
    // Reading clears the sums, so motion is handed out once.
    dx = motionX;
    dy = motionY;
    motionX = motionY = 0;
}
