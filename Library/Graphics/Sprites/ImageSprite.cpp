/*
 * Keeps the shown part of a texture as texture coordinates and writes them to the quad after
 * QuadSprite has placed its corners. Changing the coordinates only marks the sprite dirty; the
 * vertices follow at the next UpdateGeometry. A new texture resizes the sprite but leaves the
 * coordinates alone, so an earlier rectangle carries over as fractions.
 */
#include "Library/Graphics/Sprites/ImageSprite.h"

#include "Library/Graphics/Device/Texture.h"

ImageSprite::ImageSprite(Texture* texture)
    : QuadSprite(0.0f, 0.0f)
{
    SetTexture(texture);
}

void ImageSprite::SetTexture(Texture* newTexture)
{
    texture = newTexture;
    if (texture != nullptr)
        SetSize(float(texture->GetWidth()), float(texture->GetHeight()));
    material.SetTexture(0, texture);
}

void ImageSprite::SetTextureRect(float x, float y, float width, float height)
{
    if (texture == nullptr)
        return;
    const auto w = float(texture->GetWidth());
    const auto h = float(texture->GetHeight());
    // The edges move half a texel inwards: x 0 and width 64 of a 128-wide texture give 0.5/128 to
    // 63.5/128. Filtering at unscaled size then takes in no neighbouring texels.
    uvRect = { (x + 0.5f) / w, (x + width - 0.5f) / w, (y + 0.5f) / h, (y + height - 0.5f) / h };
    dirty = true;
}

void ImageSprite::GetTextureRect(float& x, float& y, float& width, float& height) const
{
    const float w = texture != nullptr ? float(texture->GetWidth()) : 0.0f;
    const float h = texture != nullptr ? float(texture->GetHeight()) : 0.0f;
    // Undoes the half-texel inset of SetTextureRect: 0.5 - 0.5 gives x 0, and 63.5 - 0.5 + 1 gives
    // width 64.
    x = uvRect.uLeft * w - 0.5f;
    y = uvRect.vTop * h - 0.5f;
    width = uvRect.uRight * w - uvRect.uLeft * w + 1.0f;
    height = uvRect.vBottom * h - uvRect.vTop * h + 1.0f;
}

void ImageSprite::SetUV(float uLeft, float vTop, float uRight, float vBottom)
{
    SetUVRect({ uLeft, uRight, vTop, vBottom });
}

void ImageSprite::SetUVRect(const UVRect& rect)
{
    uvRect = rect;
    dirty = true;
}

bool ImageSprite::UpdateGeometry()
{
    if (!QuadSprite::UpdateGeometry())
        return false;
    // Same clockwise order from the top left as the quad's vertices.
    const float u[4] = { uvRect.uLeft, uvRect.uRight, uvRect.uRight, uvRect.uLeft };
    const float v[4] = { uvRect.vTop, uvRect.vTop, uvRect.vBottom, uvRect.vBottom };
    for (int i = 0; i < 4; ++i) {
        geometry->Vertex(i).u = u[i];
        geometry->Vertex(i).v = v[i];
    }
    return true;
}
