// IntRect: an axis-aligned rectangle in whole pixels, given by its corner
// (x, y), width and height; edges count as inside. Unlike Rect it has no
// containment test of a rectangle.
#pragma once

#include "Library/Core/Math/Rect.h"

class IntRect
{
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr IntRect() = default;
    constexpr IntRect(int x, int y, int width, int height)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
    {
    }

    constexpr bool operator==(const IntRect&) const = default;

    void Set(int newX, int newY, int newWidth, int newHeight) { *this = IntRect(newX, newY, newWidth, newHeight); }

    int GetRight() const { return x + width; }
    int GetBottom() const { return y + height; }

    bool Contains(int px, int py) const { return x <= px && px <= GetRight() && y <= py && py <= GetBottom(); }

    static IntRect Intersection(const IntRect& a, const IntRect& b) { return IntersectRects(a, b); }
};
