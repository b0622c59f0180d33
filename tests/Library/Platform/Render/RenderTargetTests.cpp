/*
 * Checks clears, target binding and scaled copies by reading pixels back from the null device, so
 * the results are judged by colour as well as by result code. The fixture paints a small back
 * buffer blue, and a test then writes red and looks at which pixels changed and which stayed blue.
 */
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace {

// Colours are packed as alpha, red, green, blue from the top byte down, and both are opaque.
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Blue = 0xFF0000FF;

// A 16 x 8 back buffer cleared to blue.
class RenderTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PresentParameters small;
        small.backBufferWidth = 16;
        small.backBufferHeight = 8;
        ASSERT_EQ(device.Create(small), RenderResult::Ok);
        // An empty rectangle list clears the whole viewport, which here covers the whole back
        // buffer.
        ASSERT_EQ(device.Clear({}, ClearFlags::Target | ClearFlags::ZBuffer, Blue, 1.0f), RenderResult::Ok);
    }

    uint32_t Pixel(PlatformSurface& surface, int x, int y)
    {
        std::vector<uint32_t> pixels;
        EXPECT_EQ(device.ReadSurface(surface, pixels), RenderResult::Ok);
        // Pixels are stored row by row without padding. The checked access throws on a bad
        // coordinate or a failed read instead of returning stray memory.
        return pixels.at(size_t(y) * surface.GetWidth() + x);
    }

    NullRenderDevice device;
};

} // namespace

TEST_F(RenderTargets, ClearStaysInsideTheRectanglesAndTheViewport)
{
    // The cleared area is the overlap of both: the viewport cuts the rectangle's right edge from
    // 12 to 8, leaving x 2 to 7 and y 2 to 3.
    device.SetViewport({ 0, 0, 8, 8, 0.0f, 1.0f });
    const Rect rects[] = { { 2, 2, 12, 4 } };
    ASSERT_EQ(device.Clear(rects, ClearFlags::Target, Red, 1.0f), RenderResult::Ok);

    PlatformSurface& back = *device.GetBackBuffer();
    EXPECT_EQ(Pixel(back, 2, 2), Red);
    EXPECT_EQ(Pixel(back, 7, 3), Red);
    EXPECT_EQ(Pixel(back, 8, 3), Blue) << "outside the viewport";
    EXPECT_EQ(Pixel(back, 2, 4), Blue) << "below the rectangle";
    EXPECT_EQ(Pixel(back, 1, 2), Blue) << "left of the rectangle";
}

TEST_F(RenderTargets, DepthClearNeedsADepthSurface)
{
    device.SetDepthStencilSurface(nullptr);
    // The missing depth surface makes the depth clear an error, not a silent no-op, while a colour
    // clear still works.
    EXPECT_EQ(device.Clear({}, ClearFlags::ZBuffer, 0, 1.0f), RenderResult::InvalidCall);
    EXPECT_EQ(device.Clear({}, ClearFlags::Target, Red, 1.0f), RenderResult::Ok);
}

TEST_F(RenderTargets, OnlyRenderTargetLevelsCanBeTargets)
{
    auto target = device.CreateTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    auto managed = device.CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    auto depth = device.CreateDepthStencilSurface(4, 4, Format::D16);

    // A target must come from a texture made with render target usage; a plain texture, a depth
    // surface and null are refused. The depth slot differs, as it accepts null.
    EXPECT_EQ(device.SetRenderTarget(managed->GetSurfaceLevel(0)), RenderResult::InvalidCall);
    EXPECT_EQ(device.SetRenderTarget(depth.get()), RenderResult::InvalidCall);
    EXPECT_EQ(device.SetRenderTarget(nullptr), RenderResult::InvalidCall);
    EXPECT_EQ(device.SetDepthStencilSurface(target->GetSurfaceLevel(0)), RenderResult::InvalidCall);
    ASSERT_EQ(device.SetRenderTarget(target->GetSurfaceLevel(0)), RenderResult::Ok);
    EXPECT_EQ(device.GetViewport(), (Viewport { 0, 0, 4, 4, 0.0f, 1.0f })) << "the viewport follows the target";

    // The depth surface is swapped along with the target so that both are 4 x 4 for the combined
    // clear.
    ASSERT_EQ(device.SetDepthStencilSurface(depth.get()), RenderResult::Ok);
    ASSERT_EQ(device.Clear({}, ClearFlags::Target | ClearFlags::ZBuffer, Red, 1.0f), RenderResult::Ok);
    EXPECT_EQ(Pixel(*target->GetSurfaceLevel(0), 3, 3), Red);
    // The back buffer is no longer bound, so the clear must not reach it.
    EXPECT_EQ(Pixel(*device.GetBackBuffer(), 3, 3), Blue);
}

TEST_F(RenderTargets, StretchRectScalesIntoTheTargetAndOpaquesTheBackBuffer)
{
    const Rect left { 0, 0, 8, 8 };
    // The red is written with alpha 0, so the opaque result below has to come from the copy.
    device.Clear(std::span(&left, 1), ClearFlags::Target, 0x00FF0000, 1.0f);
    // Scaling 16 x 8 to 4 x 2 maps each target pixel to a 4 x 4 block. The colours meet at x 8, a
    // block edge, so columns 0 and 1 are pure red, 2 and 3 pure blue, and linear filtering has
    // nothing to mix.
    auto target = device.CreateTexture(4, 2, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);

    ASSERT_EQ(
        device.StretchRect(device.GetBackBuffer(), nullptr, target->GetSurfaceLevel(0), nullptr, TextureFilter::Linear),
        RenderResult::Ok);
    PlatformSurface& copy = *target->GetSurfaceLevel(0);
    EXPECT_EQ(Pixel(copy, 0, 0), Red) << "the back buffer has no alpha, so its copy is opaque";
    EXPECT_EQ(Pixel(copy, 1, 1), Red);
    EXPECT_EQ(Pixel(copy, 2, 0), Blue);
    EXPECT_EQ(Pixel(copy, 3, 1), Blue);
}

TEST_F(RenderTargets, StretchRectRefusesRectanglesOutsideTheSurfaces)
{
    auto target = device.CreateTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    // The back buffer is 16 wide, so this reaches one pixel too far.
    const Rect tooWide { 0, 0, 17, 4 };
    PlatformSurface* back = device.GetBackBuffer();
    PlatformSurface* level = target->GetSurfaceLevel(0);
    EXPECT_EQ(device.StretchRect(back, &tooWide, level, nullptr, TextureFilter::Point), RenderResult::InvalidCall);
    // A surface cannot be copied onto itself, even with both rectangles left out.
    EXPECT_EQ(device.StretchRect(back, nullptr, back, nullptr, TextureFilter::Point), RenderResult::InvalidCall);
    // An open scene does not prevent a copy.
    device.BeginScene();
    EXPECT_EQ(device.StretchRect(back, nullptr, level, nullptr, TextureFilter::Point), RenderResult::Ok);
}
