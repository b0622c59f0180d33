// The point of a sprite that its position refers to: per axis an alignment
// code and the offset from the sprite's top-left corner. Codes: 0 the offset
// is given, 1 the centre, 2 the left or top edge, 3 the right or bottom
// edge. Whenever the sprite's size or anchor changes the offset is worked
// out again from the codes; code 0 keeps its offset.
#pragma once

#include "Library/Core/Math/Vector2.h"

struct Anchor
{
    enum : int
    {
        Explicit = 0,
        Centre = 1,
        Near = 2,
        Far = 3
    };

    int horizontal = Near;
    int vertical = Near;
    Vector2 offset { 0.0f, 0.0f };

    Anchor() = default;
    Anchor(int horizontal, int vertical)
        : horizontal(horizontal)
        , vertical(vertical)
    {
    }
    // An explicit offset on both axes.
    Anchor(float x, float y)
        : horizontal(Explicit)
        , vertical(Explicit)
        , offset(x, y)
    {
    }

    void SetHorizontal(int code, float x);
    void SetVertical(int code, float y);
    // The offsets of the coded axes for a sprite of this size.
    void Recompute(const Vector2& size);
};
