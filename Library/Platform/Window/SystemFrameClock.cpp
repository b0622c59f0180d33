#include "Library/Platform/Window/SystemFrameClock.h"

#include <SDL.h>

void SystemFrameClock::Sleep(int milliseconds)
{
    SDL_Delay(static_cast<Uint32>(milliseconds));
}
