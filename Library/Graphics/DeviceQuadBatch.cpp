/*
 * Collects a frame's quads in CPU arrays and sends them to the device in one upload, followed by
 * one indexed draw per group. AddQuad appends to the vertices and indices and extends the last
 * group or opens another; End uploads, sets the transforms and common states, and then lets
 * DrawGroup add what depends on the material. The device buffers outlive the frame and are
 * replaced only when they are too small or belong to another device. The order is Begin, any
 * number of AddQuad calls, then End.
 */
#include "Library/Graphics/DeviceQuadBatch.h"

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/DrawRange.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderState.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/VertexElement.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// 16-bit indices reach this many vertices; a frame with more starts over.
constexpr int MostVertices = 65536;

namespace Value {
constexpr uint32_t NoCulling = 2;
constexpr uint32_t SourceAlpha = 6;
constexpr uint32_t InverseSourceAlpha = 7;
constexpr uint32_t Disable = 0;
constexpr uint32_t SelectArgument2 = 2;
constexpr uint32_t Modulate = 3;
constexpr uint32_t Diffuse = 1;
constexpr uint32_t TextureColor = 3;
constexpr uint32_t LinearFilter = 1;
constexpr uint32_t PointFilter = 0;
} // namespace Value

// Has to describe QuadVertex byte for byte, since the vertices are copied raw and bound with its
// size as stride. The offsets come out as 0, 12 and 16; the stride, 24, is known only after all
// sizes are added, hence the second loop.
std::array<VertexElement, 3> BatchLayout()
{
    std::array<VertexElement, 3> layout = {
        VertexElement(VertexUsage::Position, ElementType::Float32, 3),
        VertexElement(VertexUsage::Color, ElementType::UInt32, 1),
        VertexElement(VertexUsage::TexCoord, ElementType::Float32, 2),
    };
    int offset = 0;
    for (VertexElement& element : layout) {
        element.offset = offset;
        offset += element.GetSize();
    }
    for (VertexElement& element : layout)
        element.stride = offset;
    return layout;
}

} // namespace

void DeviceQuadBatch::Begin()
{
    vertices.clear();
    indices.clear();
    groups.clear();
    open = true;
}

// Returns the number of indices the current group holds after the quad, or 0 when the quad is
// dropped.
int DeviceQuadBatch::AddQuad(const QuadGeometry& geometry, Material* material)
{
    if (!open)
        return 0;
    // Filling the batch to exactly 65536 vertices is still allowed; a quad that would pass that is
    // left out whole, and the batch stays as it was.
    if (GetVertexCount() + geometry.GetVertexCount() > MostVertices)
        return 0;
    // Only the last group is looked at, which keeps the drawing order that blending depends on:
    // materials A, B, A give three groups. If A holds 8 vertices and 12 indices, B starts at
    // baseVertex 8 and startIndex 12.
    if (groups.empty() || groups.back().material != material) {
        Group next;
        next.material = material;
        next.baseVertex = GetVertexCount();
        next.startIndex = static_cast<int>(indices.size());
        groups.push_back(next);
    }
    Group& group = groups.back();
    vertices.resize(vertices.size() + size_t(geometry.GetVertexCount()));
    indices.resize(indices.size() + size_t(geometry.GetIndexCount()));
    // Taken after both resizes, because growing a vector can move its storage.
    QuadVertex* vertexCursor = &vertices[size_t(group.baseVertex + group.vertexCount)];
    uint16_t* indexCursor = &indices[size_t(group.startIndex + group.indexCount)];
    // Indices count from the start of the group, not of the batch, so the group's vertex count so
    // far goes in; DrawGroup supplies baseVertex. vertexCount may grow only after this call.
    group.indexCount += geometry.AppendTo(vertexCursor, indexCursor, group.vertexCount);
    group.vertexCount += geometry.GetVertexCount();
    return group.indexCount;
}

void DeviceQuadBatch::End()
{
    // Closed ahead of the early return, so quads are refused after End even when nothing could be
    // drawn.
    open = false;
    RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    if (device == nullptr || groups.empty() || !Upload(*device))
        return;
    SetVirtualScreen(*device);
    ApplyBatchStates(*device);
    device->SetStreamSource(0, vertexBuffer, sizeof(QuadVertex));
    device->SetStreamSource(0, indexBuffer, sizeof(uint16_t));
    const std::array<VertexElement, 3> layout = BatchLayout();
    device->SetVertexDeclaration(layout);
    for (const Group& group : groups)
        DrawGroup(*device, group);
}

bool DeviceQuadBatch::MakeBuffers(RenderDevice& device)
{
    if (bufferDevice != &device || vertexCapacity < GetVertexCount() || indexCapacity < int(indices.size())) {
        // Exit sets the device and both capacities back to null and 0, so the new values must be
        // assigned after it.
        Exit();
        // The minimums spare small batches a new buffer each time they grow: 4096 vertices and
        // 6144 indices hold 1024 quads of 4 vertices and 6 indices. A batch of 5000 vertices gets
        // exactly 5000.
        vertexCapacity = std::max(GetVertexCount(), 4096);
        indexCapacity = std::max(int(indices.size()), 6144);
        bufferDevice = &device;
        // The vertex buffer is sized in bytes, the index buffer in indices.
        vertexBuffer = device.CreateVertexBuffer(vertexCapacity * int(sizeof(QuadVertex)));
        indexBuffer
            = device.CreateIndexBuffer(indexCapacity, VertexElement(VertexUsage::Index, ElementType::UInt16, 1));
    }
    return vertexBuffer != nullptr && indexBuffer != nullptr;
}

