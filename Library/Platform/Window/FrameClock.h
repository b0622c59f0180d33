// The time source of the frame loop: seconds since the clock started, and
// sleeping. Tests give a clock that only moves when told to, or when slept.
#pragma once

class FrameClock
{
public:
    virtual ~FrameClock() = default;

    virtual double Now() = 0;
    virtual void Restart() = 0;
    virtual void Sleep(int milliseconds) = 0;
};
