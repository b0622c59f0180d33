/*
 * Turns size, anchor, scale, rotation and position into the four corners of a quad, rebuilt only
 * when the sprite is dirty. Colours are written straight into the vertices and need no rebuild.
 * Render brings the corners up to date and adds the quad, with the sprite's material, to the
 * SpriteManager.
 */
#include "Library/Graphics/Sprites/QuadSprite.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

#include <cmath>

QuadSprite::QuadSprite(float width, float height)
    : geometry(std::make_unique<QuadGeometry>(QuadGeometry::Quad()))
{
    SetSize(width, height);
    SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Creates stage 0 without a texture; ImageSprite sets its texture on that stage.
    material.AddTexture(nullptr);
}

// Corners are given top-left, top-right, bottom-left, bottom-right; the
// quad's vertices run clockwise.
void QuadSprite::SetCornerColors(
    const Color& topLeft, const Color& topRight, const Color& bottomLeft, const Color& bottomRight)
{
    geometry->SetVertexColor(0, topLeft);
    geometry->SetVertexColor(1, topRight);
    geometry->SetVertexColor(3, bottomLeft);
    geometry->SetVertexColor(2, bottomRight);
}

void QuadSprite::SetCornerAlpha(float topLeft, float topRight, float bottomLeft, float bottomRight)
{
    geometry->SetVertexAlpha(0, topLeft);
    geometry->SetVertexAlpha(1, topRight);
    geometry->SetVertexAlpha(3, bottomLeft);
    geometry->SetVertexAlpha(2, bottomRight);
}

Color QuadSprite::GetVertexColor(int i) const
{
    return geometry->GetVertexColor(i);
}

bool QuadSprite::UpdateGeometry()
{
    // A hidden sprite stays dirty, so changes made meanwhile are picked up once it is visible.
    if (!dirty || !visible)
        return false;
    dirty = false;
    const Vector2& o = anchor.offset;
    // Corners are measured from the anchor, which makes it the centre of scaling and rotation. A
    // 100 x 50 sprite with offset (50, 25) and scale 2 spans -100 to 100 across and -50 to 50 down
    // before the position is added.
    const Vector2 corners[4] = {
        { -o.x * scale.x, -o.y * scale.y },
        { (size.x - o.x) * scale.x, -o.y * scale.y },
        { (size.x - o.x) * scale.x, (size.y - o.y) * scale.y },
        { -o.x * scale.x, (size.y - o.y) * scale.y },
    };
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    for (int i = 0; i < 4; ++i) {
        QuadVertex& vertex = geometry->Vertex(i);
        const Vector2& corner = corners[i];
        if (rotation == 0.0f) {
            vertex.x = position.x + corner.x;
            vertex.y = position.y + corner.y;
        } else {
            // As y runs down the screen, a positive angle turns clockwise: at a quarter turn the
            // corner (10, 0) goes to (0, 10).
            vertex.x = c * corner.x - s * corner.y + position.x;
            vertex.y = c * corner.y + s * corner.x + position.y;
        }
    }
    return true;
}

void QuadSprite::Render()
{
    if (!visible || geometry == nullptr)
        return;
    // The call is virtual, so in an ImageSprite it fills in the texture coordinates as well.
    if (dirty)
        UpdateGeometry();
    SpriteManager::Instance()->AddQuad(*geometry, &material);
}
