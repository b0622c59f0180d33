// The render window: the one window the game draws into, and the handler of
// its events.
//
// Keys and characters go to KeyboardInput; mouse moves and buttons go to
// MouseInput only while the window has the focus (an offscreen window has
// it from the start, as nobody can give it), and not between regaining
// the focus and the next paint (the click that brought the window back is
// not the game's). Focus changes go to the running state as text commands.
// Before the first state runs, a paint clears the window to black.
// While the system cursor is hidden the position comes from the frame step,
// so mouse events then carry only their buttons. The close event is the
// application's to handle.
#pragma once

#include "Library/Platform/Input/InputEvent.h"

#include <memory>
#include <string>

class PlatformWindow;

class RenderWindow
{
public:
    RenderWindow();
    ~RenderWindow();

    // Opens the window: full screen on the desktop in game mode, else
    // width x height. False when there is no display; GetFailure says why.
    bool Create(const char* title, bool gameMode, int width, int height);
    const std::string& GetFailure() const { return failure; }
    PlatformWindow* GetHandle() const { return window.get(); }
    bool HasFocus() const { return hasFocus; }
    bool IsMinimised() const { return minimised; }
    bool IsVisible() const { return !hidden; }
    // Nothing to do: the window ends with the program.
    bool Destroy() { return true; }

    void WndProc(const InputEvent& event);

private:
    void OnPaint();
    void OnSetFocus();
    void OnKillFocus();
    void OnMouse(const InputEvent& event);

    std::unique_ptr<PlatformWindow> window;
    std::string failure;
    bool hasFocus = false;
    bool focusWasLost = false;
    bool cursorHiddenBeforeFocusLoss = false;
    bool ignoreMouseUntilPaint = false;
    bool minimised = false;
    bool hidden = false;
};
