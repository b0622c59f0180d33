// A mesh whose vertex and index storage grows by doubling while data is
// appended; its owner adds and updates the primitive groups from the counts.
//
// Contract:
// - An append grows the storage when the new count would reach the
//   capacity, so storage is never completely full; the new capacity is
//   twice the old, or twice the old plus the append when that is short.
//   Growing keeps what was written.
// - Clearing sets a count to 0 and keeps the storage.
// - An index that a 16-bit stream cannot hold is refused with a log line,
//   with the whole append it came in.
// - Main thread only.
#pragma once

#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <cstdint>

class GrowingMesh : public Mesh
{
public:
    GrowingMesh(int vertexCapacity, int indexCapacity, const VertexFormat& format, int indexType);

    // Answer the new vertex count.
    int AddVertices(int n, const void* data, const VertexFormat& sourceFormat);
    int AddVertices(int n, const void* data);
    void AddVertex(const void* data, const VertexFormat& sourceFormat);
    void AddVertex(const void* data);
    // Answers the new index count.
    int AddIndices(int n, const int32_t* indices);
    void AddIndex(int index);
    void ClearVertices()
    {
        vertexCount = 0;
        SetBoundsDirty();
    }
    void ClearIndices() { indexCount = 0; }
    void ResizeVertices(int n);
    void ResizeIndices(int n);

    int GetVertexCount() const { return vertexCount; }
    int GetVertexCapacity() const { return vertexCapacity; }
    int GetIndexCount() const { return indexCount; }
    int GetIndexCapacity() const { return indexCapacity; }
    const VertexFormat& GetFormat() const { return format; }

protected:
    int BoundedVertexCount() const override { return vertexCount; }

private:
    static int GrownCapacity(int capacity, int count, int n);

    int vertexCount = 0;
    int vertexCapacity = 0;
    int indexCount = 0;
    int indexCapacity = 0;
    VertexFormat format;
    int indexType;
};
