// SystemTime: the engine's clocks behind one object: the calendar time in
// seconds (which seeds the random numbers) and the high-resolution seconds
// (which time the loading screen). It holds nothing. Singleton.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <cstdint>

class SystemTime : public Singleton<SystemTime>
{
public:
    int64_t GetCalendarTime() const;
    double GetSeconds() const;
};
