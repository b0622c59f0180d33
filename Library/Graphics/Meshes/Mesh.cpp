/*
 * Draws groups of primitives from one shared vertex buffer and index stream, and keeps bounds read
 * back from the vertices. Render narrows down to RenderGroup, which sets states around the draw,
 * while RenderGeometry issues the draws alone. Two flags in a group say whether its draw range and
 * material are freed with it, and the setters update them on replacement. Replacing the vertex
 * buffer marks the bounds dirty, and UpdateBounds has to run before GetBounds or GetSphere shows
 * the change.
 */
#include "Library/Graphics/Meshes/Mesh.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Material.h"

Mesh::Mesh(VertexBuffer* vertexBuffer, AttributeStream* indexStream)
    : vertexBuffer(vertexBuffer)
    , indexStream(indexStream)
{
}

Mesh::~Mesh()
{
    ClearGroups();
    SetVertexBuffer(nullptr);
    SetIndexStream(nullptr);
}

void Mesh::SetVertexBuffer(VertexBuffer* buffer)
{
    // The old buffer is deleted first, so the argument must not be the buffer already held.
    delete vertexBuffer;
    vertexBuffer = buffer;
    boundsDirty = true;
}

void Mesh::SetIndexStream(AttributeStream* stream)
{
    if (indexStream != nullptr)
        indexStream->Release();
    // No reference is added, because the caller's reference passes to the mesh.
    indexStream = stream;
}

// Leaves the ownership flags set, so the group must be discarded afterwards, as ClearGroups does.
void Mesh::FreeGroup(PrimitiveGroup& group)
{
    if (group.ownsDrawRange)
        GraphicsManager::Instance()->FreeDrawRange(group.drawRange);
    if (group.ownsMaterial)
        delete group.material;
    group.material = nullptr;
}

void Mesh::ClearGroups()
{
    for (PrimitiveGroup& group : groups)
        FreeGroup(group);
    groups.clear();
}

void Mesh::AddPrimitiveGroup(int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount,
    Material* material, int primitiveKind)
{
    PrimitiveGroup group;
    group.drawRange = GraphicsManager::Instance()->CreateDrawRange(
        baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
    group.startIndex = startIndex;
    group.primitiveCount = primitiveCount;
    group.material = material;
    groups.push_back(group);
}

void Mesh::SetPrimitiveGroup(
    int index, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, Material* material)
{
    PrimitiveGroup& group = groups[size_t(index)];
    // A group given the material it already holds must not delete it, since the same pointer is
    // stored again below. The index is unchecked and has to name an existing group.
    if (material != group.material && group.ownsMaterial)
        delete group.material;
    GraphicsManager::Instance()->UpdateDrawRange(
        group.drawRange, baseVertex, minIndex, vertexCount, startIndex, primitiveCount, PrimitiveKind::TriangleList);
    group.startIndex = startIndex;
    group.primitiveCount = primitiveCount;
    group.material = material;
    group.ownsDrawRange = true;
    // From here the group deletes the material, so the caller gives it up.
    group.ownsMaterial = true;
}

void Mesh::SetGroupMaterial(int index, Material* material)
{
    PrimitiveGroup& group = groups[size_t(index)];
    // Given the material it already owns, the group keeps using it but leaves its deletion to the
    // caller.
    if (group.ownsMaterial && group.material != material)
        delete group.material;
    group.material = material;
    group.ownsMaterial = false;
}

void Mesh::SetGroupDrawRange(int index, const DrawRange& range)
{
    PrimitiveGroup& group = groups[size_t(index)];
    if (group.ownsDrawRange)
        GraphicsManager::Instance()->FreeDrawRange(group.drawRange);
    // The group's primitiveCount keeps its old value and still decides whether the group is drawn.
    group.drawRange = range;
    group.ownsDrawRange = false;
}

void Mesh::BindBuffers() const
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVertexBuffer(vertexBuffer);
    graphics->SetIndexBuffer(indexStream);
}

void Mesh::Render()
{
    // Visibility is tested here alone; calling RenderGroups or RenderGeometry directly draws a
    // hidden mesh too.
    if (visible)
        RenderGroups(GetGroupCount());
}

void Mesh::RenderGroups(int count)
{
    RenderGroupRange(0, count);
}

void Mesh::RenderGroupRange(int first, int end)
{
    if (vertexBuffer == nullptr || indexStream == nullptr)
        return;
    BindBuffers();
    // With 3 groups, a call for 1 to 10 draws groups 1 and 2; first must not be negative.
    for (int i = first; i < end && i < GetGroupCount(); ++i)
        RenderGroup(groups[size_t(i)], true);
}

void Mesh::ApplyGroupStates(int end)
{
    // Nothing is bound here, but RenderGroupRange sets no states without buffers, so this has to
    // leave them alone too.
    if (vertexBuffer == nullptr || indexStream == nullptr)
        return;
    for (int i = 0; i < end && i < GetGroupCount(); ++i)
        RenderGroup(groups[size_t(i)], false);
}

void Mesh::RenderGroup(const PrimitiveGroup& group, bool draw)
{
    // A skipped group sets no states, so those left by the group before it stay in force.
    if (!group.enabled || group.primitiveCount <= 0)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    if (group.material != nullptr)
        graphics->SetRenderStates(group.material->GetStates());
    if (draw)
        graphics->DrawRange(group.drawRange);
    if (group.material != nullptr && group.material->GetPostStates().GetCount() > 0)
        graphics->SetRenderStates(group.material->GetPostStates());
}

void Mesh::RenderGeometry()
{
    RenderGeometry(GetGroupCount());
}

void Mesh::RenderGeometry(int count)
{
    if (vertexBuffer == nullptr || indexStream == nullptr)
        return;
    BindBuffers();
    for (int i = 0; i < count && i < GetGroupCount(); ++i) {
        if (groups[size_t(i)].primitiveCount > 0)
            GraphicsManager::Instance()->DrawRange(groups[size_t(i)].drawRange);
    }
}

void Mesh::UpdateBounds()
{
    if (!boundsDirty)
        return;
    // Reset ahead of the vertex test, so a mesh that lost its vertices does not keep stale bounds.
    bounds.Reset();
    sphere.Clear();
    AttributeStream* positions = vertexBuffer != nullptr ? vertexBuffer->FindStream(VertexUsage::Position, 0) : nullptr;
    const int count = BoundedVertexCount();
    if (positions != nullptr && count > 0) {
        // Three packed floats per vertex: 4 vertices need 12.
        std::vector<float> points(size_t(count) * 3);
        const VertexElement point(VertexUsage::Position, ElementType::Float32, 3);
        positions->ReadElements(points.data(), point, 0, count);
        bounds.Extend(points.data(), count);
        Sphere::FromPoints(points.data(), count, sphere);
    }
    boundsDirty = false;
}

void Mesh::SetBounds(const AABB& box, const Sphere& enclosing)
{
    bounds = box;
    sphere = enclosing;
    boundsDirty = false;
}

int Mesh::BoundedVertexCount() const
{
    return vertexBuffer != nullptr ? vertexBuffer->GetVertexCount() : 0;
}

bool Mesh::HasAlphaTexture() const
{
    // Disabled groups count too, and empty stages are passed over.
    for (const PrimitiveGroup& group : groups) {
        for (int stage = 0; group.material != nullptr && stage < group.material->GetTextureCount(); ++stage) {
            const Texture* texture = group.material->GetTexture(stage);
            if (texture != nullptr && texture->HasAlpha())
                return true;
        }
    }
    return false;
}
