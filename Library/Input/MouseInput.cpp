/*
 * Gathers raw mouse values between frames and publishes them once per Update, together with edges
 * and movement. Update saves the old values before it takes the raw ones, then clears the gathered
 * edges and wheel notches so that they count once.
 */
#include "Library/Input/MouseInput.h"

#include "Library/Platform/Input/PlatformCursor.h"

void MouseInput::SetRaw(int newX, int newY, int newButtons)
{
    if (newX != -1)
        rawX = newX;
    if (newY != -1)
        rawY = newY;
    if (newButtons != -1) {
        wentDown |= newButtons & ~rawButtons;
        wentUp |= rawButtons & ~newButtons;
        rawButtons = newButtons;
    }
}

void MouseInput::Update(float dt)
{
    // previousX stays -1 until the first Update or SetPosition.
    const bool first = previousX == -1;
    previousX = x;
    previousY = y;
    previousButtons = buttons;
    buttons = rawButtons;
    pressedButtons = (buttons & ~previousButtons) | wentDown;
    releasedButtons = (previousButtons & ~buttons) | wentUp;
    wentDown = wentUp = 0;
    x = rawX;
    y = rawY;
    wheel = rawWheel;
    rawWheel = 0;
    dx = first ? 0 : x - previousX;
    dy = first ? 0 : y - previousY;
}

void MouseInput::HideCursor(bool hide)
{
    cursorHidden = hide;
    PlatformCursor::Show(!hide);
    PlatformCursor::HoldPointer(hide);
}

void MouseInput::SetPosition(int newX, int newY)
{
    rawX = previousX = x = newX;
    rawY = previousY = y = newY;
}
