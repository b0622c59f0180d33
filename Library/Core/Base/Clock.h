// The engine's time sources besides the frame timer.
//
// GetSeconds reads the same high-resolution counter as PerformanceTimer and
// never goes backwards; GetCalendarTime is the wall clock in seconds since
// 1970 (UTC), used once to seed the random generator. The date helpers give
// today's UTC date; GetDate takes all three parts from one reading, so a
// date asked for at midnight never mixes two days.
#pragma once

#include <cstdint>

struct CalendarDate
{
    int day = 0;
    int month = 0; // 1-12
    int year = 0;
};

double GetSeconds();
int64_t GetCalendarTime();

// The UTC date of a calendar time.
CalendarDate DateOf(int64_t calendarTime);
int GetYear();
int GetMonth();
int GetDay();
// Fills date with today's UTC date and returns it.
CalendarDate& GetDate(CalendarDate& date);

// A two-digit packed decimal byte (0x59) as its number (59).
int BcdToInt(int value);
