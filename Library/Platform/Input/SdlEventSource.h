// The render window's events from SDL.
//
// Keys become virtual-key codes (keys without one are dropped); Backspace,
// Tab, Return and Escape also give their control character, as typing them
// did on the original platform, and typed text gives one Character event per
// code-page-1252 byte. Mouse positions and relative motion are scaled from
// window coordinates to back-buffer pixels, so high-DPI screens read right.
// A gain of focus gives Activated then FocusGained, and a Paint once no
// other event waits (the window is redrawn after it comes back); a loss
// gives FocusLost then Deactivated. The window's close button and the quit request both give
// Close.
#pragma once

#include "Library/Platform/Input/InputEventSource.h"

#include <deque>

struct SDL_Window;
union SDL_Event;

class SdlEventSource : public InputEventSource
{
public:
    explicit SdlEventSource(SDL_Window* window);

    bool HasEvent() override;
    bool Poll(InputEvent& event) override;
    bool IsSideKeyHeld(int virtualKey) const override;
    void TakeRelativeMotion(int& dx, int& dy) override;

private:
    // Moves SDL's waiting events into the queue of translated ones until it
    // holds one or SDL has none left.
    void Fill();
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void TranslateKey(const SDL_Event& event, bool down);
    void TranslateMouse(const SDL_Event& event);
    // Back-buffer pixels per window coordinate, per axis.
    void PixelScale(float& sx, float& sy) const;
    int ModifierButtons() const;

    SDL_Window* window;
    std::deque<InputEvent> pending;
    int buttons = 0;
    bool paintOwed = false;
    float motionX = 0.0f;
    float motionY = 0.0f;
};
