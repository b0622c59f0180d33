/*
 * Works out the frame origins once, in the constructor, and then animates by moving the texture
 * rectangle. The size must be set before LayOutFrames, which steps by it, and the frames laid out
 * before ShowFrame reads them.
 */
#include "Library/Graphics/Sprites/FrameSprite.h"

#include "Library/Graphics/Device/Texture.h"

FrameSprite::FrameSprite(Texture* texture, float x, float y, float width, float height, int frameCount)
    : ImageSprite(texture)
    , frameCount(frameCount > 0 ? frameCount : 1)
{
    SetSize(width, height);
    LayOutFrames(x, y);
    ShowFrame(0);
}

bool FrameSprite::FitsTexture(const Vector2& origin) const
{
    return texture != nullptr && origin.x >= 0.0f && origin.y >= 0.0f && origin.x + size.x <= float(texture->GetWidth())
        && origin.y + size.y <= float(texture->GetHeight());
}

// Frames run along a row and then start the next row below the first
// frame's column; a frame that fits nowhere stays at (0, 0).
void FrameSprite::LayOutFrames(float x, float y)
{
    // The constructor raised the count to at least 1, so frames[0] exists. With 32 x 32 frames
    // from (0, 0) in a 128 x 64 texture, frames 0 to 3 fill the row at y 0 and frames 4 to 7 the
    // row at y 32.
    frames.assign(size_t(frameCount), Vector2(0.0f, 0.0f));
    frames[0] = Vector2(x, y);
    Vector2 previous = frames[0];
    for (int i = 1; i < frameCount; ++i) {
        const Vector2 across(previous.x + size.x, previous.y);
        const Vector2 below(x, previous.y + size.y);
        if (FitsTexture(across))
            frames[size_t(i)] = across;
        else if (FitsTexture(below))
            frames[size_t(i)] = below;
        previous = frames[size_t(i)];
    }
}

void FrameSprite::ShowFrame(int i)
{
    currentFrame = i;
    SetTextureRect(frames[size_t(i)].x, frames[size_t(i)].y, size.x, size.y);
}
