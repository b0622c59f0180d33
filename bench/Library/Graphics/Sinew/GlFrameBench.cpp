// A whole frame on the GL device, offscreen on an 800 x 600 back buffer:
// the 50 dogs of DogScene and 2,500 textured sprite quads through the
// sprite batch, presented and finished. clientMemory 0 keeps vertices and
// indices in buffer objects, 1 sends them from client memory as the device
// did before it had buffers; skinned 1 skins the dogs every frame, 0 draws
// them as they stand, as a model that is not animated. Run all in one go
// and compare the medians: --benchmark_repetitions=9.
#include "DogScene.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int QuadColumns = 50;
constexpr int QuadRows = 50;

// 2,500 quads tiling the 800 x 600 virtual screen.
std::vector<QuadGeometry> TiledQuads()
{
    std::vector<QuadGeometry> quads;
    const float width = 800.0f / QuadColumns;
    const float height = 600.0f / QuadRows;
    for (int row = 0; row < QuadRows; ++row) {
        for (int column = 0; column < QuadColumns; ++column) {
            QuadGeometry quad = QuadGeometry::Quad();
            const float x[4] = { 0, width, width, 0 };
            const float y[4] = { 0, 0, height, height };
            for (int i = 0; i < 4; ++i) {
                quad.Vertex(i)
                    = { float(column) * width + x[i], float(row) * height + y[i], 0, 0, x[i] / width, y[i] / height };
                quad.SetVertexColor(i, Color(1.0f, 1.0f, 1.0f, 0.5f));
            }
            quads.push_back(std::move(quad));
        }
    }
    return quads;
}

// One frame, presented and finished. Not inlined, so that a profiler can
// take it on its own.
[[gnu::noinline]] bool DrawFrame(
    DogScene& dogs, const Matrix4& view, const std::vector<QuadGeometry>& quads, Material& material)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    if (!graphics->BeginFrame())
        return false;
    graphics->ClearRect(IntRect(0, 0, 800, 600), Color(0.0f, 0.0f, 0.0f, 1.0f));
    graphics->SetMatrix(view, MatrixStack::View);
    dogs.Frame();
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    for (const QuadGeometry& quad : quads)
        sprites->AddQuad(quad, &material);
    sprites->End();
    graphics->EndFrame();
    graphics->Present();
    glFinish();
    return true;
}

void BM_GlFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetScreenSize(800, 600);
    auto gl = std::make_unique<Gfx::GlRenderDevice>(nullptr);
    Gfx::GlRenderDevice& device = *gl;
    graphics->Init(std::move(gl));
    device.DrawFromClientMemory(state.range(0) == 1);
    SpriteManager::Instance()->Init();
    {
        Image image;
        image.Create(2, 2, PixelFormat::A8R8G8B8, true, 0);
        Material material;
        Texture* texture = TextureManager::Instance()->CreateTextureFromImage(image);
        material.AddTexture(texture);
        texture->Release();
        const std::vector<QuadGeometry> quads = TiledQuads();
        DogScene dogs;
        dogs.SetSkinned(state.range(1) == 1);
        // The dogs (2,000 units long) at a hundredth of their size, a
        // hundred units in front of the camera: a small part of the picture.
        Matrix4 view = Matrix4::Identity;
        view.m[0] = view.m[5] = view.m[10] = 0.01f;
        view.m[12] = -10.0f;
        view.m[14] = 100.0f;
        // The driver compiles its shaders in the first frame.
        if (!DrawFrame(dogs, view, quads, material))
            state.SkipWithError("no frame");
        for (auto _ : state) {
            if (!DrawFrame(dogs, view, quads, material)) {
                state.SkipWithError("no frame");
                break;
            }
        }
        state.counters["quads"] = double(quads.size());
        state.counters["dogs"] = double(DogScene::ModelCount);
    }
    SpriteManager::Instance()->Exit();
    graphics->Exit();
}

BENCHMARK(BM_GlFrame)
    ->ArgNames({ "clientMemory", "skinned" })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Unit(benchmark::kMillisecond);

} // namespace
