// The graphics manager over the GL device on a hidden back buffer of a
// given size, with the sprite batch started, for the pixel tests of what
// the sprite batch and the renderer put on the screen. Frame clears the
// back buffer to black around a drawing and reads it back (0xAARRGGBB,
// rows from the top).
//
// Mesa's driver leaks at unload: each executable that uses this turns the
// leak checker off itself (__lsan_is_turned_off in one of its own files).
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Each channel within tolerance.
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

class GlSpriteTest : public ::testing::Test
{
protected:
    GlSpriteTest(int width, int height)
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
        sprites->Init();
    }

    void TearDown() override
    {
        sprites->Exit();
        testing::internal::CaptureStdout();
        graphics->Exit();
        testing::internal::GetCapturedStdout();
        graphics->SetScreenSize(800, 600);
    }

    template <class Draw> void Frame(Draw draw)
    {
        ASSERT_TRUE(graphics->BeginFrame());
        graphics->ClearRect(IntRect(0, 0, width, height), Color(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        graphics->EndFrame();
        Gfx::PlatformRenderDevice& platform = graphics->GetDevice()->GetPlatform();
        ASSERT_EQ(platform.ReadSurface(*platform.GetBackBuffer(), pixels), Gfx::RenderResult::Ok);
    }

    uint32_t Pixel(int x, int y) const { return pixels[size_t(y * width + x)]; }

    const int width;
    const int height;
    GraphicsManager* graphics = GraphicsManager::Instance();
    SpriteManager* sprites = SpriteManager::Instance();
    std::vector<uint32_t> pixels;
};
