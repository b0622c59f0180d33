// The graphics manager over the GL device on a hidden 64 x 64 back buffer:
// what the sprite batch and a lit mesh put on the screen.
#include "tests/Library/Graphics/GlFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/GrowingMesh.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

class GlDrawing : public GlTest
{
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        sprites->Init();
    }

    void TearDown() override
    {
        sprites->Exit();
        GlTest::TearDown();
    }

    SpriteManager* sprites = SpriteManager::Instance();
};

TEST_F(GlDrawing, TheSpriteBatchDrawsATexturedQuadAndAColouredRectangle)
{
    Image image;
    image.Create(2, 2, PixelFormat::A8R8G8B8, true, 0);
    const uint32_t red = 0xFFFF0000;
    for (int i = 0; i < 4; ++i)
        std::memcpy(image.GetPixels() + i * 4, &red, 4);
    Texture* texture = TextureManager::Instance()->CreateTextureFromImage(image);
    ASSERT_NE(texture, nullptr);
    QuadSprite left(400, 600);
    left.GetMaterial().SetTexture(0, texture);
    texture->Release();
    Frame([&] {
        sprites->Begin();
        left.Render();
        sprites->DrawRectangle(Rect(400, 0, 400, 300), Color(0.0f, 1.0f, 0.0f, 1.0f));
        sprites->DrawRectangle(Rect(400, 300, 400, 300), Color(0.0f, 0.0f, 1.0f, 0.5f));
        sprites->End();
    });
    EXPECT_TRUE(Near(Pixel(16, 32), 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(48, 16), 0xFF00FF00));
    // Half-transparent blue over black.
    EXPECT_TRUE(Near(Pixel(48, 48) & 0x00FFFFFF, 0x0000007F));
}

TEST_F(GlDrawing, EachFrameShowsTheSpritesOfThatFrame)
{
    const struct
    {
        Rect rect;
        Color color;
        uint32_t left, right;
    } frames[] = {
        { Rect(0, 0, 400, 600), Color(1.0f, 0.0f, 0.0f, 1.0f), 0xFFFF0000, 0xFF000000 },
        { Rect(400, 0, 400, 600), Color(0.0f, 1.0f, 0.0f, 1.0f), 0xFF000000, 0xFF00FF00 },
        { Rect(0, 0, 800, 600), Color(0.0f, 0.0f, 1.0f, 1.0f), 0xFF0000FF, 0xFF0000FF },
    };
    for (const auto& frame : frames) {
        Frame([&] {
            sprites->Begin();
            sprites->DrawRectangle(frame.rect, frame.color);
            sprites->End();
        });
        EXPECT_TRUE(Near(Pixel(16, 32), frame.left));
        EXPECT_TRUE(Near(Pixel(48, 32), frame.right));
    }
}

TEST_F(GlDrawing, AMeshIsLitByTheLightItWasGiven)
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    GrowingMesh mesh(8, 8, format, ElementType::UInt16);
    // A square at depth 20 that fills the view, facing the camera.
    const float vertices[]
        = { -20, 20, 20, 0, 0, -1, 20, 20, 20, 0, 0, -1, 20, -20, 20, 0, 0, -1, -20, -20, 20, 0, 0, -1 };
    mesh.AddVertices(4, vertices);
    const int32_t indices[] = { 0, 1, 3, 1, 2, 3 };
    mesh.AddIndices(6, indices);
    auto* material = new Material;
    material->GetStates().Set(RenderStateId::Lighting, RenderValue::On);
    material->GetStates().Set(RenderStateId::Culling, RenderValue::CullNone);
    material->GetStates().Set(RenderStateId::ColorOperation, RenderValue::OperationSelectArgument1, 0);
    material->GetStates().Set(RenderStateId::ColorArgument1, RenderValue::ArgumentDiffuse, 0);
    mesh.AddPrimitiveGroup(0, 0, 4, 0, 2, material, PrimitiveKind::TriangleList);

    Light light; // directional along +z, the third row of its matrix
    light.SetDiffuse(Color(1.0f, 0.5f, 0.0f, 1.0f));
    Frame([&] {
        graphics->SetLight(0, &light);
        mesh.Render();
    });
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFFFF7F00, 6));
    Frame([&] {
        graphics->SetLight(0, nullptr);
        mesh.Render();
    });
    EXPECT_LT((Pixel(32, 32) >> 16) & 0xFF, 0x20u);
}

} // namespace

namespace {

// A menu's frame: a magnified opaque background, a half-transparent picture
// over it and a pointer that moves, each frame presented (the clear that
// follows a present is what the still layers are drawn over).
class GlMenuFrames : public GlDrawing
{
protected:
    void SetUp() override
    {
        GlDrawing::SetUp();
        graphics->SetClearFlags(true, true);
        graphics->SetClearColor(Color(0.08f, 0.16f, 0.1f));
        background.GetMaterial().SetTexture(0, backgroundTexture = MakePattern(16, 16, 0xFF));
        logo.SetPosition(150, 100);
        logo.GetMaterial().SetTexture(0, logoTexture = MakePattern(8, 8, 0x3F));
    }

