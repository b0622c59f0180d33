/*
 * Scales the texture rectangle and the drawn size by the same fraction, so the picture is cropped
 * rather than squeezed. The two directions that keep the right or bottom edge also move the
 * rectangle and the position by the unfilled rest.
 */
#include "Library/Graphics/Sprites/BarFill.h"

#include "Library/Graphics/Sprites/ImageSprite.h"

namespace {

void Place(ImageSprite& sprite, const Rect& textureRect, const Vector2& size, const Vector2& at)
{
    sprite.SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    sprite.SetSize(size);
    sprite.SetPosition(at);
}

} // namespace

bool BarFill::Apply(ImageSprite& sprite, int direction, float fraction, const Rect& textureRect,
    const Vector2& fullSize, const Vector2& origin)
{
    const float p = fraction;
    const float rest = 1.0f - p;
    const Rect& t = textureRect;
    const Vector2& full = fullSize;
    switch (direction) {
    case LeftToRight:
        Place(sprite, Rect(t.x, t.y, t.width * p, t.height), Vector2(full.x * p, full.y), origin);
        return true;
    case RightToLeft:
        // With p 0.25, a texture rectangle 100 wide at x 0 and a full width of 200 at origin 10,
        // texels 75 to 100 are shown 50 wide at x 160, ending at 210 as the full fill does.
        Place(sprite, Rect(t.x + t.width * rest, t.y, t.width * p, t.height), Vector2(full.x * p, full.y),
            Vector2(origin.x + full.x * rest, origin.y));
        return true;
    case BottomToTop:
        Place(sprite, Rect(t.x, t.y + t.height * rest, t.width, t.height * p), Vector2(full.x, full.y * p),
            Vector2(origin.x, origin.y + full.y * rest));
        return true;
    case TopToBottom:
        Place(sprite, Rect(t.x, t.y, t.width, t.height * p), Vector2(full.x, full.y * p), origin);
        return true;
    default:
        return false;
    }
}
