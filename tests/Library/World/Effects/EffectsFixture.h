// The effects' tests: the graphics manager over the null device (which
// keeps what the vertex buffers hold) and quads read back from a mesh; the
// settings come from a QueuedSerializer.
#pragma once

#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/World/Effects/BillboardVertex.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/Graphics/GraphicsFixture.h"

#include <vector>

class EffectsTest : public GraphicsTest
{
protected:
    // The first count vertices of the mesh's buffer.
    static std::vector<BillboardVertex> Vertices(const Mesh& mesh, int count)
    {
        VertexBuffer* buffer = mesh.GetVertexBuffer();
        std::vector<BillboardVertex> vertices;
        if (buffer == nullptr || !buffer->LockStream(0, 0, -1, LockMode::ReadOnly)) {
            ADD_FAILURE() << "no vertices to read";
            return vertices;
        }
        const auto* data = reinterpret_cast<const BillboardVertex*>(buffer->GetLockedData());
        vertices.assign(data, data + count);
        buffer->UnlockStream();
        return vertices;
    }
};
