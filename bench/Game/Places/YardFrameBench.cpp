// BM_EmptyYardFrame: the practice yard's whole frame (update, 3D and 2D
// passes) on the null device over a level folder with no files: the yard's
// own cost per frame (modes, sub-steps, HUD, managers with nothing to do,
// the evening fog) and the heap allocations of a steady frame.
#include "Game/Data/GameData.h"
#include "Game/Places/CourtyardState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/ModelStage.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float Frame = 1.0f / 60.0f;

void BM_EmptyYardFrame(benchmark::State& state)
{
    ModelStage stage;
    std::filesystem::create_directories("common/levels/courtyard");
    MenuManager::Instance()->Init();
    Cursor::Instance()->Init();
    GameData* data = GameData::Instance();
    data->ResetNewGame();
    data->SetFirstPlayedShown("FirstDay", true);
    data->SetDayStarted(true);
    data->SetTime(12, 0, 0);
    // A fresh program for every run of the benchmark (the last one exited).
    MainProgram* program = MainProgram::Instance();
    *program = MainProgram();
    program->SetGame("CourtyardState", StateParameters());
    for (int i = 0; i < 100 && program->IsSwitchPending(); ++i)
        program->Update(0.1f);
    auto* yard = dynamic_cast<CourtyardState*>(program->GetCurrentState());
    if (yard == nullptr) {
        state.SkipWithError("the yard did not start");
        return;
    }
    const auto frame = [yard] {
        // Noon every frame: the bench never reaches the end of the day.
        GameData::Instance()->SetTime(12, 0, 0);
        yard->Update(Frame);
        yard->Render();
        yard->Render2D();
    };
    for (int i = 0; i < 60; ++i)
        frame();
    const long before = AllocationCount();
    for (auto _ : state)
        frame();
    state.counters["allocations per frame"] =
        benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
    program->Exit();
    Cursor::Instance()->Exit();
    MenuManager::Instance()->Exit();
}
BENCHMARK(BM_EmptyYardFrame)->Unit(benchmark::kMicrosecond);

} // namespace
