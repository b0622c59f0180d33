// The sprite batch: every 2D quad of a frame (HUD, menus, text, cursor,
// loading screen) is collected into one dynamic mesh and drawn at the end
// of the 2D pass, in the order it came, with one draw call per run of quads
// of one material. Coordinates are those of an 800 x 600 virtual screen,
// whatever the size of the target. Leading groups that stand still from
// frame to frame over a freshly cleared back buffer are copied from a
// picture of them instead (SpriteBackdrop), with the same pixels.
//
// Contract:
// - Init after the graphics manager, Exit before it. The batch and the
//   backdrop's picture live on the device: when the graphics manager exits
//   first, its exit event exits the sprite manager too, and an Init over a
//   running sprite manager exits it first. Begin and End nest; only the
//   outermost pair opens and draws the batch.
// - Drawing sets the sprite states for the batch and then puts back exactly
//   the states it changed; matrices are pushed and popped around it.
// - A frame that brings more than the batch holds (10000 vertices, 15000
//   indices) draws what it has so far and carries on in the emptied batch.
//   A quad that comes while no batch is open is dropped.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Sprites/IQuadBatch.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Graphics/Sprites/SpriteBackdrop.h"

class Color;
class Mesh;
class Rect;
class Vector2;
class Vector3;
class VertexFormat;

class SpriteManager : public Singleton<SpriteManager>, public IQuadBatch
{
public:
    enum : int
    {
        NotInitialised = 0,
        Ready = 1,
        BatchOpen = 2
    };
    static constexpr int VertexCapacity = 10000;
    static constexpr int IndexCapacity = 15000;

    ~SpriteManager() override;

    bool Init();
    void Exit();
    void Begin();
    void End();
    // Answers the index count of the pending group.
    int AddQuad(const QuadGeometry& geometry, Material* material) override;
    void DrawRectangle(const Rect& rect, const Color& color);
    void DrawLine(const Vector2& from, const Vector2& to, const Color& color, float width);

    // Window pixels to virtual-screen units, in place.
    void PixelToVirtual(Vector2& point) const;
    // A world point through the current view and projection, in window
    // pixels.
    void WorldToScreen(const Vector3& point, Vector2* out) const;
    float VirtualToViewX(float x) const;
    float VirtualToViewY(float y) const;
    void BeginVirtual2D();
    void EndVirtual2D();
    void SetVirtualSize(int width, int height);
    void ResetBatch();

    int GetState() const { return state; }
    int GetGroupCount() const { return groupCount; }
    Mesh* GetBatchMesh() const { return batchMesh; }
    const RenderStateBlock& GetSpriteStates() const { return spriteStates; }
    const SpriteBackdrop& GetBackdrop() const { return backdrop; }

    // The untextured, unlit, depth-free states of 2D drawing, blending
    // aside, shared with the immediate 2D renderer.
    static void AddFlatStates(RenderStateBlock& block);

private:
    friend class Singleton<SpriteManager>;
    SpriteManager() = default;

    bool OpenBatch();
    void DrawBatch();
    void CloseGroup();
    void Append(const QuadGeometry& geometry, Material* material);

    int state = NotInitialised;
    Mesh* batchMesh = nullptr;
    VertexFormat* format = nullptr;
    RenderStateBlock spriteStates;
    RenderStateBlock savedStates;
    Material* rectangleMaterial = nullptr;
    int nesting = 0;
    int groupBaseVertex = 0;
    int groupStartIndex = 0;
    QuadVertex* vertexCursor = nullptr;
    uint16_t* indexCursor = nullptr;
    const QuadVertex* batchVertices = nullptr;
    const uint16_t* batchIndices = nullptr;
    SpriteBackdrop backdrop;
    int groupVertexCount = 0;
    int groupIndexCount = 0;
    Material* groupMaterial = nullptr;
    int vertexCapacity = VertexCapacity;
    int indexCapacity = IndexCapacity;
    int groupCount = 0;
    int virtualWidth = 800;
    int virtualHeight = 600;
    QuadGeometry* rectangleGeometry = nullptr;
};
