/*
 * Checks the graphics manager singleton against a null device that records calls and keeps the
 * state it was sent. The manager holds its own copy of render states, matrices, bound buffers,
 * viewport and target; the tests change these through the manager and then read the null device to
 * see what arrived and when. Device loss is simulated, and the next BeginFrame has to reset the
 * device and send the kept state again. Because the manager is shared by the tests, the fixture
 * starts it before each one and shuts it down afterwards.
 */
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DeviceBuffer.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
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
        // The size comes before Init because the back buffer is made from it. It is set for each
        // test, since the singleton may still hold the size another test chose.
        graphics->SetScreenSize(640, 480);
        // Start-up prints to standard output; capturing it and dropping the text keeps the test
        // log readable.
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

    Gfx::NullRenderDevice& Null() const
    {
        // Holds only between Init and Exit: after Exit the manager has no device and GetDevice
        // returns null. The cast is valid because SetUp passed in a NullRenderDevice.
        return static_cast<Gfx::NullRenderDevice&>(graphics->GetDevice()->GetPlatform());
    }

    // Reads the value the device holds, not the manager's cache, so a test can tell whether a
    // cached state was really sent.
    uint32_t DeviceCulling() const { return Null().GetRenderState(Gfx::RenderState::CullMode); }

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
    // Cached value 1 stands for counter-clockwise on the device and 0 for clockwise; the later
    // tests use 0 to have a value that differs from the default.
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::Culling).value, 1u);
    EXPECT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::CounterClockwise));
    EXPECT_FALSE(graphics->GetDevice()->WasReset()) << "sizing the back buffer at start-up is no reset to repair";
}

TEST_F(GraphicsManagerTest, AfterAResetTheFirstFramePushesTheWholeCacheAgain)
{
    graphics->SetRenderState(RenderState(RenderStateId::Culling, 0));
    ASSERT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::Clockwise));

    // A lost device cannot be reset yet, so the frame is refused. Once it reports NotReset,
    // BeginFrame performs the reset itself and the frame goes ahead.
    Null().SimulateDeviceLoss(Gfx::DeviceLoss::Lost);
    EXPECT_FALSE(BeginFrameQuietly());
    Null().SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    EXPECT_EQ(DeviceCulling(), uint32_t(Gfx::Cull::Clockwise)) << "the reset put the device's default back";
    EXPECT_FALSE(graphics->GetDevice()->WasReset());

    const size_t calls = Null().Calls().size();
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    // The two calls are the ones that begin and end the scene; a third would mean that cached
    // state is sent again without need.
    EXPECT_EQ(Null().Calls().size(), calls + 2) << "a frame without a reset sends only its bracket";
}

TEST_F(GraphicsManagerTest, AfterAResetTheCurrentBuffersAreBoundAgain)
{
    VertexBuffer* vertices = graphics->CreateVertexBuffer(VertexFormat::PositionColorTexCoord(), 4);
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 6);
    graphics->SetVertexBuffer(vertices);
    graphics->SetIndexBuffer(indices);
    // Taken before the loss, so the comparison below shows that the same declaration object is
    // bound again and not a new one.
    Gfx::PlatformVertexDeclaration* declaration = Null().GetVertexDeclaration();

    Null().SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    ASSERT_TRUE(BeginFrameQuietly());
    graphics->EndFrame();
    EXPECT_EQ(Null().GetStreamSource(0).buffer, vertices->GetStreamBuffer(0)->buffer.get());
    // Three position floats, a packed colour and two texture coordinates: 12 + 4 + 8 = 24 bytes.
    EXPECT_EQ(Null().GetStreamSource(0).stride, 24);
    EXPECT_EQ(Null().GetIndices(), indices->GetDeviceBuffer()->buffer.get());
    EXPECT_EQ(Null().GetVertexDeclaration(), declaration) << "one declaration per format, kept across the reset";
    EXPECT_EQ(graphics->GetVertexBuffer(), vertices);
    // The two kinds end differently: a vertex buffer is deleted by its holder, an index stream is
    // released.
    delete vertices;
    indices->Release();
}

