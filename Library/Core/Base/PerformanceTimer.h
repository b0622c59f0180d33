// The high-resolution stopwatch of the frame loop and of load-time reports.
//
// Reading does not restart it: successive readings grow from the start, and
// callers subtract their previous reading to get a step.
#pragma once

#include <cstdint>

class PerformanceTimer
{
public:
    PerformanceTimer();

    void Restart();
    // Seconds since the start; remembers the ticks read.
    double GetElapsedSeconds();
    // "PERFORMANCE TIMER: <label>: <seconds> sec" on the console.
    void Print(const char* label) const;

private:
    int64_t start = 0;
    int64_t frequency;
    int64_t elapsed = 0;
};
