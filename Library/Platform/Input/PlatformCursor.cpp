/*
 * Keeps a count of shows and hides and passes the outcome to SDL only while its video subsystem
 * runs.
 */
#include "Library/Platform/Input/PlatformCursor.h"

#include <SDL.h>

namespace PlatformCursor {

namespace {

int displayCount = 0;

bool HasVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

void Show(bool show)
{
    // After two hides, one show still leaves -1, hidden.
    displayCount += show ? 1 : -1;
    if (HasVideo())
        SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

void HoldPointer(bool hold)
{
    if (HasVideo())
        SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
}

} // namespace PlatformCursor
