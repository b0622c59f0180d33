// The graphics manager over the GL device on a hidden back buffer (64 x 64
// unless a test asks for another size), started and stopped quietly around
// each test, for the tests that look at pixels: a frame cleared to black
// around a drawing, then the back buffer read back.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Every channel of the ARGB colour within tolerance of the expected one.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 4)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xFF);
        const int e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

class GlTest : public ::testing::Test
{
protected:
    static constexpr int Size = 64;

    explicit GlTest(int width = Size, int height = Size)
        : width(width)
        , height(height)
    {
    }

    void SetUp() override
    {
        graphics->SetScreenSize(width, height);
        testing::internal::CaptureStdout();
        graphics->Init(std::make_unique<Gfx::GlRenderDevice>(nullptr));
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        graphics->Exit();
        testing::internal::GetCapturedStdout();
        graphics->SetScreenSize(800, 600);
    }

    Gfx::PlatformRenderDevice& Platform() const { return graphics->GetDevice()->GetPlatform(); }

    std::vector<uint32_t> ReadBackBuffer() const
    {
        std::vector<uint32_t> texels;
        EXPECT_EQ(Platform().ReadSurface(*Platform().GetBackBuffer(), texels), Gfx::RenderResult::Ok);
        return texels;
    }

    // A frame cleared to black around the drawing; then the back buffer.
    template <class Draw> void Frame(Draw draw)
    {
        ASSERT_TRUE(graphics->BeginFrame());
        graphics->ClearRect(IntRect(0, 0, width, height), Color(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        graphics->EndFrame();
        pixels = ReadBackBuffer();
    }

    uint32_t Pixel(int x, int y) const { return pixels[size_t(y * width + x)]; }

    const int width;
    const int height;
    GraphicsManager* graphics = GraphicsManager::Instance();
    std::vector<uint32_t> pixels;
};
