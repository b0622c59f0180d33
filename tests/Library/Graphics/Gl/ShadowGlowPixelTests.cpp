// The projected shadow and the glow on the GL device over a hidden 64 x 64
// back buffer: what ends up in their textures and on the screen.
#include "tests/Library/Graphics/GlFixture.h"
#include "tests/Library/Graphics/RecordingSerializer.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Meshes/MeshGenerator.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sprites/Render2d.h"
#include "Library/Graphics/Techniques/GlowEffect.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int Channel(uint32_t argb, int shift)
{
    return int((argb >> shift) & 0xFF);
}

class GlShadowGlow : public GlTest
{
protected:
    void TearDown() override
    {
        Render2d::Instance()->Exit();
        GlTest::TearDown();
    }

    std::vector<uint32_t> ReadTexture(Texture* texture) const
    {
        std::vector<uint32_t> texels;
        EXPECT_EQ(Platform().ReadSurface(*texture->GetDeviceTexture()->texture->GetSurfaceLevel(0), texels),
            Gfx::RenderResult::Ok);
        return texels;
    }
};

TEST_F(GlShadowGlow, CastersComeOutBlackOnWhiteTheRightWayUpAndTheSquareIsClearedAgain)
{
    constexpr int Side = 16;
    ProjectedShadow shadow(Side, Side, 1.0f);
    Model caster;
    shadow.AddCaster(&caster);
    // Looking below the caster puts it in the upper half of the picture.
    shadow.Aim(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, -0.6f, 0.0f));
    std::unique_ptr<Mesh> box(MeshGenerator::CreateBox(0.5f, 0.5f, 0.5f, Color(1.0f, 1.0f, 1.0f, 1.0f)));
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(graphics->BeginFrame());
    graphics->ClearRect(IntRect(0, 0, Size, Size), Color(0.0f, 0.0f, 1.0f, 1.0f));
    graphics->SetRenderState(RenderState(RenderStateId::Culling, RenderValue::CullNone));
    shadow.Begin();
    box->RenderGeometry();
    shadow.End();
    graphics->EndFrame();

    const std::vector<uint32_t> texels = ReadTexture(shadow.GetTexture());
    ASSERT_EQ(texels.size(), size_t(Side * Side));
    auto texel = [&](int x, int y) { return texels[size_t(y * Side + x)] & 0x00FFFFFF; };
    EXPECT_EQ(texel(8, 5), 0x000000u);
    EXPECT_EQ(texel(8, 12), 0xFFFFFFu);
    EXPECT_EQ(texel(0, 0), 0xFFFFFFu);

    const std::vector<uint32_t> screen = ReadBackBuffer();
    EXPECT_EQ(screen[size_t(5 * Size + 8)] & 0x00FFFFFF, 0xFFFFFFu);
    // Outside the square the frame is untouched.
    EXPECT_EQ(screen[size_t(40 * Size + 40)] & 0x00FFFFFF, 0x0000FFu);
}

TEST_F(GlShadowGlow, TheBlurAddsItsSampleAlphasAndKeepsTopAndBottom)
{
    // One sample at the centre with alpha 0.5: across, then down, a white
    // picture becomes a quarter grey. Only the top half of the screen is lit.
    GlowEffect glow;
    RecordingSerializer in(false);
    in.ints = { { "TextureSize", 32 }, { "DarkenStages", 1 }, { "FilterSamples", 1 } };
    glow.Serialize(in, "Glow");

    ASSERT_TRUE(graphics->BeginFrame());
    graphics->ClearRect(IntRect(0, 0, Size, Size), Color(0.0f, 0.0f, 0.0f, 1.0f));
    graphics->ClearRect(IntRect(0, 0, Size, Size / 2), Color(1.0f, 1.0f, 1.0f, 1.0f));
    glow.Render();
    graphics->EndFrame();
    std::vector<uint32_t> texels = ReadTexture(glow.GetGlowTexture());
    ASSERT_EQ(texels.size(), size_t(32 * 32));
    EXPECT_NEAR(Channel(texels[size_t(4 * 32 + 16)], 16), 64, 3);
    EXPECT_NEAR(Channel(texels[size_t(28 * 32 + 16)], 16), 0, 3);

    // Five samples of the defaults add up to 1.8: a white picture stays white.
    GlowEffect defaults;
    ASSERT_TRUE(graphics->BeginFrame());
    graphics->ClearRect(IntRect(0, 0, Size, Size), Color(1.0f, 1.0f, 1.0f, 1.0f));
    defaults.Render();
    graphics->EndFrame();
    texels = ReadTexture(defaults.GetGlowTexture());
    EXPECT_NEAR(Channel(texels[size_t(64 * 128 + 64)], 8), 255, 3);

    // The overlay fades from the top (full alpha) to the bottom (none).
    ASSERT_TRUE(graphics->BeginFrame());
    graphics->ClearRect(IntRect(0, 0, Size, Size), Color(0.0f, 0.0f, 0.0f, 1.0f));
    defaults.RenderOverlay();
    graphics->EndFrame();
    const std::vector<uint32_t> screen = ReadBackBuffer();
    EXPECT_GT(Channel(screen[size_t(1 * Size + 32)], 0), 240);
    EXPECT_LT(Channel(screen[size_t(62 * Size + 32)], 0), 16);
}

} // namespace
