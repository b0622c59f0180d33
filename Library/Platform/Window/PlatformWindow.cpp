#include "Library/Platform/Window/PlatformWindow.h"

#include "Library/Platform/Input/KeyTranslation.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* NoDisplay
    = "no display (DISPLAY and WAYLAND_DISPLAY are not set; SDL_VIDEODRIVER=offscreen runs without a window)";

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool IsWindowless(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

bool PlatformWindow::IsOffscreen()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && IsWindowless(SDL_GetCurrentVideoDriver());
}

PlatformWindow::~PlatformWindow()
{
    if (window == nullptr)
        return;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlatformWindow::Create(const char* title, int width, int height, bool fullScreen)
{
    // SDL falls back to a driver without a window when no display answers,
    // and a game that nobody can see would run on; that driver only when
    // someone asks for it, as the tests do.
    const bool driverAsked = IsSet("SDL_VIDEODRIVER");
    if (!driverAsked && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        failure = NoDisplay;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("no video: ") + SDL_GetError();
        return false;
    }
    if (!driverAsked && IsWindowless(SDL_GetCurrentVideoDriver())) {
        failure = NoDisplay;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop {};
    if (fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Placed and sized as the desktop as well, so that the window covers
        // the screen also where no window manager makes it full screen.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = y = 0;
        width = desktop.w;
        height = desktop.h;
    } else if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(title, x, y, width, height, flags);
    if (window == nullptr) {
        failure = std::string("the window could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void PlatformWindow::SetTitle(const char* title)
{
    SDL_SetWindowTitle(window, Utf8FromCp1252(title).c_str());
}

void PlatformWindow::Focus()
{
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

void PlatformWindow::GetClientSize(int& width, int& height) const
{
    SDL_GetWindowSizeInPixels(window, &width, &height);
}

void PlatformWindow::SetSize(int width, int height)
{
    if (window != nullptr)
        SDL_SetWindowSize(window, width, height);
}
