/*
 * Builds vertex and index arrays in memory for simple shapes and turns them into meshes. A builder
 * first checks that its arguments keep the vertex count within 16-bit indices, then fills the
 * arrays and hands them to MakeMesh, which creates the device buffers, copies the data in and adds
 * one group. The round shapes other than the sphere put two single vertices first and their rings
 * after them, so their index loops start at 2. The vertex structs and the formats passed along
 * with them must agree in layout.
 */
#include "Library/Graphics/Meshes/MeshGenerator.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DrawRange.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <cmath>

namespace {

// 16-bit indices reach this many vertices.
constexpr int MaxVertices = 65536;
// The index arrays are built as 32-bit values and converted on writing.
const VertexElement BuiltIndex(VertexUsage::Index, ElementType::UInt32, 1);

// Returns false in every case, so that a check can log and fail in one statement.
bool Refuse(const char* what, const char* why)
{
    Debug::Warning("MeshGenerator: no %s: %s\n", what, why);
    return false;
}

bool CheckSegments(int segments, int ringCount, const char* what)
{
    if (segments < 1)
        return Refuse(what, "fewer than one segment");
    // The 2 covers the single vertices that cone, cylinder and arrow add to their rings. A
    // cylinder has two rings, so 32767 segments give 65536 vertices and pass, while 32768 are
    // refused. The product is taken in 64 bits so that large counts do not overflow.
    if (int64_t(segments) * ringCount + 2 > MaxVertices)
        return Refuse(what, "more vertices than 16-bit indices reach");
    return true;
}

} // namespace

VertexFormat MeshGenerator::ColoredFormat()
{
    // Element order and types mirror ColoredVertex, whose array is written from memory in this
    // format.
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    return format;
}

void MeshGenerator::AddRing(std::vector<ColoredVertex>& vertices, float radius, float y, int count, uint32_t color)
{
    for (int k = 0; k < count; ++k) {
        // With count 4 the points lie at +z, +x, -z and -x. The first point is not repeated at the
        // end, so builders close the ring with a modulo.
        const float theta = 2.0f * Pi * float(k) / float(count);
        vertices.push_back({ radius * std::sin(theta), y, radius * std::cos(theta), color });
    }
}

Mesh* MeshGenerator::MakeMesh(const VertexFormat& format, const void* vertices, int vertexCount,
    const std::vector<uint32_t>& indices, const char* what)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    VertexBuffer* buffer = graphics->CreateVertexBuffer(format, vertexCount);
    AttributeStream* indexStream = graphics->CreateIndexStream(ElementType::UInt16, int(indices.size()));
    // Built before the null check, so that deleting the mesh disposes of whichever buffer was
    // made.
    Mesh* mesh = new Mesh(buffer, indexStream);
    if (buffer == nullptr || indexStream == nullptr) {
        Refuse(what, "the device made no buffers");
        delete mesh;
        return nullptr;
    }
    buffer->WriteElements(vertices, format, 0, vertexCount, 0);
    indexStream->WriteElements(indices.data(), BuiltIndex, 0, int(indices.size()), 0);
    mesh->AddPrimitiveGroup(0, 0, vertexCount, 0, int(indices.size()) / 3, nullptr, PrimitiveKind::TriangleList);
    return mesh;
}

Mesh* MeshGenerator::CreateBox(float halfX, float halfY, float halfZ, const Color& color)
{
    const uint32_t argb = PackArgb(color);
    std::vector<ColoredVertex> vertices;
    // Vertices 0 to 3 are the top corners and 4 to 7 the bottom ones in the same order, so corner
    // i + 4 lies below corner i.
    for (const float y : { halfY, -halfY }) {
        vertices.push_back({ -halfX, y, -halfZ, argb });
        vertices.push_back({ -halfX, y, halfZ, argb });
        vertices.push_back({ halfX, y, halfZ, argb });
        vertices.push_back({ halfX, y, -halfZ, argb });
    }
    // Two triangles per face, in the order top, bottom, -z, +z, -x, +x. For a triangle a, b, c
    // with positive half sizes, the cross product of b - a and c - a points outward; a changed
    // triangle has to keep that winding.
    const std::vector<uint32_t> indices = { 0, 1, 2, 0, 2, 3, 5, 4, 7, 5, 7, 6, 4, 0, 3, 4, 3, 7, 6, 2, 1, 6, 1, 5, 5,
        1, 0, 5, 0, 4, 7, 3, 2, 7, 2, 6 };
    return MakeMesh(ColoredFormat(), vertices.data(), int(vertices.size()), indices, "box");
}

