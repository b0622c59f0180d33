// BarFill: the filled part of a bar picture that shows a fraction, shared
// by the menus' percentage bar and the head-up display's.
//
// The fill is cut from the full fill's texture rectangle and size so that it
// grows from one side: LeftToRight keeps its left edge, RightToLeft its
// right edge, BottomToTop its bottom edge, TopToBottom its top edge. The
// fraction is taken as given (callers keep it within 0..1).
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

class ImageSprite;

namespace BarFill {

enum Direction : int
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

// Sets the sprite's texture rectangle, size and position for the fraction
// of a full fill of fullSize at origin; false, with the sprite untouched,
// for a direction that is none of the four.
bool Apply(ImageSprite& sprite, int direction, float fraction, const Rect& textureRect, const Vector2& fullSize,
    const Vector2& origin);

} // namespace BarFill
