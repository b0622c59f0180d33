// Rect and the intersection shared with IntRect: an axis-aligned rectangle
// given by its corner (x, y), width and height. The right edge is
// x + width, the bottom edge y + height, and every test counts the edges as
// inside.
#pragma once

#include "Library/Core/Math/Vector2.h"

// The overlap of two rectangles of either kind, or an all-zero rectangle when
// they do not meet; rectangles that only touch give a width or height of 0.
template <typename RectType> RectType IntersectRects(const RectType& a, const RectType& b)
{
    const auto aRight = a.x + a.width;
    const auto aBottom = a.y + a.height;
    const auto bRight = b.x + b.width;
    const auto bBottom = b.y + b.height;
    if (aRight < b.x || bRight < a.x || aBottom < b.y || bBottom < a.y) {
        return RectType();
    }
    const auto x = a.x > b.x ? a.x : b.x;
    const auto y = a.y > b.y ? a.y : b.y;
    return RectType(x, y, (aRight < bRight ? aRight : bRight) - x, (aBottom < bBottom ? aBottom : bBottom) - y);
}

class Rect
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
    {
    }
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x)
        , y(position.y)
        , width(size.x)
        , height(size.y)
    {
    }

    constexpr bool operator==(const Rect&) const = default;

    void Set(float newX, float newY, float newWidth, float newHeight) { *this = Rect(newX, newY, newWidth, newHeight); }

    bool Contains(float px, float py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
    bool Contains(const Rect& o) const { return Contains(o.x, o.y) && Contains(o.x + o.width, o.y + o.height); }

    static Rect Intersection(const Rect& a, const Rect& b) { return IntersectRects(a, b); }
};
