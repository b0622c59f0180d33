// A quad sprite that shows a rectangle of a texture. The texture sits on
// stage 0 of the sprite's material, which holds the reference; setting a
// texture also sizes the sprite to it. Texture rectangles are given in
// texels and kept as texture coordinates that sample texel centres.
#pragma once

#include "Library/Graphics/Sprites/QuadSprite.h"

class Texture;

class ImageSprite : public QuadSprite
{
public:
    explicit ImageSprite(Texture* texture);

    bool UpdateGeometry() override;

    void SetTexture(Texture* newTexture);
    Texture* GetTexture() const { return texture; }
    void SetTextureRect(float x, float y, float width, float height);
    // x, y, width, height in texels.
    void GetTextureRect(float& x, float& y, float& width, float& height) const;
    void SetUV(float uLeft, float vTop, float uRight, float vBottom);
    void SetUVRect(const UVRect& rect);
    const UVRect& GetUVRect() const { return uvRect; }

protected:
    Texture* texture = nullptr;
};
