// HashMap against std::unordered_map with std::string keys holding the same
// names, in a map of 4,096 slots at 50% and 90% load: lookups of present
// keys, lookups of absent ones, and a whole map built and destroyed. The
// standard map is given its bucket count up front, as the HashMap is.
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

// Names from first on, of the length of the game's message names; the
// absent keys are the next KeyCount of the same series.
std::vector<std::string> Names(int first, int count)
{
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i)
        names.push_back("message name " + std::to_string(i));
    return names;
}

std::vector<String> AsStrings(const std::vector<std::string>& names)
{
    std::vector<String> strings;
    for (const std::string& name : names)
        strings.emplace_back(name.c_str());
    return strings;
}

void Fill(HashMap<String, int>& map, const std::vector<String>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i)
        map.Insert(keys[i], static_cast<int>(i));
}

void Fill(std::unordered_map<std::string, int>& map, const std::vector<std::string>& keys)
{
    map.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        map.emplace(keys[i], static_cast<int>(i));
}

// Looks the probes up in turn; argument 1 says whether they are the stored
// keys (1) or absent ones (0).
template <class Map, class Key, class Find>
void LookUp(benchmark::State& state, const Map& map, const std::vector<Key>& probes, Find find)
{
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(map, probes[next]));
        next = next + 1 == probes.size() ? 0 : next + 1;
    }
}

void HashMapLookup(benchmark::State& state)
{
    const int count = KeyCount(state);
    const std::vector<String> keys = AsStrings(Names(0, count));
    HashMap<String, int> map(Capacity);
    Fill(map, keys);
    const std::vector<String> probes = state.range(1) != 0 ? keys : AsStrings(Names(count, count));
    LookUp(state, map, probes, [](const HashMap<String, int>& m, const String& key) { return m.Get(key); });
}

void UnorderedMapLookup(benchmark::State& state)
{
    const int count = KeyCount(state);
    const std::vector<std::string> keys = Names(0, count);
    std::unordered_map<std::string, int> map;
    Fill(map, keys);
    const std::vector<std::string> probes = state.range(1) != 0 ? keys : Names(count, count);
    LookUp(state, map, probes, [](const std::unordered_map<std::string, int>& m, const std::string& key) {
        const auto found = m.find(key);
        return found != m.end() ? &found->second : nullptr;
    });
}

void HashMapBuild(benchmark::State& state)
{
    const std::vector<String> keys = AsStrings(Names(0, KeyCount(state)));
    for (auto _ : state) {
        HashMap<String, int> map(Capacity);
        Fill(map, keys);
        benchmark::DoNotOptimize(map.Count());
    }
}

void UnorderedMapBuild(benchmark::State& state)
{
    const std::vector<std::string> keys = Names(0, KeyCount(state));
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        Fill(map, keys);
        benchmark::DoNotOptimize(map.size());
    }
}

} // namespace

BENCHMARK(HashMapLookup)->ArgsProduct({ { 50, 90 }, { 1, 0 } })->ArgNames({ "load", "present" });
BENCHMARK(UnorderedMapLookup)->ArgsProduct({ { 50, 90 }, { 1, 0 } })->ArgNames({ "load", "present" });
BENCHMARK(HashMapBuild)->Arg(50)->Arg(90)->ArgName("load");
BENCHMARK(UnorderedMapBuild)->Arg(50)->Arg(90)->ArgName("load");
