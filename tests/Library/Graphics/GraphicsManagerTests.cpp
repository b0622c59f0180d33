/*
 * Drives the graphics manager through start-up, device loss, a window resize and shutdown, and
 * checks the results in the null device's recorded state and calls. The manager and the texture
 * manager are singletons shared by the tests, so SetUp starts the graphics manager and TearDown
 * shuts it down around each one. Printed text is captured and dropped unless a test compares it.
 * Values go in through the manager and are read back from the device, which shows that the
 * manager's cache and the device agree.
 */
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderState.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The graphics manager over a null device, on a 640 x 480 window.
class GraphicsManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The size has to be set before Init, because the back buffer made at start-up takes its
        // width and height from it.
        graphics->SetScreenSize(640, 480);
        testing::internal::CaptureStdout();
        graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        graphics->Exit();
        testing::internal::GetCapturedStdout();
    }

    // The cast is unchecked and relies on Init having been given a NullRenderDevice. After Exit
    // the manager's device is null, so this must not be called then.
    Gfx::NullRenderDevice& Null() const
    {
        return static_cast<Gfx::NullRenderDevice&>(graphics->GetDevice()->GetPlatform());
    }

    uint32_t DeviceCulling() const { return Null().GetRenderState(Gfx::RenderState::CullMode); }

    // Call EndFrame only when this returned true; a lost device makes it return false.
    bool BeginFrameQuietly()
    {
        testing::internal::CaptureStdout();
        const bool began = graphics->BeginFrame();
        testing::internal::GetCapturedStdout();
        return began;
    }

    GraphicsManager* graphics = GraphicsManager::Instance();
};

TEST_F(GraphicsManagerTest, InitStartsTheTexturesAndTheDefaultStatesOnABackBufferOfTheWindowsSize)
{
    EXPECT_EQ(TextureManager::Instance()->GetDevice(), graphics->GetDevice());
    EXPECT_EQ(Null().GetBackBuffer()->GetWidth(), 640);
    EXPECT_EQ(Null().GetBackBuffer()->GetHeight(), 480);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::Culling).value, 1u);
    EXPECT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::CounterClockwise));
    EXPECT_FALSE(graphics->GetDevice()->WasReset()) << "sizing the back buffer at start-up is no reset to repair";
}

TEST_F(GraphicsManagerTest, AfterAResetTheFirstFramePushesTheWholeCacheAgain)
{
    // Culling 0 differs from the start-up value 1, so a clockwise device after the reset can only
    // come from the cache being sent again.
    graphics->SetRenderState(RenderState(RenderStateId::Culling, 0));
    ASSERT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::Clockwise));

    Null().SimulateDeviceLoss(Gfx::DeviceLoss::Lost);
    EXPECT_FALSE(BeginFrameQuietly());
    Null().SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    EXPECT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::Clockwise)) << "the reset put the device's default back";
    EXPECT_FALSE(graphics->GetDevice()->WasReset());

    // The two extra calls are the frame's begin and end; a third would mean that states are still
    // being sent again.
    const size_t calls = Null().Calls().size();
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    EXPECT_EQ(Null().Calls().size(), calls + 2) << "a frame without a reset sends only its bracket";
}

TEST_F(GraphicsManagerTest, ANewWindowSizeResizesTheBackBufferAndKeepsTheStates)
{
    graphics->SetRenderState(RenderState(RenderStateId::Culling, 0));
    testing::internal::CaptureStdout();
    graphics->SetScreenSize(1280, 1024);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(graphics->GetScreenWidth(), 1280);
    EXPECT_EQ(Null().GetBackBuffer()->GetWidth(), 1280);
    EXPECT_EQ(Null().GetBackBuffer()->GetHeight(), 1024);
    EXPECT_EQ(Null().GetViewport().width, 1280);
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    EXPECT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::Clockwise));
}

TEST_F(GraphicsManagerTest, ExitListsTheLiveTexturesBeforeTheDeviceGoesAndOnlyOnce)
{
    Texture* texture = TextureManager::Instance()->CreateTexture(4, 4, 5, 1);
    ASSERT_NE(texture, nullptr);
    testing::internal::CaptureStdout();
    graphics->Exit();
    // The second call must add nothing to the captured text, which TearDown's own Exit relies on
    // too.
    graphics->Exit();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "TextureManager:\nTexture:  1\n");
    EXPECT_EQ(graphics->GetDevice(), nullptr);
    EXPECT_EQ(TextureManager::Instance()->GetDevice(), nullptr);
    EXPECT_EQ(texture->GetDeviceTexture(), nullptr) << "a late release must not reach the device";
    // The test still holds its reference, so the texture outlives the device and is released last,
    // after the final look at it.
    texture->Release();
}

} // namespace