bool DeviceQuadBatch::Upload(RenderDevice& device)
{
    if (!MakeBuffers(device))
        return false;
    const int vertexBytes = GetVertexCount() * int(sizeof(QuadVertex));
    const int indexBytes = int(indices.size() * sizeof(uint16_t));
    // Locks only the bytes in use, not the whole capacity. Discard suits this because the batch is
    // written afresh and nothing of the old contents is needed.
    void* vertexData = device.LockBuffer(vertexBuffer, 0, vertexBytes, LockMode::Discard);
    if (vertexData == nullptr)
        return false;
    std::memcpy(vertexData, vertices.data(), size_t(vertexBytes));
    device.UnlockBuffer(vertexBuffer);
    void* indexData = device.LockBuffer(indexBuffer, 0, indexBytes, LockMode::Discard);
    if (indexData == nullptr)
        return false;
    std::memcpy(indexData, indices.data(), size_t(indexBytes));
    device.UnlockBuffer(indexBuffer);
    return true;
}

void DeviceQuadBatch::Exit()
{
    // The buffers can be returned only to the device that made them. If the manager now has
    // another device or none, the old pointer is compared but not followed, and the buffers are
    // merely forgotten.
    if (bufferDevice != nullptr && GraphicsManager::Instance()->GetDevice() == bufferDevice) {
        bufferDevice->FreeBuffer(vertexBuffer);
        bufferDevice->FreeBuffer(indexBuffer);
    }
    bufferDevice = nullptr;
    vertexBuffer = indexBuffer = nullptr;
    vertexCapacity = indexCapacity = 0;
}

// A virtual point (x, y) lands on the pixel (x w / 800, y h / 600) of the
// viewport, the size of what is drawn into (the window's size may differ).
void DeviceQuadBatch::SetVirtualScreen(RenderDevice& device) const
{
    const Gfx::Viewport& viewport = device.GetPlatform().GetViewport();
    const auto w = float(viewport.width);
    const auto h = float(viewport.height);
    Matrix4 view;
    // The negative height turns the downward virtual y into an upward one, and the translation
    // puts the origin in the middle. On a 1600 x 1200 viewport the point (0, 0) goes to (-800,
    // 600) and (400, 300) to (0, 0).
    view.Scale(w / VirtualWidth, h / -VirtualHeight, 1.0f);
    view.SetTranslation(-w / 2.0f, h / 2.0f, 0.0f);
    device.SetWorldTransform(Matrix4::Identity);
    device.SetViewTransform(view);
    device.SetProjectionTransform(Matrix4::Ortho(w, h, 0.0f, 100.0f));
}

void DeviceQuadBatch::ApplyBatchStates(RenderDevice& device)
{
    namespace Id = RenderStateId;
    // Set once before the groups, so states of a material come later and win. Disabling stage 1
    // ends the texture stages after stage 0.
    const RenderState states[] = {
        { Id::Culling, Value::NoCulling },
        { Id::Lighting, 0 },
        { Id::DepthTest, 0 },
        { Id::AlphaTest, 0 },
        { Id::Fog, 0 },
        { Id::AlphaBlend, 1 },
        { Id::SourceBlend, Value::SourceAlpha },
        { Id::DestinationBlend, Value::InverseSourceAlpha },
        { Id::ColorArgument1, Value::TextureColor, 0 },
        { Id::ColorArgument2, Value::Diffuse, 0 },
        { Id::AlphaArgument1, Value::TextureColor, 0 },
        { Id::AlphaArgument2, Value::Diffuse, 0 },
        { Id::MagFilter, Value::LinearFilter, 0 },
        { Id::MinFilter, Value::LinearFilter, 0 },
        { Id::MipFilter, Value::PointFilter, 0 },
        { Id::ColorOperation, Value::Disable, 1 },
        { Id::AlphaOperation, Value::Disable, 1 },
    };
    for (const RenderState& state : states)
        device.ApplyRenderState(state);
}

void DeviceQuadBatch::DrawGroup(RenderDevice& device, const Group& group)
{
    Texture* texture = group.material != nullptr ? group.material->GetTexture(0) : nullptr;
    if (group.material != nullptr) {
        for (const RenderState& state : group.material->GetStates().GetStates()) {
            // The texture is bound below from the material's slot 0, so its state entry is passed
            // over.
            if (state.id != RenderStateId::StageTexture)
                device.ApplyRenderState(state);
        }
    }
    device.SetTexture(0, texture != nullptr ? texture->GetDeviceTexture() : nullptr);
    // Chosen after the material's states so that they cannot override it. Without a texture,
    // argument 2, the vertex colour, is taken alone.
    const uint32_t operation = texture != nullptr ? Value::Modulate : Value::SelectArgument2;
    device.ApplyRenderState(RenderState(RenderStateId::ColorOperation, operation, 0));
    device.ApplyRenderState(RenderState(RenderStateId::AlphaOperation, operation, 0));
    // The lowest index is 0 because indices are relative to the group; 12 indices make 4
    // triangles.
    device.DrawIndexed(
        PrimitiveKind::TriangleList, group.baseVertex, 0, group.vertexCount, group.startIndex, group.indexCount / 3);
}
