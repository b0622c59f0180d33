/*
 * Stores a sprite's placement and marks its geometry dirty, and tests points against that
 * placement.
 */
#include "Library/Graphics/Sprites/Sprite.h"

#include <cmath>

void Sprite::SetPosition(const Vector2& at)
{
    position = at;
    dirty = true;
}

void Sprite::SetScale(float sx, float sy)
{
    scale = Vector2(sx, sy);
    dirty = true;
}

void Sprite::SetRotation(float radians)
{
    rotation = radians;
    dirty = true;
}

void Sprite::SetSize(const Vector2& newSize)
{
    size = newSize;
    // The anchor depends on the size, so it is recomputed with each new one.
    anchor.Recompute(size);
    dirty = true;
}

void Sprite::SetAnchor(const Anchor& newAnchor)
{
    anchor = newAnchor;
    anchor.Recompute(size);
    dirty = true;
}

void Sprite::SetVisible(bool on)
{
    visible = on;
    if (on)
        dirty = true;
}

bool Sprite::ContainsPoint(float x, float y) const
{
    // Undoes position, rotation and scale in turn, then adds the anchor offset. Unrotated at (100,
    // 100), with scale 2 and offset (10, 10), the point (110, 100) becomes (15, 10).
    const Vector2 d(x - position.x, y - position.y);
    const float c = std::cos(-rotation);
    const float s = std::sin(-rotation);
    const Vector2 p = Vector2(c * d.x - s * d.y, c * d.y + s * d.x) / scale + anchor.offset;
    return p.x >= 0.0f && p.x < size.x && p.y >= 0.0f && p.y < size.y;
}
