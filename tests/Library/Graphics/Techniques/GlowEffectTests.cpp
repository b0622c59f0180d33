/*
 * Checks the glow effect through the draws it makes and the settings it accepts. Render darkens
 * the picture into a small texture and blurs it in two directions, and RenderOverlay then draws
 * the result over the screen, so it needs an earlier Render. Settings come in through Serialize
 * and are brought into range there.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/Library/Graphics/RecordingSerializer.h"

#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Sprites/Render2d.h"
#include "Library/Graphics/Techniques/GlowEffect.h"
#include "Library/Platform/Render/RenderCaps.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

class GlowEffectTest : public GraphicsTest
{
protected:
    void TearDown() override
    {
        // Render2d outlives a single test, so it has to let go of its device resources before the
        // device goes.
        Render2d::Instance()->Exit();
        GraphicsTest::TearDown();
    }

    // Reads the settings from a table, as a state's settings file would.
    void Read(GlowEffect& glow, std::map<std::string, int> ints)
    {
        RecordingSerializer in(false);
        in.ints = std::move(ints);
        glow.Serialize(in, "Glow");
    }
};

TEST_F(GlowEffectTest, DefaultBlurSamplesLieAroundTheCentreWithFallingAlphas)
{
    GlowEffect glow;
    const float texels[5] = { -2.0f, -1.0f, 0.0f, 1.0f, 2.0f };
    const float alphas[5] = { 0.22f, 0.43f, 0.5f, 0.43f, 0.22f };
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(glow.GetBlurSample(i).texels, texels[i]) << i;
        EXPECT_NEAR(glow.GetBlurSample(i).alpha, alphas[i], 1e-6f) << i;
    }
}

TEST_F(GlowEffectTest, RenderDrawsTheDarkenQuadAndOneQuadPerSampleEachWay)
{
    GlowEffect glow;
    // Before the first Render there is no glow texture, so the overlay draws nothing.
    glow.RenderOverlay();
    EXPECT_TRUE(Draws().empty());

    ASSERT_TRUE(graphics->BeginFrame());
    glow.Render();
    // One darken quad plus 5 samples in each of 2 directions makes 11 draws; the overlay below is
    // the twelfth.
    EXPECT_EQ(Draws().size(), 1u + 2u * 5u);
    ASSERT_NE(glow.GetGlowTexture(), nullptr);
    EXPECT_EQ(glow.GetGlowTexture()->GetWidth(), 128);
    EXPECT_EQ(graphics->GetRenderTarget(), graphics->GetBackBufferTarget());
    glow.RenderOverlay();
    EXPECT_EQ(Draws().size(), 12u);
    graphics->EndFrame();

    Null().ClearCalls();
    // Without samples both blur passes vanish and the darken quad alone remains.
    Read(glow, { { "FilterSamples", 0 } });
    ASSERT_TRUE(graphics->BeginFrame());
    glow.Render();
    EXPECT_EQ(Draws().size(), 1u);
    graphics->EndFrame();
}

TEST_F(GlowEffectTest, DarkenStagesAreLimitedOnTwoTextureDevices)
{
    Gfx::RenderCaps caps = Gfx::FixedFunctionCaps();
    caps.maxSimultaneousTextures = 2;
    // The limit is taken from the device when the settings are read, so the caps must be set
    // first.
    Null().SetCaps(caps);
    GlowEffect glow;
    Read(glow, { { "DarkenStages", 4 } });
    EXPECT_EQ(glow.GetDarkenStages(), 2);

    // Only the device's eight stages exist, and one is the least.
    Null().SetCaps(Gfx::FixedFunctionCaps());
    Read(glow, { { "DarkenStages", 20 } });
    EXPECT_EQ(glow.GetDarkenStages(), 8);
    Read(glow, { { "DarkenStages", -3 } });
    EXPECT_EQ(glow.GetDarkenStages(), 1);
}

TEST_F(GlowEffectTest, TextureSizesOutOfRangeAreBroughtIntoRangeWithAWarning)
{
    const struct
    {
        int asked;
        int used;
    } cases[] = { { 64, 64 }, { 100, 64 }, { 0, 16 }, { -5, 16 }, { 1 << 30, 4096 } };
    // Sizes are rounded down to a power of two and kept within 16 to 4096: 100 gives 64, and 1 <<
    // 30 gives 4096. The warning must appear exactly when the value was changed.
    for (const auto& c : cases) {
        ConsoleCapture console;
        GlowEffect glow;
        Read(glow, { { "TextureSize", c.asked } });
        EXPECT_EQ(glow.GetTextureSize(), c.used) << c.asked;
        EXPECT_EQ(console.Contains("TextureSize"), c.asked != c.used);
    }
}

} // namespace
