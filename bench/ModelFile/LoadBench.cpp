// Loading a model file of about 1 MB from memory: header, sections, fix-ups
// and the tree check, as the game's loads pay them.
#include "ModelFile/Api/SinewFiles.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Vertices of 40 bytes and a 16-bit index per vertex: a file of about 1 MB.
constexpr int32_t kVertexCount = 25000;

void LoadModelFromMemory(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = sample::Model(kVertexCount).Write();
    for (auto _ : state) {
        SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
        if (file == nullptr) {
            state.SkipWithError("model file did not load");
            break;
        }
        benchmark::DoNotOptimize(file->SectionMemory[0]);
        SinewFreeFile(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}

BENCHMARK(LoadModelFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace
