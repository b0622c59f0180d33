/*
 * Wraps the platform counter and the C library's clock, and turns calendar seconds into UTC dates
 * through one function, DateOf.
 */
#include "Library/Core/Base/Clock.h"

#include "Library/Platform/System/Platform.h"

#include <chrono>
#include <ctime>

double GetSeconds()
{
    return static_cast<double>(Platform::ReadCounter()) / static_cast<double>(Platform::CounterFrequency());
}

int64_t GetCalendarTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

CalendarDate DateOf(int64_t calendarTime)
{
    using namespace std::chrono;
    // Floor, not truncation, keeps times before 1970 on the right day: -1 gives 31 December 1969.
    const year_month_day ymd { floor<days>(sys_seconds { seconds { calendarTime } }) };
    return { static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(ymd.year()) };
}

int GetYear()
{
    return DateOf(GetCalendarTime()).year;
}

int GetMonth()
{
    return DateOf(GetCalendarTime()).month;
}

int GetDay()
{
    return DateOf(GetCalendarTime()).day;
}

CalendarDate& GetDate(CalendarDate& date)
{
    date = DateOf(GetCalendarTime());
    return date;
}

int BcdToInt(int value)
{
    // Bits above the low eight are ignored, so 0x159 also gives 59.
    return (value & 0xF) + ((value >> 4) & 0xF) * 10;
}
