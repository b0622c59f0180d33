/*
 * Turns counter ticks into seconds by dividing by the counter's frequency, and reads the calendar
 * time.
 */
#include "Library/Core/Clock.h"

#include "Library/Platform/System/Platform.h"

#include <ctime>

double GetSeconds()
{
    return static_cast<double>(Platform::ReadCounter()) / static_cast<double>(Platform::CounterFrequency());
}

int64_t GetCalendarTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}
