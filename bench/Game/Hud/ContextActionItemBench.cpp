// The context action bar's frame, Update then Render, as the HUD runs it
// every frame: with its list open (eight entries and the list's title) and
// with the list closed (a long object text, fitted to the bar by steps of
// 0.9 each frame). The texts' quads go to a batch that only counts them and
// the pictures' quads find no batch open, so the item's own work is what is
// measured; "allocations" counts the heap allocations of one frame, which a
// steady frame should not make.
#include "Game/Hud/ContextActionItem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/Text/TextDisplay.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/TextBench.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

std::string Picture(int side)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t(side);
    header.height = uint16_t(side);
    return ImageFiles::Tga(header) + std::string(size_t(side * side * 4), '\x80');
}

// A temporary "<CP>" with the two pictures and a font of the default
// character set drawn as blocks 2 to 8 texels wide and 12 high; textures on
// a device that draws nothing; the text display on the counting batch.
struct Stage
{
    Stage()
        : device(std::make_unique<Gfx::NullRenderDevice>())
        , cache(device)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fenhaven-hud-bench";
        const std::filesystem::path textures = folder / "Menu" / "Screens" / "Textures";
        std::filesystem::create_directories(textures);
        std::ofstream(textures / "hudElements.tga", std::ios::binary) << Picture(64);
        std::ofstream(textures / "pc_buttons_alt.tga", std::ios::binary) << Picture(16);
        device.Create(*CommonSettings::Instance());
        TextureManager::Instance()->Init(device, cache);
        font = MakeBlockFont(folder);
        TextDisplay& display = *TextDisplay::Instance();
        display.Init();
        display.AddFont("normal", font.get());
        display.Reset();
        display.SetFont("normal");
        display.SetQuadBatch(&batch);
    }

    RenderDevice device;
    RenderStateCache cache;
    std::unique_ptr<Font> font;
    CountingBatch batch;
};

Stage& TheStage()
{
    static Stage* stage = new Stage;
    return *stage;
}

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
    Stage& stage = TheStage();
    ContextActionItem& item = EightActions();
    if (item.IsListOpen() != listOpen)
        listOpen ? item.OpenList() : item.CloseList();
    for (int i = 0; i < 60; ++i) {
        item.Update(FrameSeconds);
        item.Render();
    }
    const long before = AllocationCount();
    const long quadsBefore = stage.batch.quads;
    for (auto _ : state) {
        item.Update(FrameSeconds);
        item.Render();
    }
    state.counters["allocations"]
        = benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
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
