/*
 * Forwards to the global clock functions; without the :: each method would call itself.
 */
#include "Library/Core/SystemTime.h"

#include "Library/Core/Clock.h"

int64_t SystemTime::GetCalendarTime() const
{
    return ::GetCalendarTime();
}

double SystemTime::GetSeconds() const
{
    return ::GetSeconds();
}
