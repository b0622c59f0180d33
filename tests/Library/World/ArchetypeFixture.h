// The model wrappers' test set-up (a temporary folder with "common" as
// "<CP>" and "project" as "<PP>", the null graphics device, the scene),
// where each test writes the archetype models it loads.
#pragma once

#include "Library/World/TerrainArchetype.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"
#include "tests/Library/World/ArchetypeModels.h"

#include <memory>
#include <string>

class ArchetypeTest : public SinewTest
{
protected:
    // The model as "<CP>\models\<name>.sn2", or below another folder.
    void Save(const ArchetypeModel& model, const std::string& name, const std::string& where = "common/models/") const
    {
        folder.Write(where + name + ".sn2", model.Bytes());
    }

    // Resolved against "levels" and loaded; what loading printed.
    std::string Load(TerrainArchetype& archetype)
    {
        bool found = false;
        std::string printed = Quiet([&] {
            found = archetype.ResolvePaths("levels");
            if (found)
                archetype.Load(false);
        });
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
};
