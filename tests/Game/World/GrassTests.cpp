// Grass: the same grass in a cell whenever it comes back, the fade with
// distance and age, what the ground allows, the pool and its settings, and
// the drawing pass.
#include "Game/World/Grass.h"
#include "Game/World/GrassGround.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Meshes/MeshGenerator.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "Support/QueuedSerializer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// A ground that grows grass everywhere unless told otherwise: a gentle
// height that varies with x and z, one mesh, full density.
class TestGround : public GrassGround
{
public:
    bool GetGroundInfo(float x, float z, Sample& sample) override
    {
        if (x > edgeX)
            return false;
        sample.height = 0.1f * x - 0.05f * z;
        sample.colour = Color(0.2f, 0.6f, 0.3f, 0.5f);
        sample.normal = normal;
        sample.mesh = mesh;
        sample.scale = scale;
        return true;
    }

    Mesh* mesh = nullptr;
    Vector3 normal { 0.0f, 1.0f, 0.0f };
    float scale = 1.0f;
    float edgeX = 1e9f; // no sector beyond this x
};

using Cell = std::pair<int, int>;

class GrassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartNullGraphics();
        mesh.reset(MeshGenerator::CreateBox(0.2f, 0.3f, 0.2f, Color::White));
        ground.mesh = mesh.get();
        grass.SetGround(&ground);
        SetSeed(7);
    }

    void TearDown() override
    {
        mesh.reset();
        GraphicsManager::Instance()->Exit();
    }

    // The camera stands at eye and looks along +z; the view matrix follows.
    void Look(const Vector3& eye, bool regenerate)
    {
        MoveCamera(eye);
        grass.Track(eye, eye + Vector3(0.0f, 0.0f, 1.0f), regenerate);
    }

    static void MoveCamera(const Vector3& eye)
    {
        GraphicsManager::Instance()->SetMatrix(Matrix4::Translation(-eye), MatrixStack::View);
    }

    void Read(QueuedSerializer& settings) { grass.Serialize(settings, "Grass"); }

    std::map<Cell, const GrassPatch*> PlacedByCell() const
    {
        std::map<Cell, const GrassPatch*> placed;
        for (int i = 0; i < grass.GetPatchCount(); ++i) {
            const GrassPatch& patch = grass.GetPatch(i);
            if (patch.state == GrassPatch::Placed)
                placed[{ patch.gx, patch.gz }] = &patch;
        }
        return placed;
    }

    int CountInState(int state) const
    {
        int count = 0;
        for (int i = 0; i < grass.GetPatchCount(); ++i)
            count += grass.GetPatch(i).state == state ? 1 : 0;
        return count;
    }

    std::unique_ptr<Mesh> mesh;
    TestGround ground;
    Grass grass;
};

TEST_F(GrassTest, ACellThatComesBackGrowsTheSameGrass)
{
    // A pool large enough for the ring of patches a moving disc keeps.
    QueuedSerializer still;
    still.bools["Is Animated"] = { false };
    still.ints["Target Patch Count"] = { 400 };
    Read(still);
    Look(Vector3(0.0f, 1.0f, 0.0f), true);
    std::map<Cell, GrassPatch> before;
    for (const auto& [cell, patch] : PlacedByCell())
        before[cell] = *patch;
    ASSERT_GT(before.size(), 150u);
    // The disc lies ahead of the eye: centre (0, 10), radius 7.5, plus the scatter.
    for (const auto& [cell, patch] : before) {
        EXPECT_LE(std::abs(patch.position.x), 9.5f + 1e-4f);
        EXPECT_NEAR(patch.position.z, 10.0f, 9.5f + 1e-4f);
        EXPECT_FLOAT_EQ(patch.position.y, 0.1f * patch.position.x - 0.05f * patch.position.z);
    }

    // Ride away until every old cell has gone, drawing from the shared
    // generator meanwhile, then come back by small steps.
    for (float z = 0.0f; z <= 60.0f; z += 3.0f) {
        Look(Vector3(0.0f, 1.0f, z), false);
        grass.Update(0.1f);
        RandomRaw();
    }
    for (const auto& [cell, patch] : before)
        EXPECT_EQ(PlacedByCell().count(cell), 0u);
    for (float z = 60.0f; z >= 0.0f; z -= 3.0f) {
        Look(Vector3(0.0f, 1.0f, z), false);
        grass.Update(0.1f);
    }

    const auto after = PlacedByCell();
    for (const auto& [cell, patch] : before) {
        const auto found = after.find(cell);
        ASSERT_NE(found, after.end()) << cell.first << "," << cell.second;
        EXPECT_TRUE(found->second->position == patch.position);
        EXPECT_TRUE(found->second->world == patch.world);
        EXPECT_EQ(found->second->mesh, patch.mesh);
    }
}

