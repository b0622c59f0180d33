// A frame of 50 animated dogs of 2,000 skinned vertices each: every model's
// clock advances, its trot is sampled into a world pose, its mesh is skinned
// into its vertex buffer and drawn on the null device. Counter: the
// vertices skinned per frame.
#include "DogScene.h"

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SkinnedModelsFrame(benchmark::State& state)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    {
        DogScene dogs;
        for (auto _ : state)
            dogs.Frame();
        state.counters["vertices/frame"] = double(DogScene::ModelCount * DogScene::VerticesPerModel);
    }
    graphics->Exit();
}

BENCHMARK(BM_SkinnedModelsFrame)->Unit(benchmark::kMillisecond);

} // namespace
