/*
 * Turns SDL's events into InputEvents, queued in pending. HasEvent and Poll both call Fill, which
 * pulls from SDL only while the queue is empty and passes each event to ToolOverlay before
 * Translate. One SDL event may give several InputEvents or none. Button flags and relative motion
 * are kept between events: the flags go out with each mouse event, the motion through
 * TakeRelativeMotion.
 */
#include "Library/Platform/Input/SdlEventSource.h"

#include "Library/Platform/Input/KeyTranslation.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/Platform/Window/ToolOverlay.h"

#include <SDL.h>

#include <cmath>

namespace {

int ButtonFlag(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButtons::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButtons::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButtons::Middle;
    // Other buttons have no flag: their events are still queued, with the button state unchanged.
    default:
        return 0;
    }
}

// The control characters that typing these keys produced as characters.
int ControlCharacterOf(int virtualKey)
{
    switch (virtualKey) {
    case VirtualKey::Backspace:
    case VirtualKey::Tab:
    case VirtualKey::Return:
    case VirtualKey::Escape:
        // The virtual-key code itself serves as the character. SDL sends no text input for these
        // keys, so TranslateKey adds the character.
        return virtualKey;
    default:
        return 0;
    }
}

} // namespace

SdlEventSource::SdlEventSource(SDL_Window* window)
    : window(window)
{
}

bool SdlEventSource::HasEvent()
{
    Fill();
    return !pending.empty();
}

bool SdlEventSource::Poll(InputEvent& event)
{
    // Fills by itself, so Poll works without a HasEvent call before it.
    Fill();
    if (pending.empty())
        return false;
    event = pending.front();
    pending.pop_front();
    return true;
}

bool SdlEventSource::IsSideKeyHeld(int virtualKey) const
{
    // Key events carry only the common Shift and Control codes, so left and right are told apart
    // by SDL's modifier state.
    const SDL_Keymod mods = SDL_GetModState();
    switch (virtualKey) {
    case VirtualKey::LeftShift:
        return (mods & KMOD_LSHIFT) != 0;
    case VirtualKey::RightShift:
        return (mods & KMOD_RSHIFT) != 0;
    case VirtualKey::LeftControl:
        return (mods & KMOD_LCTRL) != 0;
    case VirtualKey::RightControl:
        return (mods & KMOD_RCTRL) != 0;
    default:
        return false;
    }
}

void SdlEventSource::TakeRelativeMotion(int& dx, int& dy)
{
    // Whole pixels leave; the fractions stay for the next frame.
    dx = static_cast<int>(motionX);
    // The cast cuts toward zero, so -1.5 gives -1 and leaves -0.5. Slow motion on a scaled window
    // therefore adds up instead of getting lost.
    dy = static_cast<int>(motionY);
    motionX -= static_cast<float>(dx);
    motionY -= static_cast<float>(dy);
}

void SdlEventSource::Fill()
{
    SDL_Event event;
    // Keeps going past events that translate to nothing, so an empty queue afterwards means SDL
    // has no more to give.
    while (pending.empty() && SDL_PollEvent(&event) != 0) {
        if (!ToolOverlay::Feed(event))
            Translate(event);
    }
    // An owed Paint comes only when nothing else waits, and several focus gains before that still
    // yield just one.
    if (pending.empty() && paintOwed) {
        pending.push_back(InputEvent::Of(InputEventType::Paint));
        paintOwed = false;
    }
}

void SdlEventSource::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        pending.push_back(InputEvent::Of(InputEventType::Close));
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event);
        break;
    case SDL_KEYDOWN:
        TranslateKey(event, true);
        break;
    case SDL_KEYUP:
        TranslateKey(event, false);
        break;
    case SDL_TEXTINPUT:
        // One event per byte. The cast to unsigned char keeps accented letters above 0x7F from
        // becoming negative.
        for (const char byte : Cp1252FromUtf8(event.text.text))
            pending.push_back(InputEvent::Typed(static_cast<unsigned char>(byte)));
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouse(event);
        break;
    case SDL_MOUSEWHEEL: {
        // Undoes the reversed sign of flipped scrolling. The precise value keeps part notches:
        // half a notch gives 60.
        const float notches
            = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        pending.push_back(InputEvent::Wheel(static_cast<int>(std::lround(notches * 120.0f))));
        break;
    }
    default:
        break;
    }
}

