// The mouse as the game reads it: position, buttons and wheel advanced once
// per frame.
//
// The render window feeds positions in back-buffer pixels and the
// mouse-key flags (1 left, 2 right, 0x10 middle) in between frames; Update
// makes them this frame's values, with the movement since the last frame.
// The first update after start-up reports no movement. Presses and releases
// are taken from the events, so a click between two updates (a quick click
// on a slow frame) reads pressed and released in the next one.
//
// While the system cursor is hidden the platform holds the pointer (relative
// mouse mode): the frame step adds the relative motion to the centre of the
// render window before the update and puts the position back to the centre
// after it, so dx and dy are exactly the player's movement.
//
// Positions are in pixels of the back buffer, whose size the graphics
// manager keeps; it stands above input, so it sets the screen-width query
// when it is made. Until then the width reads 0.
#pragma once

#include "Library/Core/Base/Singleton.h"

class MouseInput : public Singleton<MouseInput>
{
public:
    using ScreenWidthQuery = int (*)();

    static void SetScreenWidthQuery(ScreenWidthQuery query) { screenWidthQuery = query; }
    // The back buffer's width in pixels, 0 without a query.
    static int GetScreenWidth() { return screenWidthQuery != nullptr ? screenWidthQuery() : 0; }

    // -1 keeps the old raw value of that argument.
    void SetRaw(int x, int y, int buttons);
    void SetWheel(int notches) { rawWheel += notches; }
    void Update(float dt);

    void GetPosition(int& outX, int& outY) const
    {
        outX = x;
        outY = y;
    }
    void GetDelta(int& outX, int& outY) const
    {
        outX = dx;
        outY = dy;
    }
    int GetButtons() const { return buttons; }
    int GetPressed() const { return pressedButtons; }
    int GetReleased() const { return releasedButtons; }
    int GetWheel() const { return wheel; }

    // Hides or shows the system cursor.
    void HideCursor(bool hide);
    bool IsCursorHidden() const { return cursorHidden; }
    // Sets the raw, previous and current position, so the move yields no
    // movement.
    void SetPosition(int newX, int newY);

private:
    static inline ScreenWidthQuery screenWidthQuery = nullptr;

    int rawButtons = 0;
    int rawX = 0;
    int rawY = 0;
    int rawWheel = 0;
    int previousX = -1;
    int previousY = -1;
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int previousButtons = 0;
    int buttons = 0;
    int pressedButtons = 0;
    int releasedButtons = 0;
    // The events' presses and releases since the last update.
    int wentDown = 0;
    int wentUp = 0;
    int wheel = 0;
    bool cursorHidden = false;
};
