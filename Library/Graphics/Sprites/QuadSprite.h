// A sprite drawn as one coloured quad: its four corners come from the
// placement, each with its own colour, and a texture rectangle in
// texture coordinates for sprites that show a texture. Without a texture
// the quad shows its vertex colours (white at first).
#pragma once

#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Graphics/Sprites/Sprite.h"

#include <memory>

class Color;

struct UVRect
{
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
};

class QuadSprite : public Sprite
{
public:
    QuadSprite(float width, float height);

    // Only a dirty, visible sprite is rebuilt; true when it was.
    bool UpdateGeometry() override;
    // Hands the quad to the sprite batch when visible.
    void Render() override;

    void SetCornerColors(
        const Color& topLeft, const Color& topRight, const Color& bottomLeft, const Color& bottomRight);
    void SetCornerAlpha(float topLeft, float topRight, float bottomLeft, float bottomRight);
    void SetColor(const Color& color) { SetCornerColors(color, color, color, color); }
    Color GetVertexColor(int i) const;
    const QuadGeometry& GetGeometry() const { return *geometry; }

protected:
    UVRect uvRect;
    std::unique_ptr<QuadGeometry> geometry;
};
