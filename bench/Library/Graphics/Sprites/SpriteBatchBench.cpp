// A frame of 2,500 sprite quads (the batch's whole capacity) drawn through
// the sprite batch onto the null device, with the material changing 1, 10
// or 100 times in the frame. Counters per frame: the draw calls, the render
// states and textures the batch and the materials asked for, and the state,
// texture and transform calls that reached the device.
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int QuadsPerFrame = 2500;

int DeviceCalls(const Gfx::NullRenderDevice& null)
{
    using Gfx::CallKind;
    int calls = 0;
    for (CallKind kind : { CallKind::SetRenderState, CallKind::SetStageState, CallKind::SetSamplerState,
             CallKind::SetTexture, CallKind::SetTransform })
        calls += null.CountCalls(kind);
    return calls;
}

void BM_SpriteBatchFrame(benchmark::State& state)
{
    const int materialCount = int(state.range(0));
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    auto& null = static_cast<Gfx::NullRenderDevice&>(graphics->GetDevice()->GetPlatform());
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Init();

    // Each material shows its own texture and blends its own way, as the
    // HUD's pictures and the fonts do.
    std::vector<std::unique_ptr<Material>> materials;
    Image image;
    image.Create(2, 2, PixelFormat::A8R8G8B8, true, 0);
    for (int i = 0; i < materialCount; ++i) {
        Texture* texture = TextureManager::Instance()->CreateTextureFromImage(image);
        auto material = std::make_unique<Material>();
        material->AddTexture(texture);
        texture->Release();
        material->GetStates().Set(RenderStateId::AlphaTest, uint32_t(i % 2));
        materials.push_back(std::move(material));
    }
    QuadGeometry quad = QuadGeometry::Quad();
    for (int i = 0; i < 4; ++i)
        quad.SetVertexColor(i, Color(1.0f, 1.0f, 1.0f, 1.0f));
    const int quadsPerMaterial = QuadsPerFrame / materialCount;

    int draws = 0;
    int requested = 0;
    int issued = 0;
    int frames = 0;
    for (auto _ : state) {
        null.ClearCalls();
        sprites->Begin();
        for (int q = 0; q < QuadsPerFrame; ++q)
            sprites->AddQuad(quad, materials[size_t(q / quadsPerMaterial)].get());
        sprites->End();
        draws += null.CountCalls(Gfx::CallKind::DrawIndexedPrimitive);
        issued += DeviceCalls(null);
        // The sprite states set and put back, each group's material block,
        // and the three matrices set and restored.
        requested += 2 * sprites->GetSpriteStates().GetCount() + 6;
        for (int g = 0; g < sprites->GetGroupCount(); ++g)
            requested += materials[size_t(g)]->GetStates().GetCount();
        ++frames;
    }
    state.counters["draws"] = double(draws) / frames;
    state.counters["requested"] = double(requested) / frames;
    state.counters["issued"] = double(issued) / frames;
    state.SetItemsProcessed(int64_t(frames) * QuadsPerFrame);

    materials.clear();
    sprites->Exit();
    graphics->Exit();
}
BENCHMARK(BM_SpriteBatchFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
