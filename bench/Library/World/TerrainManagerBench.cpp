// The terrain manager over a level generated here: 400 ground sectors of
// 20 x 20 units (a 20 x 20 field, each sector a 16 x 16 grid of hills),
// 2,000 houses, trees and fences on them and 300 trigger volumes, read from
// level files as the world states read theirs, on the null device.
// - The cull pass (quadtree, level of detail, update, sort) once per frame
//   along a camera sweep across the level.
// - Ground heights: warm, the walker's few sectors again and again (their
//   collision meshes stay cached); cold, anywhere on the level, so that
//   nearly every question binds a sector's mesh into the cache afresh.
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/World/TerrainManager.h"
#include "bench/Support/ModelStage.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tools/Kit/LevelText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int SectorsPerSide = 20;
constexpr float SectorSize = 20.0f;
constexpr float LevelSize = SectorsPerSide * SectorSize;
constexpr int ElementCount = 2000;
constexpr int TriggerCount = 300;
constexpr int SweepFrames = 120;
constexpr float FrameSeconds = 1.0f / 60.0f;

void WriteArchetypes(const std::filesystem::path& models)
{
    Kit::Geometry hills;
    hills.AddHeightField(
        Vector3(0.0f, 0.0f, 0.0f), SectorSize, 16,
        [](float x, float z) { return 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f); }, 0, Kit::Skin::Rigid(0));
    ArchetypeModel ground("Ground");
    ground.Settings().Text("LOD", "0,400");
    ground.Lod("GroundL0", Vector3(), hills);
    ModelStage::Save(models / "Ground.sn2", ground.Bytes());
    for (const char* name : { "House", "Tree", "Fence" }) {
        ArchetypeModel prop(name);
        prop.Settings().Text("LOD", "0,60,250");
        prop.Lod(std::string(name) + "L0").Lod(std::string(name) + "L1");
        prop.Bone("COL_Box", Vector3()).Float("LENGTH", 2.0f).Float("HEIGHT", 2.0f).Float("WIDTH", 2.0f);
        ModelStage::Save(models / (std::string(name) + ".sn2"), prop.Bytes());
    }
    ArchetypeModel volume("Volume");
    volume.Bone("COL_Sphere", Vector3()).Float("RADIUS", 2.0f);
    ModelStage::Save(models / "Volume.sn2", volume.Bytes());
}

std::string Sectors()
{
    Kit::LevelText sectors;
    for (int x = 0; x < SectorsPerSide; ++x) {
        for (int z = 0; z < SectorsPerSide; ++z)
            sectors.Add("TerrainSector", "Sector_" + std::to_string(x) + "_" + std::to_string(z), "Ground",
                Vector3(float(x) * SectorSize, 0.0f, float(z) * SectorSize));
    }
    return sectors.Text();
}

Vector3 Anywhere()
{
    return Vector3(RandomFloat() * LevelSize, 0.0f, RandomFloat() * LevelSize);
}

std::string Props()
{
    static const char* const kinds[] = { "House", "Tree", "Fence" };
    Kit::LevelText props;
    for (int i = 0; i < ElementCount; ++i)
        props.Add("TerrainElement", "Prop_" + std::to_string(i), kinds[i % 3], Anywhere(), RandomFloat() * 6.0f,
            Vector3(1.0f + RandomFloat() * 3.0f, 1.0f + RandomFloat(), 1.0f + RandomFloat() * 3.0f));
    return props.Text();
}

std::string Triggers()
{
    Kit::LevelText triggers;
    for (int i = 0; i < TriggerCount; ++i)
        triggers.Add(
            "TerrainTrigger", "Trigger_" + std::to_string(i), "Volume", Anywhere(), 0.0f, Vector3(3.0f, 3.0f, 3.0f));
    return triggers.Text();
}

// The level, loaded once for every benchmark of the run.
class GeneratedLevel
{
public:
    GeneratedLevel()
    {
        std::printf("Generating the level...\n");
        WriteArchetypes("common/models");
        SetSeed(47);
        ModelStage::Save("levels/sector.txt", Sectors());
        ModelStage::Save("levels/level.txt", Props());
        ModelStage::Save("levels/trigger.txt", Triggers());
        ModelStage::LoadTerrain("levels", { "sector", "level", "trigger" });
        GraphicsManager::Instance()->SetMatrix(
            Matrix4::PerspectiveFov(0.9f, 16.0f / 9.0f, 0.5f, 500.0f, true), MatrixStack::Projection);
    }

    // The camera of one frame of the sweep: 30 units up, flying diagonally
    // across the level and looking ahead and down.
    static void LookFromFrame(int frame)
    {
        const float along = LevelSize * float(frame % SweepFrames) / float(SweepFrames);
        const Vector3 eye(along, 30.0f, along * 0.6f);
        GraphicsManager::Instance()->SetMatrix(
            Matrix4::LookAt(eye, eye + Vector3(40.0f, -20.0f, 30.0f), Vector3(0.0f, 1.0f, 0.0f)), MatrixStack::View);
    }

    ~GeneratedLevel() { ModelStage::UnloadTerrain(); }

    GeneratedLevel(const GeneratedLevel&) = delete;
    GeneratedLevel& operator=(const GeneratedLevel&) = delete;

private:
    ModelStage stage;
};

const GeneratedLevel& Level()
{
    static const GeneratedLevel level;
    return level;
}

void BM_TerrainCullSweep(benchmark::State& state)
{
    Level();
    TerrainManager* terrain = TerrainManager::Instance();
    int frame = 0;
    long drawn = 0;
    for (auto _ : state) {
        GeneratedLevel::LookFromFrame(frame++);
        terrain->Update(FrameSeconds);
        drawn += terrain->GetOpaqueCount() + terrain->GetTransparentCount();
    }
    state.counters["drawn per frame"] = double(drawn) / double(state.iterations());
    state.counters["elements"] = terrain->GetElementCount();
}

void BM_TerrainGroundHeight(benchmark::State& state)
{
    const bool warm = state.range(0) != 0;
    Level();
    TerrainManager* terrain = TerrainManager::Instance();
    SetSeed(48);
    std::vector<Vector3> points;
    for (int i = 0; i < 256; ++i) {
        // Warm: a walker's few steps inside two by two sectors.
        points.push_back(warm
                ? Vector3(100.0f + RandomFloat() * 2.0f * SectorSize, 0.0f, 100.0f + RandomFloat() * 2.0f * SectorSize)
                : Anywhere());
    }
    size_t next = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        const Vector3& p = points[next];
        sum += terrain->GetGroundHeight(p.x, p.z);
        next = (next + 1) % points.size();
    }
    benchmark::DoNotOptimize(sum);
}

} // namespace

BENCHMARK(BM_TerrainCullSweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainGroundHeight)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