TEST_F(GrassTest, PlacingAPatchLeavesTheSharedSequenceItsOwn)
{
    // Each placing draws one value, seeds its cell, and reseeds with the
    // value drawn: the shared sequence goes on from that value, never from
    // a cell's seed.
    SetSeed(11);
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    const int next = RandomRaw();
    const int placings = grass.GetPatchCount() - CountInState(GrassPatch::Free);
    ASSERT_GT(placings, 150);
    SetSeed(11);
    for (int i = 0; i < placings; ++i)
        SetSeed(uint32_t(RandomRaw()));
    EXPECT_EQ(RandomRaw(), next);
}

TEST_F(GrassTest, PatchesFadeWithCameraDistanceAndAge)
{
    // Defaults: opaque within 7, transparent beyond 7^2 + 16^2 = 305 (about
    // 17.5 units); the fade-in counts only beyond 7.
    struct Case
    {
        float distanceSq;
        float age;
        float alpha;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f },
        { 48.9f, 0.0f, 1.0f },
        { 49.0f, 0.2f, 1.0f },
        { 49.0f + 128.0f, 0.2f, 0.5f },
        { 49.0f + 128.0f, 0.1f, 0.25f },
        { 49.0f + 128.0f, 0.0f, 0.0f },
        { 305.0f, 0.2f, 0.0f },
        { 17.5f * 17.5f + 1.0f, 5.0f, 0.0f },
    };
    for (const Case& c : cases) {
        GrassPatch patch;
        patch.distanceSq = c.distanceSq;
        patch.age = c.age;
        EXPECT_NEAR(grass.FadeAlpha(patch), c.alpha, 1e-6f) << c.distanceSq << " " << c.age;
    }

    // The same through the frame: a camera far behind the disc sees it
    // transparent, one inside it opaque where near.
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    MoveCamera(Vector3(0.0f, 0.0f, -20.0f));
    grass.Update(0.0f);
    for (const auto& [cell, patch] : PlacedByCell())
        EXPECT_EQ(patch->colour.a, patch->distanceSq > 305.0f ? 0.0f : grass.FadeAlpha(*patch));
    EXPECT_GT(CountInState(GrassPatch::Placed), 0);
    MoveCamera(Vector3(0.0f, 0.0f, 10.0f));
    grass.Update(0.0f);
    for (const auto& [cell, patch] : PlacedByCell()) {
        if (patch->distanceSq <= 49.0f) {
            EXPECT_EQ(patch->colour.a, 1.0f);
        }
    }
}

TEST_F(GrassTest, RegeneratedGrassStandsAtOnceAndLaterGrassFadesIn)
{
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    for (const auto& [cell, patch] : PlacedByCell()) {
        EXPECT_FLOAT_EQ(patch->age, 0.2f);
        EXPECT_FLOAT_EQ(patch->colour.a, grass.FadeAlpha(*patch));
    }

    Look(Vector3(0.0f, 0.0f, 4.0f), false);
    grass.Update(0.05f);
    int fresh = 0;
    for (const auto& [cell, patch] : PlacedByCell()) {
        if (patch->age != 0.0f)
            continue;
        ++fresh;
        // New patches far out start transparent; near ones are opaque.
        EXPECT_EQ(patch->colour.a, patch->distanceSq < 49.0f ? 1.0f : 0.0f);
    }
    EXPECT_GT(fresh, 10);
    grass.Update(0.1f);
    for (const auto& [cell, patch] : PlacedByCell()) {
        if (patch->age == 0.1f && patch->distanceSq > 49.0f && patch->distanceSq < 305.0f) {
            EXPECT_GT(patch->colour.a, 0.0f);
        }
    }
}

