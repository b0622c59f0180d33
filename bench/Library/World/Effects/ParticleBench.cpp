// A frame of a particle system that holds 1,000 live particles: update
// (ageing, moving, a steady emission replacing the dead) and drawing into
// the vertex buffer on the null device. Reports the allocations per frame
// once warm, which the pool should keep at none.
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "bench/Support/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Particles = 1000;
constexpr float Step = 1.0f / 60.0f;

void BM_ParticleFrame(benchmark::State& state)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    {
        SetSeed(48);
        ParticleSystem system(Particles, "");
        system.Init();
        system.SetGenerateParticles(true);
        // Particles live about 4 s: 250 a second keep the pool full.
        system.SetEmissionRate(float(Particles) / 4.0f);
        for (int i = 0; i < 600; ++i)
            system.Update(Step);
        graphics->BeginFrame();
        const long before = AllocationCount();
        for (auto _ : state) {
            system.Update(Step);
            system.Render();
        }
        state.counters["allocations/frame"]
            = benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
        state.counters["live"] = system.GetLiveCount();
        graphics->EndFrame();
    }
    graphics->Exit();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