void SdlEventSource::TranslateWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        pending.push_back(InputEvent::Of(InputEventType::Activated));
        pending.push_back(InputEvent::Of(InputEventType::FocusGained));
        paintOwed = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Reverses the order used on gaining focus: focus leaves before the window is deactivated.
        pending.push_back(InputEvent::Of(InputEventType::FocusLost));
        pending.push_back(InputEvent::Of(InputEventType::Deactivated));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        pending.push_back(InputEvent::Of(InputEventType::Paint));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        InputEvent resized = InputEvent::Of(InputEventType::Resized);
        // Asks for the size in pixels, because on a high-density display the window's own units
        // can be larger than a pixel.
        SDL_GetWindowSizeInPixels(window, &resized.x, &resized.y);
        pending.push_back(resized);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        pending.push_back(InputEvent::Of(InputEventType::Minimised));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        pending.push_back(InputEvent::Of(InputEventType::Restored));
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        pending.push_back(InputEvent::Of(InputEventType::Hidden));
        break;
    case SDL_WINDOWEVENT_SHOWN:
        pending.push_back(InputEvent::Of(InputEventType::Shown));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        pending.push_back(InputEvent::Of(InputEventType::Close));
        break;
    default:
        break;
    }
}

void SdlEventSource::TranslateKey(const SDL_Event& event, bool down)
{
    const int key = VirtualKeyFromSdl(event.key.keysym.sym);
    if (key == 0)
        return;
    pending.push_back(InputEvent::Key(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
    // The character follows its KeyDown and is sent on the press only, not on the release.
    if (const int control = ControlCharacterOf(key); down && control != 0)
        pending.push_back(InputEvent::Typed(static_cast<unsigned char>(control)));
}

void SdlEventSource::TranslateMouse(const SDL_Event& event)
{
    float sx = 1.0f;
    float sy = 1.0f;
    // Mouse positions arrive in window units. With a window 800 units and 1600 pixels wide, sx is
    // 2 and x 100 becomes 200.
    PixelScale(sx, sy);
    int x = 0;
    int y = 0;
    InputEventType type = InputEventType::MouseMove;
    if (event.type == SDL_MOUSEMOTION) {
        x = event.motion.x;
        y = event.motion.y;
        motionX += static_cast<float>(event.motion.xrel) * sx;
        motionY += static_cast<float>(event.motion.yrel) * sy;
    } else {
        x = event.button.x;
        y = event.button.y;
        type = InputEventType::MouseButton;
        const int flag = ButtonFlag(event.button.button);
        // The flags are kept across events, so a plain move still reports the buttons held down.
        buttons = event.type == SDL_MOUSEBUTTONDOWN ? (buttons | flag) : (buttons & ~flag);
    }
    // Outside relative mode the sums are cleared, including what this event just added, so old
    // motion does not show up when the pointer is next held.
    if (SDL_GetRelativeMouseMode() == SDL_FALSE) {
        motionX = 0.0f;
        motionY = 0.0f;
    }
    const int px = static_cast<int>(static_cast<float>(x) * sx);
    const int py = static_cast<int>(static_cast<float>(y) * sy);
    // Shift and Ctrl are read afresh for each event and not stored in buttons, so they cannot
    // stick after release.
    pending.push_back(InputEvent::Mouse(type, px, py, buttons | ModifierButtons()));
}

void SdlEventSource::PixelScale(float& sx, float& sy) const
{
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A window size of zero would divide by zero; the scale is then 1.
    sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
}

int SdlEventSource::ModifierButtons() const
{
    const SDL_Keymod mods = SDL_GetModState();
    int flags = 0;
    // KMOD_SHIFT and KMOD_CTRL cover the left and the right key.
    if ((mods & KMOD_SHIFT) != 0)
        flags |= MouseButtons::Shift;
    if ((mods & KMOD_CTRL) != 0)
        flags |= MouseButtons::Control;
    return flags;
}
