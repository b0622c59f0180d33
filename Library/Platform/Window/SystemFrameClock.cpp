/*
 * Gives the seconds since construction or the last Restart; the integer counter values are
 * subtracted before the conversion to double, which keeps the small difference exact.
 */
#include "Library/Platform/Window/SystemFrameClock.h"

#include "Library/Platform/System/Platform.h"

#include <SDL.h>

SystemFrameClock::SystemFrameClock()
{
    Restart();
}

double SystemFrameClock::Now()
{
    return static_cast<double>(Platform::ReadCounter() - start) / static_cast<double>(Platform::CounterFrequency());
}

void SystemFrameClock::Restart()
{
    start = Platform::ReadCounter();
}

void SystemFrameClock::Sleep(int milliseconds)
{
    SDL_Delay(static_cast<Uint32>(milliseconds));
}
