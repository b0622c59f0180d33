/*
 * Checks the procedural mesh builders of MeshGenerator by reading the finished geometry back out
 * of the device streams. Each test takes ownership of the returned raw Mesh in a unique_ptr,
 * copies its streams into vectors through the fixture's helpers, and compares counts, positions,
 * winding or normals with values worked out by hand. The expected numbers therefore also fix the
 * vertex order of each shape, so reordering a builder's output breaks these tests even if the
 * shape looks the same. The last test covers arguments that yield null instead of a mesh.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Meshes/MeshGenerator.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MeshGeneratorTest : public GraphicsTest
{
protected:
    // Copies the whole index stream out as 32-bit values. The vector is sized from the stream's
    // own count, so the read exactly fills it.
    static std::vector<uint32_t> Indices(Mesh& mesh)
    {
        AttributeStream* stream = mesh.GetIndexStream();
        std::vector<uint32_t> indices(size_t(stream->GetCount()));
        stream->ReadElements(
            indices.data(), VertexElement(VertexUsage::Index, ElementType::UInt32, 1), 0, stream->GetCount());
        return indices;
    }

    static std::vector<Vector3> Read(Mesh& mesh, int usage)
    {
        // Looks only at set 0 of the usage and assumes the stream exists, so call this only for a
        // usage the mesh's format contains.
        AttributeStream* stream = mesh.GetVertexBuffer()->FindStream(usage, 0);
        std::vector<Vector3> values(size_t(stream->GetCount()));
        stream->ReadElements(values.data(), VertexElement(usage, ElementType::Float32, 3), 0, stream->GetCount());
        return values;
    }
};

TEST_F(MeshGeneratorTest, ShapesHaveTheirVertexAndIndexCountsAndOneGroup)
{
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const struct
    {
        Mesh* mesh;
        int vertices;
        // With n segments the round shapes follow fixed formulas. A cone has n + 2 vertices and 6n
        // indices, a cylinder 2n + 2 and 12n, an arrow 3n + 2 and 18n; for n = 6 the arrow gives
        // 20 and 108. The sphere has 8 * 5 vertices and two triangles for each of the 8 * 4 quads
        // between its rings.
        int indices;
    } cases[] = {
        { MeshGenerator::CreateBox(1.0f, 2.0f, 3.0f, red), 8, 36 },
        { MeshGenerator::CreateSphere(1.0f, 8, 5, red), 40, 6 * 8 * 4 },
        { MeshGenerator::CreateCone(1.0f, 2.0f, 6, red), 8, 36 },
        { MeshGenerator::CreateCylinder(1.0f, 2.0f, 6, red), 14, 72 },
        { MeshGenerator::CreateArrow(0.1f, 1.0f, 0.3f, 0.5f, 6, red), 20, 108 },
    };
    for (const auto& c : cases) {
        std::unique_ptr<Mesh> mesh(c.mesh);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetVertexBuffer()->GetVertexCount(), c.vertices);
        // Three position floats and one packed 32-bit colour make 12 + 4 = 16 bytes, so these
        // shapes carry no normals.
        EXPECT_EQ(mesh->GetVertexBuffer()->GetFormat().GetStride(0), 16);
        const std::vector<uint32_t> indices = Indices(*mesh);
        EXPECT_EQ(int(indices.size()), c.indices);
        for (uint32_t index : indices)
            EXPECT_LT(int(index), c.vertices);
        ASSERT_EQ(mesh->GetGroupCount(), 1);
        EXPECT_EQ(mesh->GetGroup(0).material, nullptr);
        AttributeStream* colors = mesh->GetVertexBuffer()->FindStream(VertexUsage::Color, 0);
        uint32_t first = 0;
        colors->ReadElements(&first, VertexElement(VertexUsage::Color, ElementType::UInt32, 1), 0, 1);
        // Opaque red packed as ARGB: alpha FF, red FF, green and blue 00.
        EXPECT_EQ(first, 0xFFFF0000u);
    }
}

TEST_F(MeshGeneratorTest, BoxAndCylinderPutTheirVerticesWhereTheyBelong)
{
    std::unique_ptr<Mesh> box(MeshGenerator::CreateBox(1.0f, 2.0f, 3.0f, Color()));
    const std::vector<Vector3> corners = Read(*box, VertexUsage::Position);
    // The arguments are half extents: 1, 2, 3 gives a box from -1 to 1, -2 to 2 and -3 to 3.
    EXPECT_EQ(corners[1], Vector3(-1.0f, 2.0f, 3.0f));
    EXPECT_EQ(corners[7], Vector3(1.0f, -2.0f, -3.0f));
    EXPECT_EQ(Indices(*box)[6], 5u);

    std::unique_ptr<Mesh> cylinder(MeshGenerator::CreateCylinder(2.0f, 4.0f, 4, Color()));
    const std::vector<Vector3> points = Read(*cylinder, VertexUsage::Position);
    // Height is the full length here, unlike the box, so 4 puts the caps at y = 2 and y = -2. With
    // four segments the order is top centre 0, bottom centre 1, bottom ring 2 to 5, top ring 6 to
    // 9.
    EXPECT_EQ(points[0], Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(points[2], Vector3(0.0f, -2.0f, 2.0f));
    // Vertex 7 is a quarter turn along the top ring, where x is the full radius; the tolerance
    // absorbs trigonometric rounding.
    EXPECT_NEAR(points[7].x, 2.0f, 1e-6f);
    EXPECT_EQ(points[7].y, 2.0f);
    // The last segment wraps to the first ring vertex.
    const std::vector<uint32_t> indices = Indices(*cylinder);
    // Each segment adds 12 indices: one bottom triangle, two for the side, one for the top. The
    // last one joins ring vertices 5 and 9 back to 2 and 6.
    EXPECT_EQ(std::vector<uint32_t>(indices.end() - 12, indices.end()),
        std::vector<uint32_t>({ 2, 5, 1, 5, 2, 9, 2, 6, 9, 9, 6, 0 }));
}

TEST_F(MeshGeneratorTest, HeightFieldTakesHeightsFromThePaletteAndSmoothsNormals)
{
    Image image;
    image.Create(3, 3, PixelFormat::Palette8, false, PixelFormat::A8R8G8B8);
    // Palette entry 1 has 255 in its first byte; only the centre is raised.
    image.GetPalette()[4] = 255;
    // Rows are stepped by the pitch, which may exceed the width, so this is row 1, column 1.
    image.GetPixels()[1 * image.GetPitch() + 1] = 1;
    std::unique_ptr<Mesh> field(MeshGenerator::CreateHeightField(4.0f, 8.0f, 2.0f, image, Color()));
    ASSERT_NE(field, nullptr);
    const std::vector<Vector3> positions = Read(*field, VertexUsage::Position);
    EXPECT_EQ(positions[0], Vector3(-2.0f, 0.0f, 4.0f));
    // A first byte of 255 gives the full height of 2. Vertices run row by row from (-x, +z), which
    // makes the centre 1 * 3 + 1 = 4.
    EXPECT_EQ(positions[4], Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(positions[8], Vector3(2.0f, 0.0f, -4.0f));
    const std::vector<uint32_t> indices = Indices(*field);
    // 3 x 3 vertices enclose 2 x 2 cells of two triangles each: 4 * 6 = 24.
    ASSERT_EQ(indices.size(), 24u);
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + 6), std::vector<uint32_t>({ 0, 1, 3, 1, 4, 3 }));
    const std::vector<Vector3> normals = Read(*field, VertexUsage::Normal);
    // The peak's normal points straight up by symmetry; a corner cell's
    // normals lean away from the peak.
    EXPECT_NEAR(normals[4].x, 0.0f, 1e-5f);
    EXPECT_NEAR(normals[4].z, 0.0f, 1e-5f);
    EXPECT_NEAR(normals[4].y, 1.0f, 1e-5f);
    EXPECT_NEAR(normals[1].Length(), 1.0f, 1e-5f);
}

TEST_F(MeshGeneratorTest, ArgumentsThatCannotMakeAMeshGiveNull)
{
    ConsoleCapture console;
    EXPECT_EQ(MeshGenerator::CreateSphere(1.0f, 8, 1, Color()), nullptr);
    EXPECT_EQ(MeshGenerator::CreateCone(1.0f, 1.0f, 0, Color()), nullptr);
    // By the 2n + 2 rule this would need 80002 vertices, more than 16-bit indices can address.
    EXPECT_EQ(MeshGenerator::CreateCylinder(1.0f, 1.0f, 40000, Color()), nullptr);
    Image truecolor;
    truecolor.Create(4, 4, PixelFormat::A8R8G8B8, false, PixelFormat::None);
    EXPECT_EQ(MeshGenerator::CreateHeightField(1.0f, 1.0f, 1.0f, truecolor, Color()), nullptr);
    Image huge;
    // One vertex per pixel would make 512 * 256 = 131072 vertices.
    huge.Create(512, 256, PixelFormat::Palette8, false, PixelFormat::A8R8G8B8);
    EXPECT_EQ(MeshGenerator::CreateHeightField(1.0f, 1.0f, 1.0f, huge, Color()), nullptr);
}

} // namespace
