// The frame's 2D quads drawn through the engine's render device, in the
// least way: it stands in for the sprite batch until that exists, and does
// what the text display needs of one.
//
// Begin empties the batch; AddQuad copies a quad and starts a new draw
// group where the material changes; End draws the groups in order on the
// 800 x 600 virtual screen with alpha blending, depth test and lighting
// off and the stage-0 texture modulated by the vertex colour (a material
// without a texture draws its vertex colours). End leaves those states
// set: nothing else draws after the 2D pass yet. Without a device, or
// outside Begin and End, quads are dropped.
//
// Main thread only.
#pragma once

#include "Library/Core/Singleton.h"
#include "Library/Graphics/IQuadBatch.h"
#include "Library/Graphics/QuadGeometry.h"

#include <cstdint>
#include <vector>

struct DeviceBuffer;
class RenderDevice;

class DeviceQuadBatch : public Singleton<DeviceQuadBatch>, public IQuadBatch
{
public:
    static constexpr int VirtualWidth = 800;
    static constexpr int VirtualHeight = 600;

    void Begin();
    int AddQuad(const QuadGeometry& geometry, Material* material) override;
    void End();
    // Frees the device buffers, before the device goes.
    void Exit();

    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }

private:
    friend class Singleton<DeviceQuadBatch>;
    DeviceQuadBatch() = default;

    struct Group
    {
        Material* material = nullptr;
        int baseVertex = 0;
        int vertexCount = 0;
        int startIndex = 0;
        int indexCount = 0;
    };

    bool MakeBuffers(RenderDevice& device);
    bool Upload(RenderDevice& device);
    void SetVirtualScreen(RenderDevice& device) const;
    static void ApplyBatchStates(RenderDevice& device);
    static void DrawGroup(RenderDevice& device, const Group& group);

    std::vector<QuadVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Group> groups;
    bool open = false;
    RenderDevice* bufferDevice = nullptr;
    DeviceBuffer* vertexBuffer = nullptr;
    DeviceBuffer* indexBuffer = nullptr;
    int vertexCapacity = 0;
    int indexCapacity = 0;
};
