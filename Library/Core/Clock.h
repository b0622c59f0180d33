// The engine's time sources besides the frame timer.
//
// GetSeconds reads the same high-resolution counter as PerformanceTimer and
// never goes backwards; GetCalendarTime is the wall clock in seconds since
// 1970 (UTC), used once to seed the random generator.
#pragma once

#include <cstdint>

double GetSeconds();
int64_t GetCalendarTime();
