// The worst frame of a script: a body of 150 steps that all complete at
// once and start over at the end, so every Update runs the full 101 passes
// and every pass evaluates the body from its top. "By name" looks up the
// avatar and its target in the parameters in every call, as the yard's
// scripts do; "by pointer" plays an animation on a model the body already
// holds, the same frame without the parameter lookups. The models are
// absent, so the game's world does nothing with them and the figure is
// the engine's own. "allocations/frame" counts the heap allocations of a
// warm frame.
#include "Game/Places/Scripts/Script.h"
#include "bench/Support/AllocationCount.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BodySteps = 150;

class ByNameScript : public Script
{
protected:
    void Body() override
    {
        ScriptParameters& p = GetParameters();
        for (int i = 0; i < BodySteps; ++i)
            MoveTo("avatar", p.positions["target"], AvatarSpeed());
        Restart();
    }
};

class ByPointerScript : public Script
{
protected:
    void Body() override
    {
        for (int i = 0; i < BodySteps; ++i)
            PlayModelAnimation(nullptr, "GenericHorse_IdleLoop", true, 1.0f);
        Restart();
    }
};

template <class Body> void WorstFrame(benchmark::State& state)
{
    Body script;
    script.Update(0.016f);
    const long before = AllocationCount();
    for (auto _ : state)
        script.Update(0.016f);
    state.counters["allocations/frame"]
        = benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
    state.counters["passes/frame"] = Script::MaxPasses;
}

void BM_ScriptWorstFrameByName(benchmark::State& state)
{
    WorstFrame<ByNameScript>(state);
}

void BM_ScriptWorstFrameByPointer(benchmark::State& state)
{
    WorstFrame<ByPointerScript>(state);
}

BENCHMARK(BM_ScriptWorstFrameByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptWorstFrameByPointer)->Unit(benchmark::kMicrosecond);

} // namespace
