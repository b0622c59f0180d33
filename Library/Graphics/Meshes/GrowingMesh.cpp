/*
 * Appends vertices and indices behind those already written, moving to larger storage when an
 * append would fill the current one. An accepted append asks GrownCapacity for a size, resizes if
 * it differs, writes at the current count and then advances the count. The resize methods copy the
 * old contents across before the base class disposes of the old storage.
 */
#include "Library/Graphics/Meshes/GrowingMesh.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/VertexBuffer.h"

#include <algorithm>
#include <cstring>

// The base starts with null storage, so these resizes have nothing to copy. They read format and
// indexType, which must therefore be set before the body runs.
GrowingMesh::GrowingMesh(int vertexCapacity, int indexCapacity, const VertexFormat& format, int indexType)
    : Mesh(nullptr, nullptr)
    , format(format)
    , indexType(indexType)
{
    ResizeVertices(vertexCapacity);
    ResizeIndices(indexCapacity);
}

int GrowingMesh::GrownCapacity(int capacity, int count, int n)
{
    // Reaching the capacity exactly already grows: capacity 8 with 5 used and 3 more gives 16.
    // With capacity 4, 3 used and 10 more, doubling to 8 falls short of 13, so the result is 8 +
    // 10 = 18.
    if (count + n < capacity)
        return capacity;
    const int doubled = capacity * 2;
    return doubled > count + n ? doubled : doubled + n;
}

int GrowingMesh::AddVertices(int n, const void* data, const VertexFormat& sourceFormat)
{
    const int needed = GrownCapacity(vertexCapacity, vertexCount, n);
    if (needed != vertexCapacity)
        ResizeVertices(needed);
    if (GetVertexBuffer() != nullptr)
        GetVertexBuffer()->WriteElements(data, sourceFormat, vertexCount, n, LockMode::Write);
    vertexCount += n;
    // A write into the existing buffer does not pass through SetVertexBuffer, so the bounds are
    // marked here.
    SetBoundsDirty();
    return vertexCount;
}

int GrowingMesh::AddVertices(int n, const void* data)
{
    return AddVertices(n, data, format);
}

void GrowingMesh::AddVertex(const void* data, const VertexFormat& sourceFormat)
{
    AddVertices(1, data, sourceFormat);
}

void GrowingMesh::AddVertex(const void* data)
{
    AddVertices(1, data, format);
}

int GrowingMesh::AddIndices(int n, const int32_t* indices)
{
    AttributeStream* stream = GetIndexStream();
    const bool sixteenBit = stream == nullptr || stream->GetElement().elementType == ElementType::UInt16;
    // Checked before growing or writing, so a refused append leaves storage and count as they
    // were. For a 16-bit stream 65535 passes, while 65536 and -1 do not.
    const int32_t* tooLarge = std::find_if(indices, indices + n, [](int32_t i) { return i < 0 || i > 0xFFFF; });
    if (sixteenBit && tooLarge != indices + n) {
        Debug::Print("!!Warning!! GrowingMesh::AddIndices: index %d does not fit a 16-bit stream, %d indices "
                     "refused !!Warning!!\n",
            *tooLarge, n);
        return indexCount;
    }
    const int needed = GrownCapacity(indexCapacity, indexCount, n);
    if (needed != indexCapacity)
        ResizeIndices(needed);
    const VertexElement source(VertexUsage::Index, ElementType::UInt32, 1);
    if (GetIndexStream() != nullptr)
        GetIndexStream()->WriteElements(indices, source, indexCount, n, LockMode::Write);
    indexCount += n;
    return indexCount;
}

void GrowingMesh::AddIndex(int index)
{
    const int32_t one = index;
    AddIndices(1, &one);
}

void GrowingMesh::ResizeVertices(int n)
{
    VertexBuffer* grown = GraphicsManager::Instance()->CreateVertexBuffer(format, n);
    VertexBuffer* old = GetVertexBuffer();
    if (old != nullptr && grown != nullptr) {
        // The smaller capacity bounds the copy, so shrinking does not write past the new buffer.
        const int kept = std::min(vertexCapacity, n);
        for (int stream = 0; stream < format.GetStreamCount(); ++stream) {
            if (old->LockStream(stream, 0, -1, LockMode::Write) && grown->LockStream(stream, 0, -1, LockMode::Write))
                std::memcpy(
                    grown->GetLockedData(), old->GetLockedData(), size_t(kept) * size_t(format.GetStride(stream)));
            old->UnlockStream();
            grown->UnlockStream();
        }
    }
    // This deletes the old buffer, so the copy has to be finished by now.
    SetVertexBuffer(grown);
    vertexCapacity = n;
}

void GrowingMesh::ResizeIndices(int n)
{
    AttributeStream* grown = GraphicsManager::Instance()->CreateIndexStream(indexType, n);
    AttributeStream* old = GetIndexStream();
    if (old != nullptr && grown != nullptr) {
        const int kept = std::min(indexCapacity, n);
        if (old->Lock(0, -1, LockMode::Write) && grown->Lock(0, -1, LockMode::Write))
            std::memcpy(grown->GetData(), old->GetData(), size_t(kept) * size_t(old->GetElement().GetSize()));
        old->Unlock();
        grown->Unlock();
    }
    SetIndexStream(grown);
    indexCapacity = n;
}
