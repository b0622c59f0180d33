/*
 * Ties the device buffers of a mesh to one AttributeStream per format element and moves vertex
 * data in through them. elementStreams runs parallel to the format's element list, so a lookup
 * asks the format for an index and uses it on the vector. lockedStream remembers the one stream
 * that LockStream chose, and GetLockedData and UnlockStream work on that one. WriteElements uses
 * this path for a raw copy and otherwise hands each attribute to its element stream.
 */
#include "Library/Graphics/Device/VertexBuffer.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"

#include <cstring>

VertexBuffer::VertexBuffer(const VertexFormat& format, const std::vector<DeviceBuffer*>& streamBuffers, int vertexCount)
    : vertexCount(vertexCount)
    , format(format)
{
    for (const VertexElement& element : format.GetElements()) {
        DeviceBuffer* buffer
            = element.stream < int(streamBuffers.size()) ? streamBuffers[size_t(element.stream)] : nullptr;
        auto* stream = new AttributeStream(buffer, element, vertexCount);
        // Elements of one stream share a device buffer, so none of their attribute streams may own
        // it; the destructor returns the buffers itself.
        stream->SetOwnsBuffer(false);
        elementStreams.push_back(stream);
    }
}

VertexBuffer::~VertexBuffer()
{
    UnlockStream();
    GraphicsManager* graphics = GraphicsManager::Instance();
    // A buffer made later at this address must not pass for this one.
    if (graphics->GetVertexBuffer() == this)
        graphics->SetVertexBuffer(nullptr);
    RenderDevice* device = graphics->GetDevice();
    // GetStreamBuffer finds the buffers through elementStreams, so this must come before those are
    // released. Going by stream and not by element returns a buffer shared by three elements once.
    for (int stream = 0; stream < GetStreamCount() && device != nullptr; ++stream)
        device->FreeBuffer(GetStreamBuffer(stream));
    for (AttributeStream* stream : elementStreams)
        stream->Release();
    elementStreams.clear();
}

AttributeStream* VertexBuffer::FindStream(int usage, int n) const
{
    const int i = format.FindElement(usage, n);
    return i < 0 ? nullptr : elementStreams[size_t(i)];
}

AttributeStream* VertexBuffer::FirstStreamOf(int stream) const
{
    const int i = format.FirstElementOfStream(stream);
    return i < 0 ? nullptr : elementStreams[size_t(i)];
}

DeviceBuffer* VertexBuffer::GetStreamBuffer(int stream) const
{
    const AttributeStream* first = FirstStreamOf(stream);
    return first != nullptr ? first->GetDeviceBuffer() : nullptr;
}

bool VertexBuffer::LockStream(int stream, int first, int count, int mode)
{
    AttributeStream* element = FirstStreamOf(stream);
    if (element == nullptr)
        return false;
    // Recorded before the lock is tried, so UnlockStream has to follow a refused lock too, as in
    // WriteElements.
    lockedStream = stream;
    return element->Lock(first, count, mode);
}

void VertexBuffer::UnlockStream()
{
    if (lockedStream < 0)
        return;
    if (AttributeStream* element = FirstStreamOf(lockedStream))
        element->Unlock();
    lockedStream = -1;
}

uint8_t* VertexBuffer::GetLockedData() const
{
    const AttributeStream* element = lockedStream < 0 ? nullptr : FirstStreamOf(lockedStream);
    return element != nullptr ? element->GetData() : nullptr;
}

void VertexBuffer::WriteElements(const void* data, const VertexFormat& sourceFormat, int first, int count, int mode)
{
    if (count < 0)
        count = vertexCount - first;
    // With equal types, offsets and stride the source can be copied as raw bytes: 10 vertices of
    // stride 24 are 240 bytes.
    if (GetStreamCount() == 1 && format.StreamEquals(0, sourceFormat)) {
        if (LockStream(0, first, count, mode))
            std::memcpy(GetLockedData(), data, size_t(count) * size_t(format.GetStride(0)));
        UnlockStream();
        return;
    }
    for (const VertexElement& source : sourceFormat.GetElements()) {
        if (AttributeStream* target = FindStream(source.usage, source.usageIndex))
            target->WriteElements(data, source, first, count, mode);
    }
}
