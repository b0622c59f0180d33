// A frame of 50 animated dogs of 2,000 skinned vertices each: every model's
// clock advances, its trot is sampled into a world pose, its mesh is skinned
// into its vertex buffer and drawn on the null device. Counter: the
// vertices skinned per frame.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int ModelCount = 50;
constexpr int VerticesPerModel = 2000;

void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void BM_SkinnedModelsFrame(benchmark::State& state)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    char pattern[] = "/tmp/fenhaven-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    Save("common/models/dog/dog.sn2", sample::Model(VerticesPerModel).Write());
    Save("common/animations/dog_trot.sn2", sample::Animation().Write());
    FileSystem::Instance()->SetAlias("<CP>", "common");
    Anim::Sinew* sinew = Anim::Sinew::Instance();
    sinew->Init();
    sinew->LoadFile("<CP>/models/dog/dog.sn2", 0, false);
    sinew->LoadFile("<CP>/animations/dog_trot.sn2", 0, false);
    std::vector<std::unique_ptr<Anim::SinewModel>> dogs;
    for (int i = 0; i < ModelCount; ++i) {
        dogs.emplace_back(sinew->FindModelTemplate("dog")->Instantiate());
        dogs.back()->GetTracker(0)->SetLoopCount(0);
        dogs.back()->GetTracker(0)->Start(0.05f * float(i));
    }
    for (auto _ : state) {
        for (const auto& dog : dogs) {
            dog->Update(1.0f / 60.0f);
            dog->Render();
        }
    }
    state.counters["vertices/frame"] = double(ModelCount * VerticesPerModel);
    dogs.clear();
    sinew->Shutdown();
    FileSystem::Instance()->RemoveAlias("<CP>");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    graphics->Exit();
}

BENCHMARK(BM_SkinnedModelsFrame)->Unit(benchmark::kMillisecond);

} // namespace
