// The context action bar's frame, Update then Render, as the HUD runs it
// every frame: with its list open (eight entries and the list's title) and
// with the list closed (a long object text, fitted to the bar by steps of
// 0.9 each frame). The texts' quads go to a batch that only counts them and
// the pictures' quads find no batch open, so the item's own work is what is
// measured; "allocations" counts the heap allocations of one frame, which a
// steady frame should not make.
#include "HudStage.h"

#include "Game/Hud/ContextActionItem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

ContextActionItem& EightActions()
{
    static ContextActionItem* item = [] {
        auto* made = new ContextActionItem;
        made->SetObjectText("Mrs Pemberton's rather nervous grey Connemara pony, Bramble");
        const char* actions[]
            = { "Feed", "Brush", "Clean the hooves", "Lead out", "Put back", "Braid the mane", "Ride out", "Talk" };
        for (int i = 0; i < 8; ++i)
            made->AddEntry(actions[i], 100 + i);
        made->SetEntryDisabled(105, true);
        made->Show();
        return made;
    }();
    return *item;
}

void Frames(benchmark::State& state, bool listOpen)
{
    HudStage& stage = TheHudStage();
    ContextActionItem& item = EightActions();
    if (item.IsListOpen() != listOpen)
        listOpen ? item.OpenList() : item.CloseList();
    for (int i = 0; i < 60; ++i) {
        item.Update(FrameSeconds);
        item.Render();
    }
    const long before = HudAllocations();
    const long quadsBefore = stage.batch.quads;
    for (auto _ : state) {
        item.Update(FrameSeconds);
        item.Render();
    }
    state.counters["allocations"]
        = benchmark::Counter(double(HudAllocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["glyphs"]
        = benchmark::Counter(double(stage.batch.quads - quadsBefore), benchmark::Counter::kAvgIterations);
}

void ContextBarOpenListOfEight(benchmark::State& state)
{
    Frames(state, true);
}
BENCHMARK(ContextBarOpenListOfEight);

void ContextBarClosedWithALongObjectText(benchmark::State& state)
{
    Frames(state, false);
}
BENCHMARK(ContextBarClosedWithALongObjectText);

} // namespace
