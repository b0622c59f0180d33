// The vertices and indices of a 2D quad (or a few) in the layout of the
// sprite batch: position x, y, z, a packed A8R8G8B8 colour and u, v, 24
// bytes a vertex. A quad's corners run top-left, top-right, bottom-right,
// bottom-left, drawn as the triangles 0, 1, 3 and 1, 2, 3.
//
// A plain container: the owner fills it and hands it to a batch, which
// copies it; nothing keeps a pointer into it.
#pragma once

#include <cstdint>
#include <vector>

class Color;

struct QuadVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(QuadVertex) == 24);

class QuadGeometry
{
public:
    static constexpr uint16_t QuadIndices[6] = { 0, 1, 3, 1, 2, 3 };

    // Zeroed vertices and indices.
    QuadGeometry(int vertexCount, int indexCount);
    // One quad with the quad's indices.
    static QuadGeometry Quad();

    void Clear();
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    int GetIndexCount() const { return static_cast<int>(indices.size()); }
    QuadVertex& Vertex(int i) { return vertices[i]; }
    const QuadVertex& Vertex(int i) const { return vertices[i]; }
    const QuadVertex* GetVertices() const { return vertices.data(); }
    void SetIndex(int i, uint16_t value) { indices[i] = value; }
    uint16_t GetIndex(int i) const { return indices[i]; }
    const uint16_t* GetIndices() const { return indices.data(); }

    // Each channel times 255, truncated.
    void SetVertexColor(int i, const Color& color);
    Color GetVertexColor(int i) const;
    void SetVertexAlpha(int i, float alpha);
    float GetVertexAlpha(int i) const;

    // Copies the vertices to *vertexCursor and the indices plus baseIndex to
    // *indexCursor, advancing both; answers the index count.
    int AppendTo(QuadVertex*& vertexCursor, uint16_t*& indexCursor, int baseIndex) const;

private:
    std::vector<QuadVertex> vertices;
    std::vector<uint16_t> indices;
};
