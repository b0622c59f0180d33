// The frame loop's clock on the real system: the monotonic high-resolution
// counter and a sleep of the calling thread.
#pragma once

#include "Library/Platform/Window/FrameClock.h"

#include <cstdint>

class SystemFrameClock : public FrameClock
{
public:
    SystemFrameClock();

    double Now() override;
    void Restart() override;
    void Sleep(int milliseconds) override;

private:
    int64_t start = 0;
};
