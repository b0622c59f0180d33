// Ray questions against meshes read back from the null device: the segment
// rules, the grid, the nearest-hit answers, and damaged meshes.
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Ray.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "Support/ConsoleCapture.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/Library/World/Collision/TestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A closed cube of half extent 1 around the origin, every face out.
MeshData Cube()
{
    // The bits of the corner number choose the signs: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 is binary 101 and so lies at (1, -1, 1).
    MeshData cube;
    for (int i = 0; i < 8; ++i)
        cube.positions.emplace_back(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    // Quads a, b, c, d with (b - a) x (d - a) pointing out.
    const uint32_t quads[6][4]
        = { { 0, 4, 6, 2 }, { 1, 3, 7, 5 }, { 0, 1, 5, 4 }, { 2, 6, 7, 3 }, { 0, 2, 3, 1 }, { 4, 5, 7, 6 } };
    // Splits a quad into the triangles a, b, d and b, c, d, both wound the same way. For { 0, 4,
    // 6, 2 }, b - a is (0, 0, 2) and d - a is (0, 2, 0); their cross product (-4, 0, 0) points out
    // of the x = -1 face.
    for (const auto& q : quads)
        cube.indices.insert(cube.indices.end(), { q[0], q[1], q[3], q[1], q[2], q[3] });
    return cube;
}

// Two unit squares facing up, the first at height 0, the second at 1.
MeshData TwoFloors()
{
    MeshData floors;
    for (const float y : { 0.0f, 1.0f }) {
        floors.positions.insert(floors.positions.end(),
            { Vector3(0.0f, y, 0.0f), Vector3(0.0f, y, 1.0f), Vector3(1.0f, y, 0.0f), Vector3(1.0f, y, 1.0f) });
    }
    // Triangles 0 and 1 form the lower square, 2 and 3 the upper one. In each square the first
    // triangle covers x + z < 1 and the second x + z > 1. The lower floor is listed first on
    // purpose: for a ray from above, the first triangle in the list is not the nearest.
    floors.indices = { 0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7 };
    return floors;
}

// The direction has length 1, so t is the height fallen: from height 3 the upper floor is met at t
// = 2 and the lower one at t = 3.
Ray Down(float x, float z, float fromHeight, float length)
{
    return Ray(Vector3(x, fromHeight, z), Vector3(0.0f, -1.0f, 0.0f), length);
}

class CollisionMeshTest : public GraphicsTest
{
protected:
    // The collision mesh receives a bare pointer, so the fixture keeps the mesh alive for as long
    // as a test asks questions.
    CollisionMesh& Bind(const MeshData& data, const Matrix4& transform = Matrix4::Identity)
    {
        mesh = MakeMesh(data);
        collision.SetMesh(mesh.get(), transform);
        return collision;
    }

    // Declared before the collision mesh and therefore destroyed after it.
    std::unique_ptr<Mesh> mesh;
    CollisionMesh collision;
};

TEST_F(CollisionMeshTest, ARayMeetsOnlyTrianglesItEntersFromTheFront)
{
    Bind(Cube());
    // The ray passes off the line y = -z where the face's two triangles join, so one triangle is
    // hit. It leaves through the x = 1 face from behind, which adds nothing to the count.
    ASSERT_TRUE(collision.IntersectRay(Ray(Vector3(-5.0f, 0.2f, 0.3f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), false));
    EXPECT_EQ(collision.GetHitCount(), 1);
    Vector3 point;
    ASSERT_TRUE(collision.GetNearestHitPoint(point));
    ExpectNear(point, Vector3(-1.0f, 0.2f, 0.3f));
    Vector3 faceNormal;
    ASSERT_TRUE(collision.GetNearestHitFaceNormal(faceNormal));
    ExpectNear(faceNormal, Vector3(-1.0f, 0.0f, 0.0f));
    // From inside every face is seen from behind.
    EXPECT_FALSE(collision.IntersectRay(Ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), false));
}

TEST_F(CollisionMeshTest, AHitAtTheRaysEndCountsAndOneJustBeyondDoesNot)
{
    Bind(TwoFloors());
    // The floors lie at distances 2 and 3, so lengths of exactly 3 and 2 test the inclusive end.
    // std::nextafter gives the largest float below 2, which already falls short.
    const struct
    {
        float length;
        int hits;
    } cases[] = { { 4.0f, 2 }, { 3.0f, 2 }, { 2.5f, 1 }, { 2.0f, 1 }, { std::nextafter(2.0f, 0.0f), 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(collision.IntersectRay(Down(0.25f, 0.25f, 3.0f, c.length), false), c.hits > 0);
        EXPECT_EQ(collision.GetHitCount(), c.hits);
    }
}

TEST_F(CollisionMeshTest, FirstOnlyStopsAtTheFirstTriangleFoundNotTheNearest)
{
    Bind(TwoFloors());
    // With true the search ends at triangle 0 on the lower floor, at t = 3, though triangle 2 is
    // nearer at t = 2. It suits yes-or-no questions, not the search for the nearest surface.
    ASSERT_TRUE(collision.IntersectRay(Down(0.25f, 0.25f, 3.0f, 10.0f), true));
    MeshHit hit;
    ASSERT_TRUE(collision.GetNearestHit(hit));
    EXPECT_EQ(collision.GetHitCount(), 1);
    EXPECT_EQ(hit.triangle, 0);
    EXPECT_FLOAT_EQ(hit.t, 3.0f);
    // A new question replaces the earlier hits, so the nearest one now comes from the full list.
    ASSERT_TRUE(collision.IntersectRay(Down(0.25f, 0.25f, 3.0f, 10.0f), false));
    ASSERT_TRUE(collision.GetNearestHit(hit));
    EXPECT_EQ(hit.triangle, 2);
    EXPECT_FLOAT_EQ(hit.t, 2.0f);
    EXPECT_FLOAT_EQ(hit.weight0 + hit.weight1 + hit.weight2, 1.0f);
}

TEST_F(CollisionMeshTest, RaysAreMovedIntoTheMeshAndAnswersStayInIt)
{
    Bind(TwoFloors(), Matrix4::Translation(10.0f, 0.0f, 0.0f));
    // In the mesh's own space x = 0.25 becomes 0.25 - 10 = -9.75, outside the squares, while 10.25
    // becomes 0.25 and hits.
    EXPECT_FALSE(collision.IntersectRay(Down(0.25f, 0.25f, 3.0f, 10.0f), false));
    ASSERT_TRUE(collision.IntersectRay(Down(10.25f, 0.25f, 3.0f, 10.0f), false));
    Vector3 point;
    ASSERT_TRUE(collision.GetNearestHitPoint(point));
    // The answer is in mesh space, x = 0.25 and not 10.25; a caller that wants a world position
    // has to apply the transform itself.
    ExpectNear(point, Vector3(0.25f, 1.0f, 0.25f));
    // The same matrix again changes nothing; a new one moves the mesh.
    collision.SetTransform(Matrix4::Translation(10.0f, 0.0f, 0.0f));
    collision.SetTransform(Matrix4::Translation(20.0f, 0.0f, 0.0f));
    EXPECT_TRUE(collision.IntersectRay(Down(20.25f, 0.25f, 3.0f, 10.0f), false));
}

TEST_F(CollisionMeshTest, NearestHitAnswersBlendTheVerticesAndNameTheGroup)
{
    MeshData floors = TwoFloors();
    // Each vertex gets values that can be recognised after blending: its number in the normal's z,
    // and its own x and z as texture coordinates.
    for (int v = 0; v < 8; ++v) {
        floors.normals.emplace_back(0.0f, v < 4 ? 1.0f : 2.0f, float(v));
        floors.texCoords.emplace_back(floors.positions[size_t(v)].x, floors.positions[size_t(v)].z);
        // Blue in the lowest byte: opaque red at x = 1, blue at x = 0.
        floors.colors.push_back(floors.positions[size_t(v)].x > 0.5f ? 0xFFFF0000u : 0x800000FFu);
    }
    // Counts of triangles per group, in list order: triangles 0 to 2 belong to group 0 and
    // triangle 3 to group 1.
    floors.groupTriangles = { 3, 1 };
    Bind(floors);
    // Since 0.75 + 0.5 is more than 1, the ray meets triangle 3, with the vertices 6, 5, 7 and the
    // weights 0.5, 0.25, 0.25.
    ASSERT_TRUE(collision.IntersectRay(Down(0.75f, 0.5f, 3.0f, 10.0f), false));
    Vector2 uv;
    ASSERT_TRUE(collision.GetNearestHitTexCoord(uv));
    ExpectNear(uv, Vector2(0.75f, 0.5f));
    Color color;
    ASSERT_TRUE(collision.GetNearestHitColor(color));
    // The two vertices at x = 1 together weigh 0.75 and are red, the one at x = 0 weighs 0.25 and
    // is blue. Its alpha byte 0x80 is 128, hence the 128 / 255 in the alpha check.
    EXPECT_NEAR(color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(color.b, 0.25f, 1e-5f);
    EXPECT_NEAR(color.a, 0.75f + 0.25f * 128.0f / 255.0f, 1e-5f);
    MeshHit hit;
    ASSERT_TRUE(collision.GetNearestHit(hit));
    Vector3 normal;
    ASSERT_TRUE(collision.GetNearestHitNormal(normal));
    // Blended, not renormalised.
    ExpectNear(normal,
        Vector3(0.0f, 2.0f,
            float(hit.index0) * hit.weight0 + float(hit.index1) * hit.weight1 + float(hit.index2) * hit.weight2));
    int group = -1;
    ASSERT_TRUE(collision.GetNearestHitGroup(group));
    EXPECT_EQ(hit.triangle, 3);
    EXPECT_EQ(group, 1);
    Vector3 a;
    Vector3 b;
    Vector3 c;
    ASSERT_TRUE(collision.GetNearestHitTriangle(a, b, c));
    // The corners come in index order, so the first is vertex 6.
    ExpectNear(a, Vector3(1.0f, 1.0f, 0.0f));
}

TEST_F(CollisionMeshTest, WithoutAHitOrAStreamTheAnswersAreFalseAndOutputsUntouched)
{
    Bind(TwoFloors());
    // There is a hit here, so the three refusals below come from the missing texture coordinate,
    // colour and normal streams alone.
    ASSERT_TRUE(collision.IntersectRay(Down(0.5f, 0.5f, 3.0f, 10.0f), false));
    Vector2 uv(9.0f, 9.0f);
    Color color(0.5f, 0.5f, 0.5f, 0.5f);
    Vector3 normal(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(collision.GetNearestHitTexCoord(uv));
    EXPECT_FALSE(collision.GetNearestHitColor(color));
    EXPECT_FALSE(collision.GetNearestHitNormal(normal));

    // A miss also discards the hits of the question before it; otherwise the answers below would
    // still describe the earlier ray.
    ASSERT_FALSE(collision.IntersectRay(Down(5.0f, 5.0f, 3.0f, 10.0f), false));
    MeshHit hit;
    // Values such as 42 and 9 cannot come from this mesh, so a write to an output would show.
    hit.triangle = 42;
    Vector3 point = normal;
    int group = 42;
    EXPECT_FALSE(collision.GetNearestHit(hit));
    EXPECT_FALSE(collision.GetNearestHitPoint(point));
    EXPECT_FALSE(collision.GetNearestHitFaceNormal(point));
    EXPECT_FALSE(collision.GetNearestHitGroup(group));
    EXPECT_EQ(hit.triangle, 42);
    ExpectNear(point, normal);
    EXPECT_EQ(group, 42);
    ExpectNear(uv, Vector2(9.0f, 9.0f));
}

TEST_F(CollisionMeshTest, TheGridFindsTheSameNearestHitsAsTheWholeList)
{
    const MeshData hills
        = HeightGrid(16, 32.0f, [](float x, float z) { return std::sin(x * 0.3f) * std::cos(z * 0.2f); });
    // The reference has its own copy of the mesh and no grid, so it tests the whole list of
    // triangles.
    const std::unique_ptr<Mesh> plain = MakeMesh(hills);
    CollisionMesh whole;
    whole.SetMesh(plain.get(), Matrix4::Identity);
    Bind(hills);
    collision.BuildGrid(4, 1, 4);
    // A fixed seed repeats the same rays in each run, so a failing index can be looked at again.
    SetSeed(7);
    int hitCount = 0;
    for (int i = 0; i < 200; ++i) {
        const Vector3 from(RandomFloat() * 40.0f - 4.0f, 5.0f + RandomFloat() * 5.0f, RandomFloat() * 40.0f - 4.0f);
        // The hills stay between -1 and 1, so a ray ending at height -2 finishes below them.
        const Vector3 to(RandomFloat() * 32.0f, -2.0f, RandomFloat() * 32.0f);
        Ray ray;
        ray.SetFromPoints(from, to);
        const bool found = whole.IntersectRay(ray, false);
        ASSERT_EQ(collision.IntersectRay(ray, false), found) << i;
        if (!found)
            continue;
        ++hitCount;
        MeshHit expected;
        MeshHit actual;
        whole.GetNearestHit(expected);
        collision.GetNearestHit(actual);
        // Comparing the numbers as well as the distances shows that a triangle keeps its place in
        // the mesh's list when it is reached through a cell.
        EXPECT_EQ(actual.triangle, expected.triangle) << i;
        EXPECT_FLOAT_EQ(actual.t, expected.t) << i;
    }
    // Guards the comparison itself: if nearly all rays missed, the loop would agree without
    // testing anything.
    EXPECT_GT(hitCount, 150);
}

TEST_F(CollisionMeshTest, ATriangleAcrossCellsIsFoundThroughEachOfThem)
{
    // One big triangle with a corner in three of the four cells.
    MeshData big;
    big.positions = { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f), Vector3(10.0f, 0.0f, 0.0f),
        Vector3(10.0f, 0.0f, 10.0f) };
    // The cells meet at x = 5 and z = 5. The long side runs along x + z = 10 and only touches the
    // fourth cell at its corner (5, 5). Vertex 3 belongs to no triangle.
    big.indices = { 0, 1, 2 };
    Bind(big);
    collision.BuildGrid(2, 1, 2);
    for (const Vector3& at : { Vector3(1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 8.0f), Vector3(8.0f, 0.0f, 1.0f) }) {
        ASSERT_TRUE(collision.IntersectRay(Down(at.x, at.z, 1.0f, 2.0f), false));
        // Listed in three cells whose boxes all hold the ray: three entries,
        // one answer.
        EXPECT_EQ(collision.GetHitCount(), 3);
        Vector3 point;
        collision.GetNearestHitPoint(point);
        ExpectNear(point, at);
    }
}

TEST_F(CollisionMeshTest, AMeshWithoutPositionsMeetsNothing)
{
    // The format holds normals only, so both building the grid and asking a ray must cope with
    // there being no positions to read.
    VertexFormat format;
    format.AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 3);
    Mesh bare(graphics->CreateVertexBuffer(format, 3), indices);
    collision.SetMesh(&bare, Matrix4::Identity);
    collision.BuildGrid(4, 1, 4);
    EXPECT_FALSE(collision.IntersectRay(Down(0.0f, 0.0f, 1.0f, 2.0f), false));
    EXPECT_EQ(collision.GetHitCount(), 0);
}

TEST_F(CollisionMeshTest, TrianglesNamingMissingVerticesAreLeftOutWithOneLogLine)
{
    MeshData floors = TwoFloors();
    // Two triangles with indices beyond 7 go to the front, so the good ones become numbers 2 to 5.
    // Group 0 then holds just the bad pair and group 1 the floors.
    floors.indices.insert(floors.indices.begin(), { 0, 1, 40, 2, 40, 41 });
    floors.groupTriangles = { 2, 4 };
    Bind(floors);
    // Capturing starts after Bind, so the expected message must come from a ray question and not
    // from setting the mesh.
    ConsoleCapture console;
    ASSERT_TRUE(collision.IntersectRay(Down(0.25f, 0.25f, 3.0f, 10.0f), false));
    EXPECT_EQ(collision.GetHitCount(), 2);
    // Numbers still match the groups.
    int group = -1;
    ASSERT_TRUE(collision.GetNearestHitGroup(group));
    // Had the left-out triangles been dropped from the numbering, the upper floor's hit would be
    // number 2 - 2 = 0 and would wrongly name group 0.
    EXPECT_EQ(group, 1);
    // A second question on the same mesh, so that the text below also proves the message is not
    // repeated.
    ASSERT_TRUE(collision.IntersectRay(Down(0.75f, 0.75f, 3.0f, 10.0f), false));
    EXPECT_EQ(console.Text(), "CollisionMesh: 2 triangles name vertices past the 8 there are; they are left out\n");
}

TEST_F(CollisionMeshTest, PickingAndPrintingHits)
{
    Bind(TwoFloors());
    // The camera stands at height 5 above (0.25, 0.25) and looks straight down, so the picked ray
    // meets triangles 0 and 2.
    graphics->SetMatrix(
        Matrix4::LookDirection(Vector3(0.25f, 5.0f, 0.25f), Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)),
        MatrixStack::View);
    graphics->SetMatrix(Matrix4::PerspectiveFov(HalfPi, 1.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
    ASSERT_TRUE(collision.PickScreen(Vector2(512.0f, 384.0f), 100.0f));
    EXPECT_EQ(collision.GetHitCount(), 2);
    ConsoleCapture console;
    collision.PrintHits();
    // Hits print in the order found, not by distance: the vertex numbers, then t. Distances count
    // from the eye at height 5, not from the near plane: 5 - 0 = 5 and 5 - 1 = 4.
    EXPECT_EQ(console.Text(), "0, 1, 2 (5.000000)\n4, 5, 6 (4.000000)\n");
    // A length of 3 ends at height 2, above both floors.
    EXPECT_FALSE(collision.PickScreen(Vector2(512.0f, 384.0f), 3.0f));
}

} // namespace
