// String churn: build a name, append to it until it needs a pool block,
// destroy it, on an empty pool and on a busy one; the same with std::string
// for comparison.
#include "Library/Core/Base/String.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// The same churn while the pool holds thousands of texts with freed ones
// between them, as it does once a level's menus and data are loaded.
void StringChurnOnABusyPool(benchmark::State& state)
{
    std::vector<String> loaded;
    for (int i = 0; i < 12000; ++i)
        loaded.push_back(String::FromFormat("<CP>\\levels\\name of item %d", i));
    for (size_t i = 0; i < loaded.size(); i += 2)
        loaded[i].Clear();
    Churn<String>(state);
}

} // namespace

BENCHMARK(StringChurn);
BENCHMARK(StringChurnOnABusyPool);
BENCHMARK(StdStringChurn);
