// The model wrappers over the null graphics device in a temporary folder
// with "common" as "<CP>" and "project" as "<PP>", where each test writes
// the archetype models it loads.
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/World/TerrainArchetype.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/Library/World/ArchetypeModels.h"

#include <memory>
#include <string>

class ArchetypeTest : public GraphicsTest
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
        testing::internal::CaptureStdout();
        scene->Shutdown();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->RemoveAlias("<PP>");
        GraphicsTest::TearDown();
    }

    // The model as "<CP>\models\<name>.sn2", or below another folder.
    void Save(const ArchetypeModel& model, const std::string& name, const std::string& where = "common/models/")
    {
        folder.Write(where + name + ".sn2", model.Bytes());
    }

    // Resolved against "levels" and loaded; what loading printed.
    std::string Load(TerrainArchetype& archetype)
    {
        testing::internal::CaptureStdout();
        const bool found = archetype.ResolvePaths("levels");
        if (found)
            archetype.Load(false);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(found) << archetype.GetName().CStr();
        return printed;
    }

    // Saved, then a new archetype of that name loaded from it.
    std::unique_ptr<TerrainArchetype> Loaded(const ArchetypeModel& model, const std::string& name)
    {
        Save(model, name);
        auto archetype = std::make_unique<TerrainArchetype>(name.c_str(), 1);
        Load(*archetype);
        return archetype;
    }

    TempFolder folder;
    WorkingFolder here { folder.Path() };
    Anim::Sinew* scene = Anim::Sinew::Instance();
};
