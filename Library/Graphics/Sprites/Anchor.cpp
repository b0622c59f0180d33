/*
 * Resolves each axis on its own from its code and the sprite's size. The setters only store a code
 * and an offset, so a coded axis has its true offset after Recompute has run.
 */
#include "Library/Graphics/Sprites/Anchor.h"

namespace {

float OffsetFor(int code, float size, float given)
{
    // For a width of 64, Centre gives 32, Near 0 and Far 64.
    switch (code) {
    case Anchor::Centre:
        return size * 0.5f;
    case Anchor::Near:
        return 0.0f;
    case Anchor::Far:
        return size;
    default:
        return given;
    }
}

} // namespace

void Anchor::SetHorizontal(int code, float x)
{
    horizontal = code;
    offset.x = x;
}

void Anchor::SetVertical(int code, float y)
{
    vertical = code;
    offset.y = y;
}

void Anchor::Recompute(const Vector2& size)
{
    offset.x = OffsetFor(horizontal, size.x, offset.x);
    offset.y = OffsetFor(vertical, size.y, offset.y);
}
