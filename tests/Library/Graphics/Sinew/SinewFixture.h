// The model wrappers over a null graphics device, with the sample dog model
// and its trot animation written by the model library's own writer into a
// temporary common folder, and the Sinew scene set up around each test.
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <string>
#include <vector>

class SinewTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        FileSystem* files = FileSystem::Instance();
        files->RemoveAlias("<CP>");
        files->RemoveAlias("<PP>");
        files->SetAlias("<CP>", "common");
        files->SetAlias("<PP>", "project");
        scene->Init();
    }

    void TearDown() override
    {
        Quiet([this] { scene->Shutdown(); });
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->RemoveAlias("<PP>");
        GraphicsTest::TearDown();
    }

    template <class F> static std::string Quiet(F&& work)
    {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }

    void Save(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The dog model at <CP>/models/dog/dog.sn2 and its trot at
    // <CP>/animations/dog_trot.sn2.
    void SaveDog() const { Save("common/models/dog/dog.sn2", sample::Model().Write()); }
    void SaveTrot(const std::string& name = "common/animations/dog_trot.sn2") const
    {
        Save(name, sample::Animation().Write());
    }

    Anim::SinewFile* Load(const char* path, int flags = 0)
    {
        Anim::SinewFile* file = nullptr;
        Quiet([&] { file = scene->LoadFile(path, flags, true); });
        return file;
    }

    // Both files loaded, the model first.
    void LoadDogAndTrot()
    {
        SaveDog();
        SaveTrot();
        ASSERT_NE(Load("<CP>/models/dog/dog.sn2"), nullptr);
        ASSERT_NE(Load("<CP>/animations/dog_trot.sn2"), nullptr);
    }

    TempFolder folder;
    WorkingFolder here { folder.Path() };
    Anim::Sinew* scene = Anim::Sinew::Instance();
};
