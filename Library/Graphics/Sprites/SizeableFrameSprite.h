// A frame sprite that remembers its frame size, so it may be drawn at
// another size and still cut the right frame; SetFrame clamps the frame.
#pragma once

#include "Library/Graphics/Sprites/FrameSprite.h"

class SizeableFrameSprite : public FrameSprite
{
public:
    SizeableFrameSprite(Texture* texture, float x, float y, float width, float height, int frameCount);

    void SetFrame(int i);

private:
    float frameWidth;
    float frameHeight;
};
