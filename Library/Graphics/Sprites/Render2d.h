// The immediate 2D path: one textured quad per call, in pixels of the
// current render target, drawn at once. For full-screen and off-screen work
// (glow passes, overlays of the credits and riding, a fallback clear).
//
// Contract:
// - Begin2D and End2D bracket several quads: the three matrices are pushed
//   and set for pixel coordinates, and popped again. DrawQuad outside the
//   bracket makes its own, so the matrix stacks end as they were.
// - Quads cycle through 64 slots of the vertex buffer so that consecutive
//   quads do not overwrite vertices the device may still read.
// - Blending is left to the caller; depth writing is off and textures clamp.
// - Exit (from the graphics manager's exit event, before the device goes)
//   frees the buffers; the next use makes them again.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/VertexFormat.h"

class AttributeStream;
class Color;
class IntRect;
class Texture;
class Vector2;
class VertexBuffer;

class Render2d : public Singleton<Render2d>
{
public:
    static constexpr int RingSize = 64;

    ~Render2d() override;

    void Exit();
    void Begin2D();
    void End2D();
    // True when the slot ring wrapped to its start. uv may be null: the
    // whole texture.
    bool DrawQuad(const IntRect& rect, Texture* texture, const Color& color, const Vector2* uv, float z);
    // One colour per corner: top-left, top-right, bottom-right, bottom-left.
    bool DrawQuadColors(const IntRect& rect, Texture* texture, const Color* corners, const Vector2* uv, float z);

    bool IsIn2D() const { return in2D; }
    int GetRingSlot() const { return ringSlot; }

private:
    friend class Singleton<Render2d>;
    Render2d();

    bool MakeBuffers();

    VertexFormat format;
    VertexBuffer* vertexBuffer = nullptr;
    AttributeStream* indexStream = nullptr;
    RenderStateBlock states;
    bool in2D = false;
    int ringSlot = 0;
    int ringSize = RingSize;
};
