// The leash's frame as the yard runs it while the avatar leads a horse: the
// ends move with the walk, one fixed step of the rope, then the tube built
// again for drawing. Without a graphics device nothing reaches a buffer, so
// the figure is the rope's own work.
#include "Game/Horses/Leash.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_LeashStep(benchmark::State& state)
{
    Leash leash;
    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 60.0f;
        leash.SetStartPoint(Vector3(t * 1.4f, 1.0f + 0.05f * std::sin(t * 9.0f), 0.0f));
        leash.SetEndPoint(Vector3(t * 1.4f + 1.1f, 1.5f, 0.2f * std::sin(t)));
        leash.Update(1.0f / 60.0f);
        leash.RenderPlain();
    };
    for (int warm = 0; warm < 100; ++warm)
        frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(leash.GetVertices().data());
    }
}
BENCHMARK(BM_LeashStep);

} // namespace
