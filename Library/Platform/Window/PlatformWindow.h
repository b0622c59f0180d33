// The one window of the game, over SDL: the render window.
//
// Game mode opens a desktop full-screen window, tool mode a plain window of
// the configured size; both are OpenGL-capable and high-DPI aware, so the
// back buffer may have more pixels than the window has coordinates. Text
// input is on, so typed characters arrive as events. Destroying the window
// stops SDL's video. A failure is kept as text for the caller to report:
// this layer never logs.
#pragma once

#include <string>

struct SDL_Window;

class PlatformWindow
{
public:
    PlatformWindow() = default;
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // False when there is no display or no window; GetFailure then says why.
    bool Create(const char* title, int width, int height, bool fullScreen);
    // Whether SDL's video draws into memory only ("offscreen" or "dummy",
    // as headless runs and tests ask): nobody can give such a window the
    // focus, so it counts as focused.
    static bool IsOffscreen();
    const std::string& GetFailure() const { return failure; }
    SDL_Window* GetSdlWindow() const { return window; }
    // The title is code-page-1252 text, as the game's texts are.
    void SetTitle(const char* title);
    void Focus();
    // The size of the drawable area in pixels.
    void GetClientSize(int& width, int& height) const;
    // Resizes the window (position unchanged) to that many window
    // coordinates.
    void SetSize(int width, int height);

private:
    SDL_Window* window = nullptr;
    std::string failure;
};
