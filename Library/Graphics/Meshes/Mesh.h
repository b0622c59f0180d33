// Drawable indexed geometry: one vertex buffer, one index stream and a list
// of primitive groups, each a range of the index data drawn with its own
// material; with a box and a sphere around its positions.
//
// Contract:
// - The mesh owns its vertex buffer, holds a reference on its index stream,
//   and frees the draw ranges and deletes the materials that its groups own.
// - Render binds the buffers once (the graphics manager skips unchanged
//   bindings) and draws the enabled groups with primitives, each between
//   its material's before and after blocks; RenderGeometry draws every
//   group with primitives and no material, for shadow and depth passes.
// - Bounds are read back from the first position element on demand, only
//   when the geometry was marked changed.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Meshes/PrimitiveGroup.h"

#include <vector>

class AttributeStream;
class VertexBuffer;

class Mesh : public Uncopyable
{
public:
    // Either may be null; the mesh takes over the buffer and the caller's
    // reference on the stream.
    Mesh(VertexBuffer* vertexBuffer, AttributeStream* indexStream);
    ~Mesh() override;

    void AddPrimitiveGroup(int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount,
        Material* material, int primitiveKind);
    // Refills an existing group as a triangle list; an owned old material
    // that is not the new one is deleted.
    void SetPrimitiveGroup(int group, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount,
        Material* material);
    // The new material is not owned by the group.
    void SetGroupMaterial(int group, Material* material);
    // The new range is not owned by the group.
    void SetGroupDrawRange(int group, const DrawRange& range);
    Material* GetMaterial(int group) const { return groups[size_t(group)].material; }
    PrimitiveGroup& GetGroup(int group) { return groups[size_t(group)]; }
    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    void ClearGroups();

    void Render();
    void RenderGroups(int count);
    // Groups first to end - 1 (clamped to the groups there are).
    void RenderGroupRange(int first, int end);
    // The states that drawing groups 0 to end - 1 would leave set, with
    // nothing drawn: for groups whose pixels are already on the target.
    void ApplyGroupStates(int end);
    void RenderGeometry();
    void RenderGeometry(int count);

    void UpdateBounds();
    void SetBoundsDirty() { boundsDirty = true; }
    // Bounds the owner knows better than the vertices do (a mesh placed by
    // a bone); they count as current until the geometry is marked changed.
    void SetBounds(const AABB& box, const Sphere& enclosing);
    const AABB& GetBounds() const { return bounds; }
    const Sphere& GetSphere() const { return sphere; }
    bool HasAlphaTexture() const;

    bool IsShared() const { return shared; }
    void SetShared(bool on) { shared = on; }
    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    VertexBuffer* GetVertexBuffer() const { return vertexBuffer; }
    AttributeStream* GetIndexStream() const { return indexStream; }

protected:
    // The vertices that hold geometry: all of the buffer here; a mesh that
    // fills its buffer bit by bit counts only what it wrote.
    virtual int BoundedVertexCount() const;
    // Replaces the vertex buffer (deleting the old one) or the index stream
    // (releasing the old one).
    void SetVertexBuffer(VertexBuffer* buffer);
    void SetIndexStream(AttributeStream* stream);

private:
    void BindBuffers() const;
    static void RenderGroup(const PrimitiveGroup& group, bool draw);
    static void FreeGroup(PrimitiveGroup& group);

    bool shared = false;
    bool visible = true;
    VertexBuffer* vertexBuffer;
    AttributeStream* indexStream;
    std::vector<PrimitiveGroup> groups;
    AABB bounds;
    Sphere sphere;
    bool boundsDirty = true;
};
