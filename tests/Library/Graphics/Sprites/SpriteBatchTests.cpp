/*
 * Drives the sprite batch and the immediate 2D renderer against a null device and checks the draw
 * calls it recorded. Between Begin and the matching End, quads gather into groups by material, and
 * the outermost End sends the groups out in order. The tests then compare the recorded draws, the
 * cached render states and the matrices with what was there before. Since the sprite manager is a
 * singleton, the fixture starts it and shuts it down around every test.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Graphics/Sprites/Render2d.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Draw = std::array<uint32_t, 6>;

class SpriteBatch : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        sprites->Init();
        // Forgets the calls recorded during start-up, so Draws() and Count() begin from zero in
        // each test.
        Null().ClearCalls();
    }

    void TearDown() override
    {
        // Must come before the base class takes the device down, because the batch has made its
        // resources on that device.
        sprites->Exit();
        GraphicsTest::TearDown();
    }

    SpriteManager* sprites = SpriteManager::Instance();
    QuadGeometry quad = QuadGeometry::Quad();
};

// AddQuad returns the index count of the current group: 6, then 12, then 6 again once material b
// opens a new one. The second draw therefore starts at vertex 8 (two quads of 4) and index 12,
// with 2 triangles.
TEST_F(SpriteBatch, ConsecutiveQuadsOfOneMaterialShareADraw)
{
    Material a, b;
    sprites->Begin();
    EXPECT_EQ(sprites->AddQuad(quad, &a), 6);
    EXPECT_EQ(sprites->AddQuad(quad, &a), 12);
    EXPECT_EQ(sprites->AddQuad(quad, &b), 6);
    sprites->End();
    // Type, base vertex, minimum index, vertices, start index, triangles.
    ASSERT_EQ(Draws(), (std::vector<Draw> { { 0, 0, 0, 8, 0, 4 }, { 0, 8, 0, 4, 12, 2 } }));
    EXPECT_EQ(sprites->GetState(), SpriteManager::Ready);
}

// Groups follow drawing order. The rectangle uses another material, and joining the two sprite
// quads around it would change what covers what, so three draws remain.
TEST_F(SpriteBatch, ARectangleBetweenTwoSpriteQuadsSplitsThemIntoThreeGroups)
{
    Material sprite;
    sprites->Begin();
    sprites->AddQuad(quad, &sprite);
    sprites->DrawRectangle(Rect(10, 20, 30, 40), Color(1, 0, 0, 1));
    sprites->AddQuad(quad, &sprite);
    sprites->End();
    EXPECT_EQ(sprites->GetGroupCount(), 3);
    EXPECT_EQ(Draws().size(), 3u);
}

// Begin and End are counted, so the inner End leaves the batch open and draws nothing.
TEST_F(SpriteBatch, NestedBeginsDrawOnceAtTheOutermostEnd)
{
    Material a;
    sprites->Begin();
    sprites->Begin();
    sprites->AddQuad(quad, &a);
    sprites->End();
    EXPECT_EQ(sprites->GetState(), SpriteManager::BatchOpen);
    EXPECT_TRUE(Draws().empty());
    sprites->End();
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(SpriteBatch, OnlyTheStatesTheBatchChangedArePutBackAndAnEmptyFrameTouchesNothing)
{
    Material a;
    graphics->SetRenderState(RenderState(RenderStateId::Lighting, 1));
    graphics->SetRenderState(RenderState(RenderStateId::AlphaBlend, 0));
    // Cleared after the states are set up, so the count below covers nothing but the empty Begin
    // and End pair.
    Null().ClearCalls();
    sprites->Begin();
    sprites->End();
    EXPECT_EQ(Count(Gfx::CallKind::SetRenderState), 0);

    sprites->Begin();
    sprites->AddQuad(quad, &a);
    sprites->End();
    // The sprite pass needs Lighting at 0, so this 1 shows that the old value was put back after
    // the draw.
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::Lighting).value, 1u);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::AlphaBlend).value, 0u);

    // Already holding the sprite value: left alone after the next frame.
    graphics->SetRenderState(RenderState(RenderStateId::Lighting, 0));
    sprites->Begin();
    sprites->AddQuad(quad, &a);
    sprites->End();
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::Lighting).value, 0u);
    // And the matrices are as they were.
    EXPECT_TRUE(graphics->GetMatrix(MatrixStack::World).IsIdentity());
}

TEST_F(SpriteBatch, AFullBatchIsDrawnAndStartedAgainAndQuadsWithoutABatchAreDropped)
{
    Material a;
    // Outside Begin and End a quad is dropped and 0 is returned. Neither it nor the rectangle
    // turns up in the draws below.
    EXPECT_EQ(sprites->AddQuad(quad, &a), 0);
    sprites->DrawRectangle(Rect(0, 0, 1, 1), Color(1, 1, 1, 1));
    sprites->Begin();
    // 2500 quads make 10000 vertices and 5000 triangles; the other 100 make 400 and 200. The
    // second draw starts at vertex 0 and index 0 again because the full batch was sent out and
    // refilled from its beginning.
    for (int i = 0; i < 2600; ++i)
        sprites->AddQuad(quad, &a);
    sprites->End();
    // 2500 quads fill the batch; the other 100 follow in a second draw.
    ASSERT_EQ(Draws(), (std::vector<Draw> { { 0, 0, 0, 10000, 0, 5000 }, { 0, 0, 0, 400, 0, 200 } }));
    // Four vertices more than the 10000 a whole batch holds, so emptying the batch first would not
    // help. The geometry is refused with a message and 0.
    QuadGeometry huge(10004, 6);
    ConsoleCapture console;
    sprites->Begin();
    EXPECT_EQ(sprites->AddQuad(huge, &a), 0);
    sprites->End();
    EXPECT_TRUE(console.Contains("do not fit the batch"));
}

TEST_F(SpriteBatch, ASpriteReachesTheBatchOnlyWhileVisible)
{
    QuadSprite sprite(100, 50);
    // A centred anchor puts half the size on each side of the position: 400 - 50 = 350 and 300 -
    // 25 = 275 for vertex 0, 450 and 325 for the opposite corner, vertex 2.
    sprite.SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
    sprite.SetPosition(400, 300);
    sprites->Begin();
    sprite.Render();
    sprite.SetVisible(false);
    sprite.Render();
    sprites->End();
    EXPECT_EQ(Draws().size(), 1u);
    const QuadGeometry& geometry = sprite.GetGeometry();
    EXPECT_EQ(geometry.Vertex(0).x, 350.0f);
    EXPECT_EQ(geometry.Vertex(0).y, 275.0f);
    EXPECT_EQ(geometry.Vertex(2).x, 450.0f);
    EXPECT_EQ(geometry.Vertex(2).y, 325.0f);
}

TEST_F(SpriteBatch, ScreenConversions)
{
    // The window is 1024 x 768 and the virtual screen 800 x 600, so 512 * 800 / 1024 = 400 and 384
    // * 600 / 768 = 300.
    Vector2 point(512, 384);
    sprites->PixelToVirtual(point);
    EXPECT_EQ(point, Vector2(400, 300));
    // View coordinates are pixels from the centre with y pointing up: virtual x 400 is the middle,
    // 0, and virtual y 0 is the top edge, 384.
    EXPECT_EQ(sprites->VirtualToViewX(400), 0.0f);
    EXPECT_EQ(sprites->VirtualToViewY(0), 384.0f);
    Vector2 screen;
    sprites->WorldToScreen(Vector3(0, 0, 0), &screen);
    EXPECT_EQ(screen, Vector2(512, 384)); // identity view: the centre of the window
}

TEST_F(SpriteBatch, TheImmediateQuadLeavesTheMatrixStacksAsTheyWere)
{
    Render2d* render = Render2d::Instance();
    const size_t drawsBefore = Draws().size();
    const Matrix4 projection = graphics->GetMatrix(MatrixStack::Projection);
    // Called outside Begin2D, so the quad sets up 2D for itself and undoes it afterwards. False
    // means that the vertex ring has not come round yet.
    EXPECT_FALSE(render->DrawQuad(IntRect(0, 0, 10, 10), nullptr, Color(1, 1, 1, 1), nullptr, 0.0f));
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::Projection), projection);
    EXPECT_FALSE(render->IsIn2D());
    ASSERT_EQ(Draws().size(), drawsBefore + 1);
    EXPECT_EQ(Draws().back(), (Draw { 0, 4 * 0, 0, 4, 0, 2 }));
    render->Begin2D();
    bool wrapped = false;
    // The quad above took slot 0, so these fill slots 1 to 63. Each slot holds 4 vertices, which
    // puts the last one at 4 * 63 = 252, and filling it reports the wrap.
    for (int i = 1; i < Render2d::RingSize; ++i)
        wrapped = render->DrawQuad(IntRect(0, 0, 10, 10), nullptr, Color(1, 1, 1, 1), nullptr, 0.0f);
    render->End2D();
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(Draws().back()[1], 4u * 63);
}

// The game started twice in one process. However the first start's device
// goes (exited while the sprite batch is still up, or replaced by the
// second start's own), the batch lets go of what it made on it, the
// picture of the still menu among it; the second start pictures its menu on
// its own device.
TEST_F(SpriteBatch, ASecondStartPicturesItsStillMenuOnItsOwnDevice)
{
    QuadSprite menu(800, 600);
    // A failed ASSERT leaves just this lambda, not the test, and it needs the lambda to return
    // void.
    const auto frame = [this, &menu] {
        ASSERT_TRUE(graphics->BeginFrame());
        sprites->Begin();
        menu.Render();
        sprites->End();
        graphics->EndFrame();
        graphics->Present();
    };
    // The still layers are pictured over the clear that follows a present.
    const auto firstFrames = [this, &frame] {
        graphics->SetClearFlags(true, true);
        graphics->Present();
        frame();
        frame();
    };
    // The second round starts on the device that the first round installed, so both endings run
    // within one test.
    for (const bool exitedFirst : { true, false }) {
        SCOPED_TRACE(exitedFirst ? "the device exited first" : "the device replaced");
        firstFrames();
        ASSERT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 1);
        // Exit and Init may print; the capture holds that back and has to be ended before the next
        // round can start another.
        testing::internal::CaptureStdout();
        if (exitedFirst)
            graphics->Exit();
        graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        // Losing the device has already shut the batch down, so Init must run again before the
        // next Begin.
        EXPECT_EQ(sprites->GetState(), SpriteManager::NotInitialised);
        EXPECT_EQ(sprites->GetBatchMesh(), nullptr);
        sprites->Init();
        firstFrames();
        EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 1);
    }
}

} // namespace
