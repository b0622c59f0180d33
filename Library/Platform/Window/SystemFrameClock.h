// The frame loop's clock on the real system: the high-resolution counter
// and a sleep of the calling thread.
#pragma once

#include "Library/Application/FrameClock.h"
#include "Library/Core/PerformanceTimer.h"

class SystemFrameClock : public FrameClock
{
public:
    double Now() override { return timer.GetElapsedSeconds(); }
    void Restart() override { timer.Restart(); }
    void Sleep(int milliseconds) override;

private:
    PerformanceTimer timer;
};
