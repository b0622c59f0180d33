// An image sprite whose texture holds animation frames of the sprite's
// size, laid out row by row from a first frame; ShowFrame picks one. The
// caller passes a frame that exists.
#pragma once

#include "Library/Graphics/Sprites/ImageSprite.h"

#include <vector>

class FrameSprite : public ImageSprite
{
public:
    // The first frame's rectangle in texels, and how many frames follow it
    // (itself included).
    FrameSprite(Texture* texture, float x, float y, float width, float height, int frameCount);

    void ShowFrame(int i);
    int GetCurrentFrame() const { return currentFrame; }
    int GetFrameCount() const { return frameCount; }
    const Vector2& GetFrameOrigin(int i) const { return frames[size_t(i)]; }

protected:
    std::vector<Vector2> frames;
    int frameCount;
    int currentFrame = 0;

private:
    void LayOutFrames(float x, float y);
    bool FitsTexture(const Vector2& origin) const;
};
