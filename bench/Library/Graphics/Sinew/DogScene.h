// Fifty animated dogs of 2,000 skinned vertices each, loaded from model
// files the library's writer makes in a temporary folder: each trots from
// its own point of its loop. Frame advances every clock, samples the trots
// into world poses, skins the meshes into their vertex buffers (unless
// skinning is off) and draws them through the graphics manager, which must
// be started first.
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

class DogScene
{
public:
    static constexpr int ModelCount = 50;
    static constexpr int VerticesPerModel = 2000;

    DogScene()
    {
        char pattern[] = "/tmp/fenhaven-bench-XXXXXX";
        folder = mkdtemp(pattern);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        Save("common/models/dog/dog.sn2", sample::Model(VerticesPerModel).Write());
        Save("common/animations/dog_trot.sn2", sample::Animation().Write());
        FileSystem::Instance()->SetAlias("<CP>", "common");
        Anim::Sinew* sinew = Anim::Sinew::Instance();
        sinew->Init();
        sinew->LoadFile("<CP>/models/dog/dog.sn2", 0, false);
        sinew->LoadFile("<CP>/animations/dog_trot.sn2", 0, false);
        for (int i = 0; i < ModelCount; ++i) {
            dogs.emplace_back(sinew->FindModelTemplate("dog")->Instantiate());
            dogs.back()->GetTracker(0)->SetLoopCount(0);
            dogs.back()->GetTracker(0)->Start(0.05f * float(i));
        }
    }

    ~DogScene()
    {
        dogs.clear();
        Anim::Sinew::Instance()->Shutdown();
        FileSystem::Instance()->RemoveAlias("<CP>");
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    // Not skinned, the dogs' vertex buffers keep what they were made with.
    void SetSkinned(bool on)
    {
        for (const auto& dog : dogs)
            dog->SetDeformationDisabled(!on);
    }

    void Frame()
    {
        for (const auto& dog : dogs) {
            dog->Update(1.0f / 60.0f);
            dog->Render();
        }
    }

private:
    static void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
    std::vector<std::unique_ptr<Anim::SinewModel>> dogs;
};
