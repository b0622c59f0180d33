#include "Library/Platform/Input/PlatformCursor.h"

#include <SDL.h>

namespace PlatformCursor {

void Show(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(show ? SDL_FALSE : SDL_TRUE);
}

} // namespace PlatformCursor
