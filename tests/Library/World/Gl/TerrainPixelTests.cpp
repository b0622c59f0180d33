// What the terrain's texture-stage set-ups put on the screen through the GL
// device on a hidden 64 x 64 back buffer: the two-texture blend by vertex
// alpha and the scrolling, blended water.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainRenderState.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/GlFixture.h"
#include "tests/Library/World/ArchetypeModels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

class TerrainPixels : public GlTest
{
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "common");
        Anim::Sinew::Instance()->Init();
    }

    void TearDown() override
    {
        mesh.reset();
        archetype.reset();
        testing::internal::CaptureStdout();
        Anim::Sinew::Instance()->Shutdown();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GlTest::TearDown();
    }

    // An archetype of these root settings, drawn both sides.
    void LoadArchetype(const std::string& name, const std::function<void(Kit::BoneAttributes&)>& settings)
    {
        ArchetypeModel model(name);
        settings(model.Settings().Int("BACKFACECULLING", 0));
        model.Lod(name + "L0");
        folder.Write("common/models/" + name + ".sn2", model.Bytes());
        archetype = std::make_unique<TerrainArchetype>(name.c_str(), 1);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(archetype->ResolvePaths("levels"));
        archetype->Load(false);
        testing::internal::GetCapturedStdout();
    }

    // A texture of size x size texels, each the colour the function gives
    // its column.
    static Texture* MakeTexture(int size, const std::function<uint32_t(int)>& column)
    {
        Image image;
        image.Create(size, size, PixelFormat::A8R8G8B8, true, 0);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint32_t argb = column(x);
                std::memcpy(image.GetPixels() + (y * size + x) * 4, &argb, 4);
            }
        }
        return TextureManager::Instance()->CreateTextureFromImage(image);
    }

    // A quad over the whole view, u from 0 at the left to 1 at the right
    // in both coordinate sets, the vertex colours packed ARGB left and
    // right, drawn with the two textures on stages 0 and 1.
    void MakeQuad(uint32_t left, uint32_t right, Texture* first, Texture* second)
    {
        VertexFormat format;
        format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
        format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
        format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
        format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
        struct Vertex
        {
            float x, y, z;
            uint32_t color;
            float u0, v0, u1, v1;
        };
        const Vertex vertices[] = {
            { -1, 1, 0.5f, left, 0, 0, 0, 0 },
            { 1, 1, 0.5f, right, 1, 0, 1, 0 },
            { 1, -1, 0.5f, right, 1, 1, 1, 1 },
            { -1, -1, 0.5f, left, 0, 1, 0, 1 },
        };
        VertexBuffer* buffer = graphics->CreateVertexBuffer(format, 4);
        buffer->WriteElements(vertices, format, 0, 4, 0);
        AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 6);
        const uint32_t corners[] = { 0, 1, 3, 1, 2, 3 };
        indices->WriteElements(corners, VertexElement(VertexUsage::Index, ElementType::UInt32, 1), 0, 6, 0);
        auto* material = new Material;
        material->AddTexture(first);
        material->AddTexture(second);
        first->Release();
        second->Release();
        mesh = std::make_unique<Mesh>(buffer, indices);
        mesh->AddPrimitiveGroup(0, 0, 4, 0, 2, material, PrimitiveKind::TriangleList);
    }

    // The quad drawn as a terrain element at that water time.
    void DrawFrame(float time)
    {
        Frame([&] {
            graphics->SetRenderState(RenderState(RenderStateId::Lighting, RenderValue::Off));
            // The quad's positions are already clip space.
            for (const int stack : { MatrixStack::World, MatrixStack::View, MatrixStack::Projection })
                graphics->SetMatrix(Matrix4::Identity, stack);
            TerrainRenderState states(0, nullptr);
            states.SetArchetype(*archetype);
            states.SetAlpha(1.0f);
            states.SetTime(time);
            states.SetFade(1.0f, true);
            states.Apply();
            mesh->Render();
            states.End();
        });
    }

    TempFolder folder;
    WorkingFolder here { folder.Path() };
    std::unique_ptr<TerrainArchetype> archetype;
    std::unique_ptr<Mesh> mesh;
};

TEST_F(TerrainPixels, TheSecondTextureCoversTheFirstByTheVertexAlpha)
{
    LoadArchetype("Path", [](auto& a) { a.Int("SHADER", 2); });
    MakeQuad(0x00FFFFFF, 0xFFFFFFFF, MakeTexture(4, [](int) { return 0xFFFF0000u; }),
        MakeTexture(4, [](int) { return 0xFF0000FFu; }));
    DrawFrame(0.0f);
    EXPECT_TRUE(Near(Pixel(0, 32), 0xFFFF0000, 8));
    EXPECT_TRUE(Near(Pixel(63, 32), 0xFF0000FF, 8));
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF7F007F, 8));
}

TEST_F(TerrainPixels, WaterScrollsItsFirstLayerAndBlendsByTheVertexAlpha)
{
    LoadArchetype("Pond", [](auto& a) { a.Int("SHADER", 3).Float("U1", 0.5f).Float("U2", 0.0f).Float("V2", 0.0f); });
    // The first layer white on its left half and black on its right.
    MakeQuad(0x80FFFFFF, 0x80FFFFFF, MakeTexture(16, [](int x) { return x < 8 ? 0xFFFFFFFFu : 0xFF000000u; }),
        MakeTexture(4, [](int) { return 0xFFFFFFFFu; }));
    DrawFrame(0.0f);
    EXPECT_TRUE(Near(Pixel(16, 32), 0xFF808080, 8));
    EXPECT_TRUE(Near(Pixel(48, 32), 0xFF000000, 8));
    // After a second the layer has moved half its width.
    DrawFrame(1.0f);
    EXPECT_TRUE(Near(Pixel(16, 32), 0xFF000000, 8));
    EXPECT_TRUE(Near(Pixel(48, 32), 0xFF808080, 8));
}

} // namespace
