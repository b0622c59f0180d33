// The sample yard's paddock as the yard reads it: "paddock.txt" into the
// paddock's constants through Paddock::Init, and "paths.txt" into the cast
// "Paths", where every listed walk is found with at least two points.
#include "Game/Horses/Paddock.h"
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const char* const Sample = FENHAVEN_SAMPLE_DIR;

class SamplePaddock : public testing::Test
{
protected:
    void SetUp() override
    {
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
    }
    void TearDown() override
    {
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    // The cast read from its file; what the reading printed.
    static std::string Load(Cast* cast)
    {
        ConsoleCapture console;
        CastManager::Instance()->LoadSettings(cast, cast->GetSettingsPath().CStr());
        return console.Text();
    }

    WorkingFolder working { Sample };
};

TEST_F(SamplePaddock, ThePaddockListsFourWalksThatThePathsCastHolds)
{
    CastManager* casts = CastManager::Instance();
    Cast* settings = casts->CreateCast("Paddock", "<CP>/levels/courtyard/paddock.txt", CastManager::CurrentState);
    Paddock::Instance()->Init(settings);
    std::string printed = Load(settings);
    EXPECT_EQ(printed.find("Failed"), std::string::npos) << printed;
    Load(casts->CreateCast(Paddock::PathsCast, "<CP>/levels/courtyard/paths.txt", CastManager::CurrentState));

    const PaddockParameter& parameter = Paddock::Instance()->GetParameter();
    EXPECT_EQ(parameter.maxScripts, 3);
    EXPECT_EQ(parameter.maxWalkScripts, 1);
    ASSERT_GE(parameter.paths.size(), 4u);
    for (const PaddockParameter::PathEntry& entry : parameter.paths) {
        const Path* path = FindPathInCast(Paddock::PathsCast, entry.name.CStr());
        ASSERT_NE(path, nullptr) << entry.name.CStr();
        EXPECT_GE(path->GetPointCount(), 2) << entry.name.CStr();
    }
}

} // namespace
