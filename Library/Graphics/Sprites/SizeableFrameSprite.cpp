/*
 * Cuts each frame out of the texture with the frame size given at construction, whatever size the
 * sprite has now.
 */
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"

#include <algorithm>

SizeableFrameSprite::SizeableFrameSprite(Texture* texture, float x, float y, float width, float height, int frameCount)
    : FrameSprite(texture, x, y, width, height, frameCount)
    , frameWidth(width)
    , frameHeight(height)
{
}

void SizeableFrameSprite::SetFrame(int i)
{
    // With 4 frames, 9 becomes 3 and -1 becomes 0.
    currentFrame = std::clamp(i, 0, frameCount - 1);
    const Vector2& origin = frames[size_t(currentFrame)];
    SetTextureRect(origin.x, origin.y, frameWidth, frameHeight);
}
