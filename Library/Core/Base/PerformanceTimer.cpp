/*
 * Turns differences of the platform's tick counter into seconds, dividing by the frequency read
 * once at construction.
 */
#include "Library/Core/Base/PerformanceTimer.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"

PerformanceTimer::PerformanceTimer()
    : frequency(Platform::CounterFrequency())
{
    Restart();
}

void PerformanceTimer::Restart()
{
    start = Platform::ReadCounter();
}

double PerformanceTimer::GetElapsedSeconds()
{
    elapsed = Platform::ReadCounter() - start;
    return static_cast<double>(elapsed) / static_cast<double>(frequency);
}

// Takes its own reading and leaves elapsed as it was, so it can be const.
void PerformanceTimer::Print(const char* label) const
{
    const double seconds = static_cast<double>(Platform::ReadCounter() - start) / static_cast<double>(frequency);
    Debug::Print("PERFORMANCE TIMER: %s: %f sec\n", label, seconds);
}
