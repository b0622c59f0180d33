// A tool window as WindowPosition places it. The tool windows are drawn in
// the game window, so their desktop is the part of the game window they
// may take (below the menu bar), in the coordinates they are drawn in.
#pragma once

// Edges of a rectangle: right and bottom lie just outside it.
struct DesktopRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class MovableWindow
{
public:
    virtual ~MovableWindow() = default;

    virtual DesktopRect GetDesktopRect() const = 0;
    // Moves the window; with keepSize its size stays as it is.
    virtual void MoveWindow(int x, int y, int width, int height, bool keepSize) = 0;
    // Puts the window in the middle of its desktop.
    virtual void CenterWindow() = 0;
};
