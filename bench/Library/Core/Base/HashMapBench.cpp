// Lookups of present String keys in a HashMap of 4,096 slots at 50% and 90%
// load, against std::unordered_map with std::string keys holding the same.
#include "Library/Core/Base/HashMap.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Capacity = 4096;

int KeyCount(const benchmark::State& state)
{
    return Capacity * static_cast<int>(state.range(0)) / 100;
}

void HashMapLookup(benchmark::State& state)
{
    HashMap<String, int> map(Capacity);
    std::vector<String> keys;
    for (int i = 0; i < KeyCount(state); ++i) {
        keys.push_back(String::FromFormat("message name %d", i));
        map.Insert(keys.back(), i);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Get(keys[next])->value);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}

void UnorderedMapLookup(benchmark::State& state)
{
    std::unordered_map<std::string, int> map;
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount(state); ++i) {
        keys.push_back("message name " + std::to_string(i));
        map.emplace(keys.back(), i);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(keys[next])->second);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}

} // namespace

BENCHMARK(HashMapLookup)->Arg(50)->Arg(90);
BENCHMARK(UnorderedMapLookup)->Arg(50)->Arg(90);
