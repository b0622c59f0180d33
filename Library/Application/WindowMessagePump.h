// Handles the render window's waiting events one at a time outside the
// frame loop, so that the window stays alive while a state loads. The
// application implements it; the loading screen calls it.
#pragma once

class WindowMessagePump
{
public:
    virtual ~WindowMessagePump() = default;

    // Handles one waiting event; false when none waited.
    virtual bool HandleOneMessage() = 0;
};
