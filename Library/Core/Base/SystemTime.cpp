/*
 * Forwards to the global clock functions; without the leading :: each method would call itself.
 */
#include "Library/Core/Base/SystemTime.h"

#include "Library/Core/Base/Clock.h"

int64_t SystemTime::GetCalendarTime() const
{
    return ::GetCalendarTime();
}

double SystemTime::GetSeconds() const
{
    return ::GetSeconds();
}
