// The placement of a 2D sprite on the 800 x 600 virtual screen of the
// sprite batch (x to the right, y downwards, angles in radians): size,
// position, scale, rotation, anchor and visibility, and the material it is
// drawn with.
//
// Every setter marks the geometry for recomputation; hiding a sprite keeps
// its old geometry. A sprite draws by handing its quad to the sprite batch;
// nothing is drawn at once.
#pragma once

#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/Anchor.h"

class Sprite
{
public:
    Sprite() = default;
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // True when the geometry was rebuilt.
    virtual bool UpdateGeometry() = 0;
    virtual void Render() { }

    void SetPosition(float x, float y) { SetPosition(Vector2(x, y)); }
    void SetPosition(const Vector2& at);
    void SetScale(float sx, float sy);
    void SetRotation(float radians);
    void SetSize(float width, float height) { SetSize(Vector2(width, height)); }
    void SetSize(const Vector2& newSize);
    void SetAnchor(const Anchor& newAnchor);
    void SetVisible(bool on);
    // Whether the point lies on the sprite as it is drawn.
    bool ContainsPoint(float x, float y) const;

    const Vector2& GetSize() const { return size; }
    const Vector2& GetPosition() const { return position; }
    const Vector2& GetScale() const { return scale; }
    float GetRotation() const { return rotation; }
    bool IsVisible() const { return visible; }
    bool IsDirty() const { return dirty; }
    const Anchor& GetAnchor() const { return anchor; }
    Material& GetMaterial() { return material; }

protected:
    Vector2 size { 0.0f, 0.0f };
    Vector2 position { 0.0f, 0.0f };
    Vector2 scale { 1.0f, 1.0f };
    float rotation = 0.0f;
    bool visible = true;
    Anchor anchor;
    bool dirty = true;
    Material material;
};
