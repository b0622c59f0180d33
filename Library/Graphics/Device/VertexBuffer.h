// The vertex storage of one mesh: one device buffer per stream of its
// format and one attribute stream per element, through which single
// attributes are locked, read and written with type conversion.
//
// Contract:
// - Made only by GraphicsManager::CreateVertexBuffer. The vertex buffer owns
//   the device buffers of its streams; the element streams only look at
//   them. Destroying it takes it out of the graphics manager's binding
//   record, returns the device buffers and releases the element streams.
// - WriteElements copies a whole run at once when the buffer is one stream
//   laid out exactly as the source; otherwise it copies attribute by
//   attribute, matching usage and usage index, and skips source attributes
//   the buffer lacks.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Uncopyable.h"
#include "Library/Graphics/Device/VertexFormat.h"

#include <cstdint>
#include <vector>

class AttributeStream;
struct DeviceBuffer;

class VertexBuffer : public Uncopyable
{
public:
    // One device buffer per stream of the format, in stream order.
    VertexBuffer(const VertexFormat& format, const std::vector<DeviceBuffer*>& streamBuffers, int vertexCount);
    ~VertexBuffer() override;

    const VertexFormat& GetFormat() const { return format; }
    int GetStreamCount() const { return format.GetStreamCount(); }
    int GetVertexCount() const { return vertexCount; }
    AttributeStream* GetElementStream(int i) const { return elementStreams[i]; }
    // The stream of the n-th element (from 0) of that usage, or null.
    AttributeStream* FindStream(int usage, int n) const;
    DeviceBuffer* GetStreamBuffer(int stream) const;

    // count -1 runs to the end; answers whether data was obtained.
    bool LockStream(int stream, int first, int count, int mode);
    void UnlockStream();
    uint8_t* GetLockedData() const;

    // count vertices (-1: from first to the end) of an array laid out by
    // sourceFormat, into the buffer from vertex first.
    void WriteElements(const void* data, const VertexFormat& sourceFormat, int first, int count, int mode);

private:
    AttributeStream* FirstStreamOf(int stream) const;

    int lockedStream = -1;
    int vertexCount;
    VertexFormat format;
    std::vector<AttributeStream*> elementStreams;
};
