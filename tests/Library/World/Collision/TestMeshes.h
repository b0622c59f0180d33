// Small meshes for the collision tests and benchmarks, made on the graphics
// manager's device from plain lists: positions and triangle indices, and
// where given normals, texture coordinates, packed colours and the
// triangle counts of the primitive groups.
#pragma once

#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct MeshData
{
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    std::vector<Vector3> normals;
    std::vector<Vector2> texCoords;
    std::vector<uint32_t> colors;
    // Triangles per group, in index order; one group over all when empty.
    std::vector<int> groupTriangles;
};

inline std::unique_ptr<Mesh> MakeMesh(const MeshData& data)
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    if (!data.normals.empty())
        format.AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    if (!data.texCoords.empty())
        format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    if (!data.colors.empty())
        format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    GraphicsManager* graphics = GraphicsManager::Instance();
    const int vertexCount = int(data.positions.size());
    VertexBuffer* buffer = graphics->CreateVertexBuffer(format, vertexCount);
    const auto write = [&](int usage, int type, int components, const void* source) {
        buffer->FindStream(usage, 0)->WriteElements(source, VertexElement(usage, type, components), 0, vertexCount, 0);
    };
    write(VertexUsage::Position, ElementType::Float32, 3, data.positions.data());
    if (!data.normals.empty())
        write(VertexUsage::Normal, ElementType::Float32, 3, data.normals.data());
    if (!data.texCoords.empty())
        write(VertexUsage::TexCoord, ElementType::Float32, 2, data.texCoords.data());
    if (!data.colors.empty())
        write(VertexUsage::Color, ElementType::UInt32, 1, data.colors.data());
    const int indexCount = int(data.indices.size());
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, indexCount);
    indices->WriteElements(
        data.indices.data(), VertexElement(VertexUsage::Index, ElementType::UInt32, 1), 0, indexCount, 0);
    auto mesh = std::make_unique<Mesh>(buffer, indices);
    const std::vector<int> groups
        = data.groupTriangles.empty() ? std::vector<int> { indexCount / 3 } : data.groupTriangles;
    int first = 0;
    for (const int triangles : groups) {
        mesh->AddPrimitiveGroup(0, 0, vertexCount, first, triangles, nullptr, PrimitiveKind::TriangleList);
        first += triangles * 3;
    }
    return mesh;
}

// A square grid of cells x cells quads over size x size units from the
// origin in x and z, the height from the function; every triangle faces up.
inline MeshData HeightGrid(int cells, float size, const std::function<float(float, float)>& height)
{
    MeshData grid;
    const float step = size / float(cells);
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const float x = float(column) * step;
            const float z = float(row) * step;
            grid.positions.emplace_back(x, height(x, z), z);
        }
    }
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const uint32_t corner = uint32_t(row * (cells + 1) + column);
            const uint32_t above = corner + uint32_t(cells + 1);
            grid.indices.insert(grid.indices.end(), { corner, above, corner + 1, corner + 1, above, above + 1 });
        }
    }
    return grid;
}
