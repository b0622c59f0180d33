// Where the render window's events come from: SDL for the game, a script for
// tests. The frame loop peeks (HasEvent) to decide whether to run a frame and
// takes events one at a time (Poll). Besides the events, a source answers
// the two things the input code reads outside them: whether a side-specific
// Shift or Ctrl key is held, and the relative mouse motion gathered while the
// system cursor is hidden.
#pragma once

#include "Library/Platform/Input/InputEvent.h"

class InputEventSource
{
public:
    virtual ~InputEventSource() = default;

    virtual bool HasEvent() = 0;
    // Takes the next event; false when none waits.
    virtual bool Poll(InputEvent& event) = 0;
    // For VirtualKey::LeftShift, RightShift, LeftControl and RightControl.
    virtual bool IsSideKeyHeld(int virtualKey) const = 0;
    // Motion in back-buffer pixels since the last call while the cursor is
    // hidden; zero otherwise.
    virtual void TakeRelativeMotion(int& dx, int& dy) = 0;
};
