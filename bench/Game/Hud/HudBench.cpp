// A whole frame of the head-up display as a riding state runs it: the
// pointer offered (it rests on the quick menu, so the tooltip is asked for
// every frame), Update, Render. All nine standard items are shown (the
// animal properties panel with the day's figures, the context bar with its
// list of three open) and the riding panel is an extra item with three
// messages in its queue, one with the bonus icon; its queue fade time is
// long, so the messages stay for the whole run. "allocations" counts the
// heap allocations of one frame, which a steady frame should not make.
#include "HudStage.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MessageItem.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Hud/TimeItem.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

RaceHudItem& RidingPanel(const HudStage& stage)
{
    static RaceHudItem* panel = [&stage] {
        auto* made = new RaceHudItem;
        std::ofstream(stage.folder / "settings" / "RidingBench.txt")
            << "OBJECT START\nclass type: \"class RaceHudItem\"\n[RaceHudItem] \"RaceHud\"\n{\n"
               "    [Message Queue] \"\"\n    {\n        \"Queue Fade Time\" 1000000.0\n    }\n}\n\n";
        CastManager* casts = CastManager::Instance();
        Cast* cast = casts->CreateCast("RidingBench", "<CP>\\settings\\RidingBench.txt", CastManager::CurrentState);
        cast->Add(made, made->GetName(), false);
        casts->LoadSettings(cast, "<CP>\\settings\\RidingBench.txt");
        made->ShowMessage(0, 0, 1.0f);
        made->ShowMessage(8, 25, 1.0f);
        made->ShowMessage(1, 0, 1.0f);
        made->SetEnergy(0.4f);
        made->SetStaminaScale(0.8f);
        return made;
    }();
    return *panel;
}

Hud& ShownHud()
{
    static Hud* hud = [] {
        HudStage& stage = TheHudStage();
        GameData::Instance()->ResetNewGame();
        CastManager::Instance()->CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
        Hud* made = Hud::Instance();
        made->CreateItems();
        for (HudItem* item : made->GetItems())
            item->Show();
        made->GetAnimalPropertiesItem()->ShowDayInfo();
        ContextActionItem& actions = *made->GetContextActionItem();
        actions.SetObjectText("Bramble");
        for (const char* action : { "Feed", "Brush", "Ride out" })
            actions.AddEntry(action, 100);
        actions.OpenList();
        made->ShowMessage("Cured", Vector2(400.0f, 300.0f));
        made->AddExtraItem(&RidingPanel(stage));
        return made;
    }();
    return *hud;
}

void Frame(Hud& hud)
{
    hud.HandleMouse(709.0f, 52.0f, false);
    hud.Update(FrameSeconds);
    hud.Render();
}

void HudFrameOfNineItemsAndTheRidingPanel(benchmark::State& state)
{
    HudStage& stage = TheHudStage();
    Hud& hud = ShownHud();
    for (int i = 0; i < 240; ++i)
        Frame(hud);
    const long before = HudAllocations();
    const long quadsBefore = stage.batch.quads;
    for (auto _ : state)
        Frame(hud);
    state.counters["allocations"]
        = benchmark::Counter(double(HudAllocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["glyphs"]
        = benchmark::Counter(double(stage.batch.quads - quadsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(HudFrameOfNineItemsAndTheRidingPanel);

} // namespace
