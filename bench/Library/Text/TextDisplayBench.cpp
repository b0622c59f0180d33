// Laying out and drawing text as a frame does: a wrapped paragraph of 1,000
// characters with some mark-up, and a menu-sized frame of 30 short texts,
// each in its own rectangle. The quads go to a batch that only counts them;
// "allocations" counts the heap allocations of one iteration, which a
// steady frame should not make.
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/TextBench.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The font is made on the first call and released from its owner, so it lives until the process
// ends and pointers to it stay good across both benchmarks.
Font& BenchFont()
{
    static Font* font = MakeBlockFont(std::filesystem::temp_directory_path() / "fenhaven-text-bench").release();
    return *font;
}

// Both benchmarks share the one TextDisplay instance, so the font is added only when "default" is
// not found yet. The batch is the caller's local and must stay alive until the caller sets the
// quad batch back to null.
TextDisplay& PreparedDisplay(CountingBatch& batch)
{
    TextDisplay& display = *TextDisplay::Instance();
    display.Init();
    if (display.FindFont("default") == nullptr)
        display.AddFont("default", &BenchFont());
    display.Reset();
    display.SetQuadBatch(&batch);
    return display;
}

// Mark-up counts towards the 1,000 characters. One round of the 14 words with their spaces is 124
// characters, so eight rounds give 992 and "The vet " fills the rest: the cut falls between words,
// not inside a tag.
std::string Paragraph()
{
    const char* words[] = { "The", "vet", "<color 200 40 40>examines</color>", "a", "budgie,", "two", "rabbits", "and",
        "<scale 1.2>one</scale>", "very", "patient", "horse", "before", "lunch." };
    std::string text;
    for (int i = 0; text.size() < 1000; ++i)
        text += std::string(words[i % std::size(words)]) + " ";
    return text.substr(0, 1000);
}

void TextWrappedParagraph(benchmark::State& state)
{
    CountingBatch batch;
    TextDisplay& display = PreparedDisplay(batch);
    const std::string text = Paragraph();
    display.SetArea(Rect(50, 50, 400, 500));
    // Printed once before the count is read, so that first-time allocations stay out of the
    // average.
    display.Print(text.c_str());
    const long before = AllocationCount();
    for (auto _ : state)
        display.Print(text.c_str());
    state.counters["allocations"]
        = benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = benchmark::Counter(double(batch.quads), benchmark::Counter::kAvgIterations);
    // The display outlives the local batch, so it must let go of it before the return.
    display.SetQuadBatch(nullptr);
}
BENCHMARK(TextWrappedParagraph);

void TextMenuFrameOf30Texts(benchmark::State& state)
{
    CountingBatch batch;
    TextDisplay& display = PreparedDisplay(batch);
    std::vector<std::string> texts;
    // Ten texts carry a colour and twenty a centre tag.
    for (int i = 0; i < 30; ++i)
        texts.push_back(i % 3 == 0 ? "<color 255 220 120>Options " + std::to_string(i) + "</color>"
                                   : "<center>Start a new day " + std::to_string(i));
    for (const std::string& text : texts)
        display.Print(text.c_str());
    const long before = AllocationCount();
    for (auto _ : state) {
        for (size_t i = 0; i < texts.size(); ++i) {
            // Push and pop keep the centring from reaching the next text.
            display.PushAlignment();
            display.SetHAlign(TextAlign::Center);
            // Rows are 18 units apart, from y 40 for text 0 to 562 for text 29.
            display.Print(texts[i].c_str(), Rect(200, 40.0f + 18.0f * float(i), 400, 18));
            display.PopAlignment();
        }
    }
    state.counters["allocations"]
        = benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = benchmark::Counter(double(batch.quads), benchmark::Counter::kAvgIterations);
    display.SetQuadBatch(nullptr);
}
BENCHMARK(TextMenuFrameOf30Texts);

} // namespace