TEST_F(GrassTest, TheGroundDecidesWhetherACellGrowsGrass)
{
    struct Case
    {
        const char* what;
        float edgeX;
        bool withMesh;
        Vector3 normal;
        float scale;
        bool grows;
    };
    const Case cases[] = {
        { "grass", 1e9f, true, Vector3(0.0f, 1.0f, 0.0f), 1.0f, true },
        { "no sector", -1e9f, true, Vector3(0.0f, 1.0f, 0.0f), 1.0f, false },
        { "no mesh", 1e9f, false, Vector3(0.0f, 1.0f, 0.0f), 1.0f, false },
        { "too steep", 1e9f, true, Vector3(0.6f, 0.75f, 0.0f), 1.0f, false },
        { "density lost", 1e9f, true, Vector3(0.0f, 1.0f, 0.0f), -1.0f, false },
    };
    for (const Case& c : cases) {
        ground.edgeX = c.edgeX;
        ground.mesh = c.withMesh ? mesh.get() : nullptr;
        ground.normal = c.normal;
        ground.scale = c.scale;
        Look(Vector3(0.0f, 0.0f, 0.0f), true);
        // A cell that grows nothing keeps its patch claimed, so it is not
        // tried again while it stays in range.
        const int claimed = CountInState(GrassPatch::Claimed);
        const int placed = CountInState(GrassPatch::Placed);
        EXPECT_GT(claimed + placed, 150) << c.what;
        EXPECT_EQ(placed > 0, c.grows) << c.what;
        EXPECT_EQ(claimed == 0, c.grows) << c.what;
    }

    // Back on the level's terrain, which holds no level here: every cell
    // misses.
    grass.SetGround(nullptr);
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    EXPECT_EQ(CountInState(GrassPatch::Placed), 0);
    EXPECT_GT(CountInState(GrassPatch::Claimed), 150);
}

TEST_F(GrassTest, APatchStandsUprightAndLiesAlongTheSlope)
{
    QueuedSerializer still;
    still.bools["Is Animated"] = { false };
    Read(still);
    for (const Vector3& slope : { Vector3(0.0f, 1.0f, 0.0f), Vector3(0.3f, 0.9f, -0.2f) }) {
        Vector3 normal = slope;
        normal.Normalize();
        ground.normal = normal;
        Look(Vector3(0.0f, 0.0f, 0.0f), true);
        grass.Update(0.3f);
        for (const auto& [cell, patch] : PlacedByCell()) {
            const float* m = patch->world.m;
            EXPECT_TRUE(Vector3(m[4], m[5], m[6]) == Vector3(0.0f, 1.0f, 0.0f));
            EXPECT_NEAR(Vector3(m[0], m[1], m[2]).Dot(normal), 0.0f, 1e-5f);
            EXPECT_NEAR(Vector3(m[8], m[9], m[10]).Dot(normal), 0.0f, 1e-5f);
            EXPECT_TRUE(patch->world.GetTranslation() == patch->position);
        }
    }

    // Swaying shears the up row.
    QueuedSerializer swaying;
    swaying.bools["Is Animated"] = { true };
    Read(swaying);
    grass.Update(0.25f);
    for (const auto& [cell, patch] : PlacedByCell())
        EXPECT_FLOAT_EQ(patch->world.m[4], std::sin(patch->time * 2.0f) * 0.1f);
}

