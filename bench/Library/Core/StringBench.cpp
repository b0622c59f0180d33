// String churn: build a name, append to it until it needs a pool block,
// destroy it; the same with std::string for comparison.
#include "Library/Core/String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const pieces[] = { "<CP>\\settings\\", "Courtyard", "_Objects", ".txt", "\\levels\\forest" };

template <class Text> void Churn(benchmark::State& state)
{
    for (auto _ : state) {
        Text text("data");
        for (const char* piece : pieces)
            text += piece;
        Text copy(text);
        copy += text;
        benchmark::DoNotOptimize(copy);
    }
}

void StringChurn(benchmark::State& state)
{
    Churn<String>(state);
}

void StdStringChurn(benchmark::State& state)
{
    Churn<std::string>(state);
}

} // namespace

BENCHMARK(StringChurn);
BENCHMARK(StdStringChurn);