Mesh* MeshGenerator::CreateSphere(float radius, int slices, int stacks, const Color& color)
{
    // The angle below divides by stacks - 1, which a single stack would make zero.
    if (stacks < 2) {
        Refuse("sphere", "fewer than two stacks");
        return nullptr;
    }
    if (!CheckSegments(slices, stacks, "sphere"))
        return nullptr;
    const uint32_t argb = PackArgb(color);
    std::vector<ColoredVertex> vertices;
    for (int k = 0; k < slices; ++k) {
        const float theta = 2.0f * Pi * float(k) / float(slices);
        for (int g = 0; g < stacks; ++g) {
            // A slice is a column of vertices from the top pole at g = 0 to the bottom pole at g =
            // stacks - 1, so both poles are repeated once per slice. With 5 stacks the angle steps
            // by a quarter of pi.
            const float phi = Pi * float(g) / float(stacks - 1);
            vertices.push_back({ radius * std::sin(phi) * std::sin(theta), radius * std::cos(phi),
                radius * std::cos(theta) * std::sin(phi), argb });
        }
    }
    std::vector<uint32_t> indices;
    for (int k = 0; k < slices; ++k) {
        for (int g = 0; g < stacks - 1; ++g) {
            const uint32_t j = uint32_t(k * stacks + g);
            // The modulo joins the last column to the first: with 8 slices and 5 stacks, k = 7 and
            // g = 1 give j = 36 and next = 1. As g ends at stacks - 2, adding 1 stays inside the
            // column.
            const uint32_t next = uint32_t(((k + 1) % slices) * stacks + g);
            indices.insert(indices.end(), { next, j, next + 1, next + 1, j, j + 1 });
        }
    }
    return MakeMesh(ColoredFormat(), vertices.data(), int(vertices.size()), indices, "sphere");
}

Mesh* MeshGenerator::CreateCone(float radius, float height, int segments, const Color& color)
{
    if (!CheckSegments(segments, 1, "cone"))
        return nullptr;
    const uint32_t argb = PackArgb(color);
    // Vertex 0 is the apex and vertex 1 the centre of the base, which lies at y = 0.
    std::vector<ColoredVertex> vertices = { { 0.0f, height, 0.0f, argb }, { 0.0f, 0.0f, 0.0f, argb } };
    AddRing(vertices, radius, 0.0f, segments, argb);
    std::vector<uint32_t> indices;
    for (int k = 0; k < segments; ++k) {
        const uint32_t i = uint32_t(2 + k);
        const uint32_t g = uint32_t(2 + (k + 1) % segments);
        // One triangle of the base, then one of the side.
        indices.insert(indices.end(), { g, i, 1, i, g, 0 });
    }
    return MakeMesh(ColoredFormat(), vertices.data(), int(vertices.size()), indices, "cone");
}

Mesh* MeshGenerator::CreateCylinder(float radius, float height, int segments, const Color& color)
{
    if (!CheckSegments(segments, 2, "cylinder"))
        return nullptr;
    const uint32_t argb = PackArgb(color);
    const float half = height * 0.5f;
    // The shape is centred on the origin, with vertex 0 in the middle of the top and vertex 1 in
    // the middle of the bottom.
    std::vector<ColoredVertex> vertices = { { 0.0f, half, 0.0f, argb }, { 0.0f, -half, 0.0f, argb } };
    AddRing(vertices, radius, -half, segments, argb);
    AddRing(vertices, radius, half, segments, argb);
    std::vector<uint32_t> indices;
    const uint32_t n = uint32_t(segments);
    for (int k = 0; k < segments; ++k) {
        // With 8 segments the bottom ring is 2 to 9 and the top ring 10 to 17. The last segment, k
        // = 7, gets i = 9, v = 2, u = 17 and t = 10.
        const uint32_t i = uint32_t(2 + k);
        const uint32_t v = uint32_t(2 + (k + 1) % segments);
        const uint32_t u = i + n;
        const uint32_t t = v + n;
        indices.insert(indices.end(), { v, i, 1, i, v, u, v, t, u, u, t, 0 });
    }
    return MakeMesh(ColoredFormat(), vertices.data(), int(vertices.size()), indices, "cylinder");
}

Mesh* MeshGenerator::CreateArrow(
    float shaftRadius, float shaftLength, float headRadius, float headLength, int segments, const Color& color)
{
    if (!CheckSegments(segments, 3, "arrow"))
        return nullptr;
    const uint32_t argb = PackArgb(color);
    std::vector<ColoredVertex> vertices
        = { { 0.0f, 0.0f, 0.0f, argb }, { 0.0f, shaftLength + headLength, 0.0f, argb } };
    AddRing(vertices, shaftRadius, 0.0f, segments, argb);
    AddRing(vertices, shaftRadius, shaftLength, segments, argb);
    // This ring shares its height with the shaft's upper ring, so the strip between the two is
    // flat and closes the head from below.
    AddRing(vertices, headRadius, shaftLength, segments, argb);
    std::vector<uint32_t> indices;
    const uint32_t n = uint32_t(segments);
    for (int k = 0; k < segments; ++k) {
        const uint32_t a = uint32_t(2 + k);
        const uint32_t a2 = uint32_t(2 + (k + 1) % segments);
        const uint32_t b = a + n, b2 = a2 + n;
        const uint32_t c = b + n, c2 = b2 + n;
        // Per segment: one triangle of the bottom cap, two of the shaft, two of the flat strip and
        // one of the head. With 6 segments, k = 0 uses 2 and 3, 8 and 9, 14 and 15.
        indices.insert(indices.end(), { a2, a, 0, a, a2, b, a2, b2, b, b, b2, c, b2, c2, c, c, c2, 1 });
    }
    return MakeMesh(ColoredFormat(), vertices.data(), int(vertices.size()), indices, "arrow");
}

Mesh* MeshGenerator::CreateHeightField(
    float sizeX, float sizeZ, float heightScale, const Image& image, const Color& color)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (image.GetFormat() != PixelFormat::Palette8 || image.GetPixels() == nullptr) {
        Refuse("height field", "the image is not 8-bit palette");
        return nullptr;
    }
    // An image of 256 x 256 has exactly 65536 pixels and passes. The lower limit keeps the
    // divisions by width - 1 and height - 1 away from zero.
    if (width < 2 || height < 2 || int64_t(width) * height > MaxVertices) {
        Refuse("height field", "the image is smaller than 2 x 2 or larger than 16-bit indices reach");
        return nullptr;
    }
    // Rows are read at steps of the pitch, which may exceed the width, so the size check uses the
    // pitch as well.
    if (size_t(image.GetPitch()) * size_t(height) > image.GetPixelBytes()) {
        Refuse("height field", "the image holds fewer pixels than its size");
        return nullptr;
    }

    // Heights from the first byte of each pixel's palette entry; an index
    // past the palette reads as height 0.
    std::vector<float> heights(size_t(width) * size_t(height));
    const uint8_t* pixels = image.GetPixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // An entry takes 4 bytes, so pixel value 10 reads palette byte 40. A level of 51 with
            // a heightScale of 10 gives height 2.
            const size_t entry = size_t(pixels[size_t(row) * size_t(image.GetPitch()) + size_t(column)]) * 4;
            const uint8_t level = entry < image.GetPaletteBytes() ? image.GetPalette()[entry] : 0;
            heights[size_t(row * width + column)] = heightScale * float(level) / 255.0f;
        }
    }
    auto h = [&](int row, int column) { return heights[size_t(row * width + column)]; };
    // The two face normals of cell (row, column); outside the grid both
    // point up.
    auto faceNormal = [&](int row, int column, int triangle) {
        if (row < 0 || column < 0 || row >= height - 1 || column >= width - 1)
            return Vector3(0.0f, 1.0f, 0.0f);
        // Triangle 0 uses the corners v, v + 1 and v + w of the index loop below and triangle 1
        // the other half of the cell, so both places must split cells along the same diagonal.
        Vector3 normal = triangle == 0
            ? Vector3(h(row, column) - h(row, column + 1), 1.0f, h(row, column) - h(row + 1, column))
            : Vector3(h(row + 1, column) - h(row + 1, column + 1), 1.0f, h(row, column + 1) - h(row + 1, column + 1));
        normal.Normalize();
        return normal;
    };

    // Its members must stay in the order and types of the format built at the end.
    struct FieldVertex
    {
        float x, y, z;
        float nx, ny, nz;
        float u, v;
        uint32_t color;
    };
    const uint32_t argb = PackArgb(color);
    std::vector<FieldVertex> vertices;
    vertices.reserve(heights.size());
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Sums the six triangles that meet at this vertex. Every term has a positive y, so the
            // sum cannot be zero when it is normalized.
            Vector3 normal = faceNormal(row - 1, column - 1, 1) + faceNormal(row - 1, column, 0)
                + faceNormal(row - 1, column, 1) + faceNormal(row, column - 1, 0) + faceNormal(row, column - 1, 1)
                + faceNormal(row, column, 0);
            normal.Normalize();
            // Columns run from -sizeX / 2 to sizeX / 2 and rows from sizeZ / 2 down to -sizeZ / 2.
            // Texture coordinates divide by the full width and height, so the last of 5 columns
            // gets 0.8.
            vertices.push_back({ float(column) * sizeX / float(width - 1) - sizeX * 0.5f, h(row, column),
                sizeZ * 0.5f - float(row) * sizeZ / float(height - 1), normal.x, normal.y, normal.z,
                float(column) / float(width), float(row) / float(height), argb });
        }
    }
    std::vector<uint32_t> indices;
    indices.reserve(size_t(6) * size_t(width - 1) * size_t(height - 1));
    for (int row = 0; row < height - 1; ++row) {
        for (int column = 0; column < width - 1; ++column) {
            const uint32_t v = uint32_t(row * width + column);
            const uint32_t w = uint32_t(width);
            // For a width of 3, the cell at row 1, column 0 has v = 3 and gives 3, 4, 6 and 4, 7,
            // 6.
            indices.insert(indices.end(), { v, v + 1, v + w, v + 1, v + w + 1, v + w });
        }
    }
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    return MakeMesh(format, vertices.data(), int(vertices.size()), indices, "height field");
}
