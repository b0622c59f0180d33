// Any bytes as a model file and an animation file loaded through the
// engine's Sinew scene on a null render device, as the game loads them, and
// then played: every model template instantiated, its animations started,
// updated, skinned and drawn (see SceneWorkout.h). A damaged file is
// refused with a log line or loads; nothing it holds may crash the engine.
//
// Input: the model file, then Separator and the animation file; without a
// separator there is no animation file.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "fuzz/Support/ScratchFolder.h"
#include "tests/Library/Graphics/Sinew/SceneWorkout.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view Separator = "|sn2|";

struct Engine
{
    Engine()
    {
        const std::filesystem::path common = ScratchFolder::Path() / "common";
        std::filesystem::create_directories(common / "models");
        std::filesystem::create_directories(common / "animations");
        FileSystem::Instance()->SetAlias("<CP>", common.c_str());
        FileSystem::Instance()->SetAlias("<PP>", (ScratchFolder::Path() / "project").c_str());
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        Anim::Sinew::Instance()->Init();
    }
    ~Engine()
    {
        Anim::Sinew::Instance()->Shutdown();
        GraphicsManager::Instance()->Exit();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 22)
        return 0;
    static const Engine engine;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(Separator);
    const std::string_view model = input.substr(0, split);
    ScratchFolder::Write("common/models/fuzz.sn2", reinterpret_cast<const uint8_t*>(model.data()), model.size());
    if (split == std::string_view::npos) {
        ScratchFolder::Remove("common/animations/fuzz_walk.sn2");
    } else {
        const std::string_view animation = input.substr(split + Separator.size());
        ScratchFolder::Write(
            "common/animations/fuzz_walk.sn2", reinterpret_cast<const uint8_t*>(animation.data()), animation.size());
    }
    scene_workout::Run("<CP>/models/fuzz.sn2", "<CP>/animations/fuzz_walk.sn2");
    return 0;
}
