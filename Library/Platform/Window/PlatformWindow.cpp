#include "Library/Platform/Window/PlatformWindow.h"

#include "Library/Platform/Input/KeyTranslation.h"

#include <SDL.h>

PlatformWindow::~PlatformWindow()
{
    if (window == nullptr)
        return;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlatformWindow::Create(const char* title, int width, int height, bool fullScreen)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("no video: ") + SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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
