// Reading a font's kerning section of 2,000 pairs line by line, as the font
// loader reads it, from a settings file already in memory.
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Data/Settings.h"
#include "Library/Core/Files/MemFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int PairCount = 2000;

void BM_SettingsKerningSection(benchmark::State& state)
{
    std::string text = "charset abcdefghijklmnopqrstuvwxyz\nSECTION kerning\n";
    for (int i = 0; i < PairCount; ++i)
        text += char('a' + i % 26) + std::string(1, char('a' + i / 26 % 26)) + " -" + std::to_string(i % 5) + "\n";
    text += "ENDSECTION\n";
    MemFile file;
    file.setBuffer(text.data(), static_cast<int>(text.size()), nullptr);
    Settings settings;
    settings.Read(file);
    for (auto _ : state) {
        int sum = 0;
        StringTokenizer tokens;
        for (int i = 0; const String* line = settings.GetSectionLine("kerning", i); ++i) {
            tokens.Tokenize(line->CStr(), " \t");
            tokens.Skip(1);
            sum += tokens.NextInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PairCount);
}
BENCHMARK(BM_SettingsKerningSection)->Unit(benchmark::kMicrosecond);

} // namespace