TEST_F(GrassTest, AnExhaustedPoolLeavesCellsEmptyUntilPatchesComeFree)
{
    QueuedSerializer few;
    few.ints["Target Patch Count"] = { 20 };
    Read(few);
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    EXPECT_EQ(CountInState(GrassPatch::Placed), 20);
    // Riding on frees the patches behind and the cells ahead take them.
    Look(Vector3(0.0f, 0.0f, 40.0f), false);
    grass.Update(0.1f);
    EXPECT_EQ(CountInState(GrassPatch::Placed), 20);
    for (const auto& [cell, patch] : PlacedByCell())
        EXPECT_GT(patch->position.z, 40.0f);
}

TEST_F(GrassTest, ReadingSettingsKeepsOrFreesThePool)
{
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    const int placed = CountInState(GrassPatch::Placed);
    QueuedSerializer same;
    Read(same);
    EXPECT_EQ(CountInState(GrassPatch::Placed), placed);

    // A larger pool in a table of the same capacity (256): everything is
    // freed, then a smaller one drops patches that held cells; no cell may
    // stay held by a patch that is gone.
    QueuedSerializer larger;
    larger.ints["Target Patch Count"] = { 250 };
    Read(larger);
    EXPECT_EQ(grass.GetPatchCount(), 250);
    EXPECT_EQ(CountInState(GrassPatch::Free), 250);
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    const int cells = CountInState(GrassPatch::Placed);
    QueuedSerializer smaller;
    smaller.ints["Target Patch Count"] = { 200 };
    Read(smaller);
    grass.Update(0.1f);
    EXPECT_EQ(CountInState(GrassPatch::Placed), cells);
}

TEST_F(GrassTest, DamagedCountsAndDivisorsAreKeptInRangeWithAWarning)
{
    struct Case
    {
        const char* field;
        float value;
        std::string warning;
    };
    for (const auto& [count, kept] : { std::pair { -5, 0 }, std::pair { 1 << 30, Grass::MaxPatchCount } }) {
        QueuedSerializer damaged;
        damaged.ints["Target Patch Count"] = { count };
        ConsoleCapture console;
        Read(damaged);
        EXPECT_EQ(grass.GetPatchCount(), kept);
        EXPECT_EQ(console.Text(),
            "Grass Grass: Target Patch Count " + std::to_string(count) + " is outside 0..32768, using "
                + std::to_string(kept) + "\n");
    }
    const Case divisors[] = {
        { "Grid Density", 0.0f, "Grass Grass: Grid Density 0 is below 0.1, using 0.1\n" },
        { "Grid Density", -2.0f, "Grass Grass: Grid Density -2 is below 0.1, using 0.1\n" },
        { "Fade Falloff", 0.0f, "Grass Grass: Fade Falloff 0 is below 0.01, using 0.01\n" },
    };
    for (const Case& c : divisors) {
        QueuedSerializer damaged;
        damaged.ints["Target Patch Count"] = { 200 };
        damaged.floats[c.field] = { c.value };
        ConsoleCapture console;
        Read(damaged);
        EXPECT_EQ(console.Text(), c.warning);
    }
    // With the smallest spacing the grass still fills its disc and fades.
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    grass.Update(0.1f);
    EXPECT_EQ(CountInState(GrassPatch::Free), 0);
    for (const auto& [cell, patch] : PlacedByCell())
        EXPECT_TRUE(std::isfinite(patch->colour.a));

    // A damaged radius would make every frame visit cells without end.
    QueuedSerializer far;
    far.ints["Target Patch Count"] = { 200 };
    far.floats["Distance"] = { 1.0e9f };
    ConsoleCapture console;
    Read(far);
    EXPECT_EQ(console.Text(), "Grass Grass: Distance 1e+09 is above 100, using 100\n");
}

TEST_F(GrassTest, WithoutDetailOrWhenDisabledNothingHappens)
{
    for (const bool detail : { false, true }) {
        Grass idle;
        idle.SetGround(&ground);
        idle.SetDetailEnabled(detail);
        if (detail) {
            QueuedSerializer off;
            off.bools["Is Enabled"] = { false };
            idle.Serialize(off, "Grass");
        }
        MoveCamera(Vector3(0.0f, 0.0f, 0.0f));
        idle.Track(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), true);
        idle.Update(0.1f);
        const int calls = CountDeviceCalls(Gfx::CallKind::SetRenderState);
        idle.Render();
        EXPECT_EQ(CountDeviceCalls(Gfx::CallKind::SetRenderState), calls);
        for (int i = 0; i < idle.GetPatchCount(); ++i)
            EXPECT_EQ(idle.GetPatch(i).state, GrassPatch::Free);
    }
}

