// A vertex or an index buffer as the render device made it. Owned by
// RenderDevice (CreateVertexBuffer, CreateIndexBuffer, FreeBuffer); the
// rest of the engine only passes the pointer around.
#pragma once

#include "Library/Platform/Render/PlatformBuffer.h"

#include <memory>

struct DeviceBuffer
{
    std::unique_ptr<Gfx::PlatformBuffer> buffer;

    bool IsIndexBuffer() const { return buffer && buffer->IsIndexBuffer(); }
};