TEST_F(GraphicsManagerTest, ABufferThatGoesLeavesNeitherTheRecordNorTheDevice)
{
    VertexBuffer* vertices = graphics->CreateVertexBuffer(VertexFormat::PositionColorTexCoord(), 4);
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 6);
    graphics->SetVertexBuffer(vertices);
    graphics->SetIndexBuffer(indices);
    // Both buffers are still current when they go. The manager has to forget them and unbind them
    // on the device, or the next draw or reset would use dangling pointers.
    delete vertices;
    indices->Release();
    EXPECT_EQ(graphics->GetVertexBuffer(), nullptr);
    EXPECT_EQ(graphics->GetIndexBuffer(), nullptr);
    EXPECT_EQ(Null().GetStreamSource(0).buffer, nullptr);
    EXPECT_EQ(Null().GetIndices(), nullptr);
}

TEST_F(GraphicsManagerTest, ANewWindowSizeResizesTheBackBufferAndKeepsTheStates)
{
    graphics->SetRenderState(RenderState(RenderStateId::Culling, 0));
    testing::internal::CaptureStdout();
    // With the device running, a new size takes effect at once: the back buffer and the device's
    // viewport follow before any frame begins.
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

TEST_F(GraphicsManagerTest, MatrixStacksKeepTheirTopsAndMultiplyWithTheNewMatrixFirst)
{
    using namespace MatrixStack;
    EXPECT_NE(graphics->GetMatrix(Projection), Matrix4::Identity) << "Init sets the perspective";
    graphics->SetMatrix(Matrix4::Translation(1, 2, 3), World);
    // A push duplicates the top, so the matrix reads the same until it is multiplied, and the pop
    // brings the earlier one back.
    graphics->PushMatrix(World);
    EXPECT_EQ(graphics->GetMatrix(World), Matrix4::Translation(1, 2, 3));
    graphics->MultiplyMatrix(Matrix4::Scaling(2, 2, 2), World);
    Vector3 moved;
    graphics->GetMatrix(World).TransformPoint(moved, Vector3(1, 0, 0));
    // (1, 0, 0) doubles to (2, 0, 0) and then moves by (1, 2, 3). The other order would give (4,
    // 4, 6).
    EXPECT_EQ(moved, Vector3(3, 2, 3)) << "scaled first, then moved";
    graphics->PopMatrix(World);
    EXPECT_EQ(graphics->GetMatrix(World), Matrix4::Translation(1, 2, 3));

    graphics->SetMatrix(Matrix4::Translation(0, 0, 10), View);
    EXPECT_EQ(graphics->GetViewTranslation(), Vector3(0, 0, 10));
    // The view moves the point to (3, 4, 0), whose length is 5.
    EXPECT_FLOAT_EQ(graphics->GetViewDistance(Vector3(3, 4, -10)), 5.0f);
    Matrix4 halving = Matrix4::Identity;
    halving.m[15] = 2.0f;
    graphics->SetMatrix(halving, Projection);
    Vector3 projected;
    graphics->Project(projected, Vector3(2, 4, -6), 1);
    // The view gives (2, 4, 4) and the projection makes w = 2, hence (1, 2, 2). The world matrix
    // still holds a translation, which is not applied here.
    EXPECT_EQ(projected, Vector3(1, 2, 2)) << "view, then projection, then divided by w";
    graphics->Project(projected, Vector3(2, 4, 6), 7);
    // With 7 as the last argument the point comes back untransformed.
    EXPECT_EQ(projected, Vector3(2, 4, 6));
}

TEST_F(GraphicsManagerTest, MatricesReachTheDeviceOnlyBeforeADrawAndOnlyWhenChanged)
{
    const auto transforms = [this] {
        int count = 0;
        for (const Gfx::DeviceCall& call : Null().Calls())
            count += call.kind == Gfx::CallKind::SetTransform ? 1 : 0;
        return count;
    };
    const auto draws = [this] {
        int count = 0;
        for (const Gfx::DeviceCall& call : Null().Calls())
            count += call.kind == Gfx::CallKind::DrawIndexedPrimitive ? 1 : 0;
        return count;
    };
    const ::DrawRange range = graphics->CreateDrawRange(0, 0, 3, 0, 1, 0);
    // Later counts are relative to this one, so transforms sent during start-up do not matter.
    const int before = transforms();
    graphics->DrawRange(range);
    EXPECT_EQ(transforms(), before + 1) << "only the projection Init set";
    graphics->DrawRange(range);
    EXPECT_EQ(transforms(), before + 1) << "nothing changed";
    graphics->SetMatrix(Matrix4::Translation(1, 0, 0), MatrixStack::World);
    // Done beside the world change on purpose: if a push marked its stack as changed, the next
    // draw would send two matrices instead of one.
    graphics->PushMatrix(MatrixStack::View);
    EXPECT_EQ(transforms(), before + 1) << "not before a draw";
    graphics->DrawRange(range);
    EXPECT_EQ(transforms(), before + 2) << "the world only: a push changes no top";

    const int drawn = draws();
    graphics->SetRenderState(RenderState(RenderStateId::AlphaTextureFilter, 1));
    graphics->DrawRange(range);
    // Filter value 1 drops the draw when no bound texture has alpha; value 2 lets the same draw
    // through.
    EXPECT_EQ(draws(), drawn) << "no stage texture has alpha";
    graphics->SetRenderState(RenderState(RenderStateId::AlphaTextureFilter, 2));
    graphics->DrawRange(range);
    EXPECT_EQ(draws(), drawn + 1);
}

TEST_F(GraphicsManagerTest, TheViewportIsKeptAndSent)
{
    EXPECT_EQ(graphics->GetViewport(), IntRect(0, 0, 640, 480));
    graphics->SetViewport(IntRect(10, 20, 100, 50));
    EXPECT_EQ(graphics->GetViewport(), IntRect(10, 20, 100, 50));
    EXPECT_EQ(Null().GetViewport().x, 10);
    EXPECT_EQ(Null().GetViewport().height, 50);
}

TEST_F(GraphicsManagerTest, RenderTargetsTakeTheViewportAndTheBackBufferComesBack)
{
    EXPECT_EQ(graphics->GetRenderTarget(), graphics->GetBackBufferTarget());
    EXPECT_EQ(graphics->GetBackBufferTarget()->GetWidth(), 640);
    RenderTarget glow;
    ASSERT_TRUE(glow.Create(64, 32, 5));
    // The clear to black also prepares the copy below, where untouched pixels have to read 0x00.
    graphics->SetRenderTarget(&glow, true, Color(0, 0, 0));
    EXPECT_EQ(graphics->GetRenderTarget(), &glow);
    EXPECT_NE(Null().GetRenderTarget(), Null().GetBackBuffer());
    EXPECT_EQ(graphics->GetViewport(), IntRect(0, 0, 64, 32));

    graphics->SetRenderTarget(nullptr, false, Color(0, 0, 0));
    EXPECT_EQ(Null().GetRenderTarget(), Null().GetBackBuffer());
    EXPECT_EQ(graphics->GetViewport(), IntRect(0, 0, 640, 480));

    // A white back buffer copied, halved, into the black target's corner.
    graphics->ClearRect(IntRect(0, 0, 640, 480), Color(1.0f, 1.0f, 1.0f));
    graphics->CopyBackBufferHalved(&glow, IntRect(0, 0, 64, 32), 0.9f, 0.0f, false, false, Color(0, 0, 0));
    const auto pixel = [&glow](int x, int y) {
        const uint8_t* level = glow.GetTexture()->GetDeviceTexture()->texture->LevelData(0);
        // Reads the first byte of a pixel, taking rows of 64 pixels with 4 bytes each and no
        // padding.
        return level[(y * 64 + x) * 4];
    };
    EXPECT_EQ(pixel(0, 0), 0xFF);
    // The 64 x 32 source shrinks to 32 x 16, so (31, 15) is the last pixel written and (32, 0) and
    // (0, 16) are the first ones outside.
    EXPECT_EQ(pixel(31, 15), 0xFF);
    EXPECT_EQ(pixel(32, 0), 0x00) << "half the source's width";
    EXPECT_EQ(pixel(0, 16), 0x00) << "and half its height";
}

TEST_F(GraphicsManagerTest, ExitListsTheLiveTexturesBeforeTheDeviceGoesAndOnlyOnce)
{
    Texture* texture = TextureManager::Instance()->CreateTexture(4, 4, 5, 1);
    ASSERT_NE(texture, nullptr);
    testing::internal::CaptureStdout();
    graphics->Exit();
    // The second call must print nothing. TearDown calls Exit once more, so repeated calls have to
    // be harmless.
    graphics->Exit();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "TextureManager:\nTexture:  1\n");
    EXPECT_EQ(graphics->GetDevice(), nullptr);
    EXPECT_EQ(TextureManager::Instance()->GetDevice(), nullptr);
    EXPECT_EQ(texture->GetDeviceTexture(), nullptr) << "a late release must not reach the device";
    // The test's own reference outlives the device. Exit has already detached the device texture,
    // so this release frees the engine object alone.
    texture->Release();
}

} // namespace