TEST_F(GrassTest, RenderDrawsPlacedPatchesFarthestFirst)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    ASSERT_TRUE(graphics->BeginFrame());
    int drawsPerMesh = CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive);
    mesh->Render();
    drawsPerMesh = CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive) - drawsPerMesh;
    ASSERT_GT(drawsPerMesh, 0);

    ground.edgeX = 0.0f; // half the disc grows nothing
    Look(Vector3(0.0f, 0.0f, 0.0f), true);
    grass.Update(0.1f);
    const int placed = CountInState(GrassPatch::Placed);
    ASSERT_GT(placed, 0);
    ASSERT_GT(CountInState(GrassPatch::Claimed), 0);
    const Matrix4 world = graphics->GetMatrix(MatrixStack::World);
    int draws = CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive);
    grass.Render();
    EXPECT_EQ(CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive) - draws, placed * drawsPerMesh);
    EXPECT_TRUE(graphics->GetMatrix(MatrixStack::World) == world);
    std::vector<GrassDrawEntry> order;
    for (int i = 0; i < grass.GetPatchCount(); ++i) {
        order.push_back(grass.GetDrawEntry(i));
        if (i > 0) {
            EXPECT_GE(order[size_t(i - 1)].key, order[size_t(i)].key);
        }
    }
    grass.Render();
    for (int i = 0; i < grass.GetPatchCount(); ++i)
        EXPECT_EQ(grass.GetDrawEntry(i).index, order[size_t(i)].index);

    // Not rendered: the shader's states come and go, no mesh is drawn.
    QueuedSerializer hidden;
    hidden.bools["Is Rendered"] = { false };
    Read(hidden);
    draws = CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive);
    graphics->SetRenderState(RenderState(RenderStateId::AlphaTest, RenderValue::Off));
    grass.Render();
    EXPECT_EQ(CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive), draws);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::AlphaTest).value, uint32_t(RenderValue::Off));
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::Culling).value, uint32_t(RenderValue::CullCounterClockwise));
    graphics->EndFrame();
}

TEST_F(GrassTest, TheShaderSendsAColourOnlyWhenItChanges)
{
    Grass::GrassShader& shader = grass.GetShader();
    RenderStateBlock& pass = shader.GetPass(0);
    const int constant = pass.Find(RenderStateId::StageConstant, 0);
    ASSERT_GE(constant, 0);

    // The constant reaches the device as a stage state or, without
    // per-stage constants, as the texture factor.
    const auto stateCalls = [] {
        return CountDeviceCalls(Gfx::CallKind::SetStageState) + CountDeviceCalls(Gfx::CallKind::SetRenderState);
    };
    const int calls = stateCalls();
    shader.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f + 1e-8f), true);
    EXPECT_EQ(stateCalls(), calls);
    shader.SetColor(Color(0.5f, 1.0f, 1.0f, 1.0f), false);
    EXPECT_EQ(stateCalls(), calls);
    EXPECT_FLOAT_EQ(shader.GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(pass.Find(RenderStateId::StageConstant, 0), constant);
    shader.SetColor(Color(0.5f, 1.0f, 1.0f, 0.25f), true);
    EXPECT_EQ(stateCalls(), calls + 1);

    // Settings reach the pass: the alpha reference and the cull state.
    QueuedSerializer settings;
    settings.ints["Alpha Reference"] = { 40 };
    settings.bools["Backface Culling"] = { true };
    Read(settings);
    EXPECT_EQ(pass.GetValue(RenderStateId::AlphaReference), 40u);
    EXPECT_EQ(pass.GetValue(RenderStateId::Culling), uint32_t(RenderValue::CullCounterClockwise));
}

} // namespace
