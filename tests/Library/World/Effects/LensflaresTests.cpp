// Lens flares: where each flare of the chain is drawn for a light in
// front of the camera, how it fades with the light's distance, nothing for
// a light behind, and what a new count keeps.
#include "Library/Graphics/Meshes/GrowingMesh.h"
#include "Library/World/Effects/Lensflares.h"
#include "Support/ConsoleCapture.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/World/Effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

class LensflaresTest : public EffectsTest
{
protected:
    // Flares read with these distances and sizes, the light at light, fading
    // only from fadeDistance.
    void Read(std::initializer_list<float> distances, const Vector3& light, float fadeDistance = 100.0f)
    {
        QueuedSerializer settings;
        settings.ints["count"] = { int(distances.size()) };
        settings.floats["fadeDistance"] = { fadeDistance };
        settings.vectors["Light Position"] = { light };
        for (const float distance : distances) {
            settings.floats["Distance"].push_back(distance);
            settings.floats["Size"].push_back(20.0f);
        }
        ConsoleCapture quiet;
        flares.Serialize(settings, "sun");
    }

    // The centre of flare i's quad in the last frame.
    Vector3 Centre(int i) const
    {
        const std::vector<BillboardVertex> quads = Vertices(*flares.GetMesh(), 4 * flares.GetFlareCount());
        return (quads[size_t(4 * i)].position + quads[size_t(4 * i + 2)].position) * 0.5f;
    }

    Lensflares flares;
};

TEST_F(LensflaresTest, TheChainRunsFromTheLightThroughTheCentreToItsMirror)
{
    // With the identity view the light projects to (x / z, y / z).
    Read({ 0.0f, 1.0f, 2.0f }, Vector3(0.5f, 0.25f, 2.0f));
    flares.Render();
    EXPECT_EQ(Draws().size(), 3u) << "one draw per flare";
    ExpectNear(Centre(0), Vector3(0.25f * 1024.0f, 0.125f * 768.0f, 0.0f), 1e-3f);
    ExpectNear(Centre(1), Vector3(0.0f, 0.0f, 0.0f), 1e-3f);
    ExpectNear(Centre(2), Vector3(-0.25f * 1024.0f, -0.125f * 768.0f, 0.0f), 1e-3f);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::DepthTest).value, uint32_t(RenderValue::Off))
        << "the element's states stay set";
    EXPECT_TRUE(graphics->GetMatrix(MatrixStack::Projection) != Matrix4::Ortho(1024.0f, 768.0f, 0.0f, 100.0f))
        << "the projection is given back";
}

TEST_F(LensflaresTest, ALightBehindTheCameraDrawsNothing)
{
    Read({ 0.0f }, Vector3(0.0f, 0.0f, -3.0f));
    flares.Render();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(LensflaresTest, FlaresShowOnlyWhileTheLightIsWithinTheFadeDistance)
{
    // The light 2 units ahead: distance = |(0, 0, 2)| = 2.
    for (const auto& [fade, alpha] : { std::pair { 0.5f, 0u }, std::pair { 2.5f, 127u }, std::pair { 3.0f, 255u } }) {
        Read({ 0.0f }, Vector3(0.0f, 0.0f, 2.0f), fade);
        flares.Render();
        EXPECT_EQ(Vertices(*flares.GetMesh(), 1)[0].color >> 24, alpha) << "fade distance " << fade;
    }
}

TEST_F(LensflaresTest, ANewCountKeepsTheFlaresThereWereWithinItsLimit)
{
    Read({ 0.25f, 0.5f, 0.75f }, Vector3(0.0f, 0.0f, 1.0f));
    QueuedSerializer more;
    more.ints["count"] = { 5 };
    more.floats["Distance"] = { 0.25f, 0.5f, 0.75f };
    {
        ConsoleCapture quiet;
        flares.Serialize(more, "sun");
    }
    ASSERT_EQ(flares.GetFlareCount(), 5);
    EXPECT_FLOAT_EQ(flares.GetFlare(2).distance, 0.75f);
    EXPECT_FLOAT_EQ(flares.GetFlare(4).distance, 0.0f) << "a new flare takes the defaults";
    EXPECT_FLOAT_EQ(flares.GetFlare(4).size, 10.0f);
    EXPECT_EQ(flares.GetMesh()->GetGroupCount(), 5) << "a group and a material for each";
    EXPECT_NE(flares.GetFlare(4).texture, nullptr) << "the default texture for a missing file";

    for (const auto& [count, kept] : { std::pair { -2, 0 }, std::pair { 100000, Lensflares::MaxFlares } }) {
        QueuedSerializer damaged;
        damaged.ints["count"] = { count };
        ConsoleCapture console;
        flares.Serialize(damaged, "sun");
        EXPECT_EQ(flares.GetFlareCount(), kept);
        EXPECT_TRUE(console.Contains("Lensflares: count " + std::to_string(count) + " is outside 0..64, using "
            + std::to_string(kept) + "\n"));
    }
}

} // namespace
