/*
 * Checks how meshes store, draw and measure geometry, mostly through GrowingMesh on the fixture's
 * null device. Vertices and indices are appended, then the tests look at the capacities, at the
 * streams read back, or at the draw calls and render states the device recorded. Recorded calls
 * pile up until ClearCalls, so the drawing test clears them before each count that must start from
 * zero. Bounds are computed only on UpdateBounds, which the tests call themselves before reading
 * them.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/GrowingMesh.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class MeshTest : public GraphicsTest
{
protected:
    // The format is three floats per vertex, matching the layout Points produces, so its data can
    // be passed to the mesh directly.
    static VertexFormat Positions()
    {
        VertexFormat format;
        format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
        return format;
    }

    // n vertices of positions.
    static std::vector<float> Points(int n)
    {
        // Vertex i is (i, -i, 2), so the largest x and the smallest y tell which vertices a bounds
        // check has seen.
        std::vector<float> points;
        for (int i = 0; i < n; ++i)
            points.insert(points.end(), { float(i), float(-i), 2.0f });
        return points;
    }
};

TEST_F(MeshTest, StorageGrowsBeforeItIsFullByDoublingOrMore)
{
    GrowingMesh mesh(4, 6, Positions(), ElementType::UInt16);
    const std::vector<float> points = Points(22);
    for (int i = 0; i < 3; ++i)
        mesh.AddVertex(&points[size_t(i) * 3]);
    // Three vertices in a capacity of four do not trigger growth; growth comes when the new count
    // would reach the capacity, not only when it would pass it.
    EXPECT_EQ(mesh.GetVertexCapacity(), 4);
    mesh.AddVertex(&points[9]); // 3 + 1 reaches 4
    EXPECT_EQ(mesh.GetVertexCapacity(), 8);

    GrowingMesh other(4, 6, Positions(), ElementType::UInt16);
    other.AddVertices(2, points.data());
    // Returns the new total, 2 + 20 = 22. The source pointer skips the two vertices already added,
    // at three floats each.
    EXPECT_EQ(other.AddVertices(20, points.data() + 6), 22);
    EXPECT_EQ(other.GetVertexCapacity(), 28); // 8 cannot hold 22
    // What was written before the growth is still there.
    other.UpdateBounds();
    EXPECT_EQ(other.GetBounds().min.x, 0.0f);
    EXPECT_EQ(other.GetBounds().max.x, 21.0f);

    other.ClearVertices();
    other.AddVertices(20, points.data());
    // Clearing keeps the storage, and 20 vertices stay below 28, so nothing grows.
    EXPECT_EQ(other.GetVertexCapacity(), 28);
}

TEST_F(MeshTest, IndicesThatSixteenBitsCannotHoldAreRefusedWithALogLine)
{
    GrowingMesh mesh(4, 4, Positions(), ElementType::UInt16);
    const int32_t fine[] = { 0, 1, 2 };
    EXPECT_EQ(mesh.AddIndices(3, fine), 3);
    // 65535 is the largest 16-bit value, so the middle index is the first that does not fit.
    const int32_t wide[] = { 3, 65536, 4 };
    ConsoleCapture console;
    // The whole batch is dropped, not just the bad index: the count stays 3, and the 7 added next
    // lands directly after the 2.
    EXPECT_EQ(mesh.AddIndices(3, wide), 3);
    EXPECT_TRUE(console.Contains("index 65536 does not fit a 16-bit stream"));
    mesh.AddIndex(7);
    uint16_t read[4] = {};
    mesh.GetIndexStream()->ReadElements(read, VertexElement(VertexUsage::Index, ElementType::UInt16, 1), 0, 4);
    EXPECT_EQ(read[2], 2);
    EXPECT_EQ(read[3], 7);
    EXPECT_EQ(mesh.GetIndexCapacity(), 8);
}

TEST_F(MeshTest, GroupsDrawBetweenTheirMaterialsBlocksAndEmptyOrDisabledOnesAreSkipped)
{
    GrowingMesh mesh(8, 12, Positions(), ElementType::UInt16);
    auto* lit = new Material;
    lit->GetStates().Set(RenderStateId::Lighting, 1);
    lit->GetPostStates().Set(RenderStateId::Lighting, 0);
    mesh.AddPrimitiveGroup(0, 0, 4, 0, 2, lit, PrimitiveKind::TriangleList);
    // A group with no primitives, which neither Render nor RenderGeometry may turn into a draw
    // call.
    mesh.AddPrimitiveGroup(0, 0, 4, 6, 0, nullptr, PrimitiveKind::TriangleList);
    mesh.AddPrimitiveGroup(4, 0, 4, 6, 1, nullptr, PrimitiveKind::TriangleStrip);
    mesh.Render();
    ASSERT_EQ(Draws().size(), 2u);
    // The second draw comes from the third group, since the empty one made no call. After the type
    // come the base vertex 4, lowest index 0, vertex count 4, first index 6 and primitive count 1.
    EXPECT_EQ(Draws()[1], (std::array<uint32_t, 6> { uint32_t(Gfx::PrimitiveType::TriangleStrip), 4, 0, 4, 6, 1 }));
    // The after block put lighting back off.
    EXPECT_EQ(Null().GetRenderState(Gfx::RenderState::Lighting), 0u);
    // The buffers are bound once for the whole mesh, not once per group.
    EXPECT_EQ(Count(Gfx::CallKind::SetStreamSource), 1);
    EXPECT_EQ(Count(Gfx::CallKind::SetIndices), 1);

    mesh.GetGroup(0).enabled = false;
    Null().ClearCalls();
    mesh.Render();
    EXPECT_EQ(Draws().size(), 1u);
    Null().ClearCalls();
    mesh.RenderGeometry(); // every group with primitives, enabled or not
    EXPECT_EQ(Draws().size(), 2u);
    // Refilling always makes a triangle list.
    mesh.SetPrimitiveGroup(2, 0, 0, 3, 0, 1, nullptr);
    // Group 2 was a strip, and SetPrimitiveGroup takes no kind argument, so the old type must not
    // carry over.
    EXPECT_EQ(mesh.GetGroup(2).drawRange.type, Gfx::PrimitiveType::TriangleList);
    EXPECT_EQ(mesh.GetMaterial(0), lit);
}

TEST_F(MeshTest, BoundsAreReadBackOnlyWhenTheGeometryChanged)
{
    GrowingMesh mesh(4, 4, Positions(), ElementType::UInt16);
    const std::vector<float> points = Points(3);
    mesh.AddVertices(3, points.data());
    mesh.UpdateBounds();
    EXPECT_EQ(mesh.GetBounds().max.x, 2.0f);
    EXPECT_EQ(mesh.GetBounds().min.y, -2.0f);
    EXPECT_GT(mesh.GetSphere().radius, 0.0f);
    // Written behind the mesh's back: not dirty, so not read again.
    const float far[3] = { 100.0f, 0.0f, 0.0f };
    // Overwrites vertex 0 directly in the buffer, bypassing the mesh calls that would mark the
    // bounds as stale.
    mesh.GetVertexBuffer()->WriteElements(far, Positions(), 0, 1, LockMode::Write);
    mesh.UpdateBounds();
    EXPECT_EQ(mesh.GetBounds().max.x, 2.0f);
    mesh.SetBoundsDirty();
    mesh.UpdateBounds();
    EXPECT_EQ(mesh.GetBounds().max.x, 100.0f);
}

} // namespace