    void TearDown() override
    {
        background.GetMaterial().SetTexture(0, nullptr);
        logo.GetMaterial().SetTexture(0, nullptr);
        backgroundTexture->Release();
        logoTexture->Release();
        GlDrawing::TearDown();
    }

    // Every texel its own colour; alpha from the pattern too unless opaque.
    static Texture* MakePattern(int width, int height, uint8_t alphaMask, uint32_t seed = 0)
    {
        Image image;
        image.Create(width, height, PixelFormat::A8R8G8B8, true, 0);
        for (int i = 0; i < width * height; ++i) {
            const uint32_t texel = (uint32_t(i + seed) * 2654435761u) | (alphaMask == 0xFF ? 0xFF000000 : 0);
            const uint32_t alpha = alphaMask == 0xFF ? 0xFF000000 : (texel & 0xFF000000) | 0x40000000;
            const uint32_t argb = (texel & 0x00FFFFFF) | alpha;
            std::memcpy(image.GetPixels() + i * 4, &argb, 4);
        }
        return TextureManager::Instance()->CreateTextureFromImage(image);
    }

    // One frame with the pointer at x; its pixels, then the present.
    std::vector<uint32_t> MenuFrame(float pointerX)
    {
        EXPECT_TRUE(graphics->BeginFrame());
        sprites->Begin();
        background.Render();
        logo.Render();
        sprites->DrawRectangle(Rect(pointerX, 250, 90, 120), Color(1.0f, 1.0f, 0.9f, 0.5f));
        sprites->End();
        graphics->EndFrame();
        std::vector<uint32_t> shown = ReadBackBuffer();
        EXPECT_TRUE(graphics->Present());
        return shown;
    }

    // A batch that has seen no frame, after a present.
    void Restart()
    {
        sprites->Exit();
        sprites->Init();
        EXPECT_TRUE(graphics->Present());
    }

    // The frame as the batch draws it with nothing seen before.
    std::vector<uint32_t> ColdFrame(float pointerX)
    {
        Restart();
        std::vector<uint32_t> shown = MenuFrame(pointerX);
        EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 0);
        return shown;
    }

    QuadSprite background { 800, 600 };
    QuadSprite logo { 500, 300 };
    Texture* backgroundTexture = nullptr;
    Texture* logoTexture = nullptr;
};

TEST_F(GlMenuFrames, StillLayersCopiedFromTheirPictureComeOutPixelForPixel)
{
    const std::vector<uint32_t> left = ColdFrame(100);
    const std::vector<uint32_t> right = ColdFrame(600);
    ASSERT_NE(left, right);
    Restart();
    // The first frame has nothing to go on; the second finds the background
    // and the picture as they were and draws them into the picture; the
    // others copy them and draw the pointer, until it too stands still and
    // goes into the picture, and out again when it moves.
    const struct
    {
        float pointerX;
        int fromPicture;
    } frames[] = { { 100, 0 }, { 600, 2 }, { 100, 2 }, { 600, 2 }, { 600, 3 }, { 600, 3 }, { 100, 2 } };
    for (const auto& frame : frames) {
        SCOPED_TRACE(testing::Message() << "pointer at " << frame.pointerX);
        EXPECT_EQ(MenuFrame(frame.pointerX), frame.pointerX == 100 ? left : right);
        EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), frame.fromPicture);
    }
}

TEST_F(GlMenuFrames, APictureIsNotUsedOnceItsLayersChange)
{
    MenuFrame(100);
    MenuFrame(100);
    ASSERT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 3);
    // New pixels in the picture's texture, then a moved picture, then a
    // frame that did not start from the clear.
    Image* texels = logoTexture->Lock(IntRect(), LockMode::Write, 0);
    ASSERT_NE(texels, nullptr);
    std::memset(texels->GetPixels(), 0x80, 4);
    logoTexture->Unlock();
    const std::vector<uint32_t> newTexel = MenuFrame(100);
    EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 1) << "only the background is still the same";
    logo.SetPosition(160, 100);
    const std::vector<uint32_t> moved = MenuFrame(100);
    EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 1);
    graphics->ClearRect(IntRect(0, 0, Size, Size), Color(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(graphics->BeginFrame());
    sprites->Begin();
    background.Render();
    sprites->End();
    graphics->EndFrame();
    EXPECT_EQ(sprites->GetBackdrop().GetPicturedGroups(), 0);
    graphics->Present();
    EXPECT_EQ(moved, ColdFrame(100));
    logo.SetPosition(150, 100);
    EXPECT_EQ(newTexel, ColdFrame(100));
}

} // namespace
