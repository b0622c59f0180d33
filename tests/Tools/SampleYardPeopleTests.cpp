// The sample yard's people files as the yard reads them: "NPCs.txt" into
// the NPC manager's constants and "NPCPaths.txt" into paths the manager
// finds between the town, the hub, every chair and every point of
// interest.
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The build has to define this folder as a macro; the fixture hands it to its WorkingFolder
// member.
const char* const Sample = FENHAVEN_SAMPLE_DIR;

// "data/common" is a relative path, so it counts on the folder `working` sets up. As a member,
// `working` is constructed before SetUp runs and destroyed after TearDown, so both run inside that
// folder.
class SampleYardPeople : public testing::Test
{
protected:
    void SetUp() override
    {
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
    }
    void TearDown() override
    {
        // Both managers are shared instances that outlive the test, so the paths and casts loaded
        // here have to go before another test loads its own.
        NPCPathManager::Instance()->Clear();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    // The cast read from its file with the manager registered as
    // "Constants"; true when nothing was missing.
    static bool Load(const char* name, const char* file, Object& constants)
    {
        CastManager* casts = CastManager::Instance();
        Cast* cast = casts->CreateCast(name, file, CastManager::CurrentState);
        cast->Add(&constants, "Constants", false);
        // The capture starts after the cast is made and "Constants" is added, so the text searched
        // below holds what LoadSettings prints.
        ConsoleCapture console;
        casts->LoadSettings(cast, cast->GetSettingsPath().CStr());
        const std::string printed = console.Text();
        // A "not found" fails the test here but leaves the result alone; it is "Failed to load"
        // that turns the result false, and the callers stop at that with ASSERT_TRUE.
        EXPECT_EQ(printed.find("not found"), std::string::npos) << printed;
        return printed.find("Failed to load") == std::string::npos;
    }

    WorkingFolder working { Sample };
};

TEST_F(SampleYardPeople, TheYardHasCustomersChairsAndTheirWays)
{
    NPCManager& manager = *NPCManager::Instance();
    ASSERT_TRUE(Load("NPCs", "<CP>/levels/courtyard/NPCs.txt", manager));
    EXPECT_TRUE(manager.enableCustomers);
    EXPECT_TRUE(manager.enablePedestrians);
    ASSERT_EQ(manager.numberOfChairs, NPCManager::MaxChairs);
    for (int chair = 0; chair < NPCManager::MaxChairs; ++chair)
        EXPECT_STREQ(manager.GetChair(chair).triggerName.CStr(), String::FromFormat("TriggerChair%d", chair).CStr());

    ASSERT_TRUE(Load("NPCPaths", "<CP>/levels/courtyard/NPCPaths.txt", *NPCPathManager::Instance()));
    // Init has its place between the load that reads the paths and the first search for one.
    NPCPathManager::Instance()->Init();
    NPCPath* path = nullptr;
    EXPECT_TRUE(manager.FindArrivalPath(path));
    EXPECT_GE(path->GetPointCount(), 2);
    EXPECT_TRUE(manager.FindDeparturePath(path));
    for (int chair = 0; chair < manager.numberOfChairs; ++chair) {
        EXPECT_TRUE(manager.FindPathToChair(chair, path)) << chair;
        EXPECT_TRUE(manager.FindPathFromChair(chair, path)) << chair;
    }
    for (int point = 0; point < manager.numberOfPointsOfInterest; ++point) {
        EXPECT_TRUE(manager.FindPathToPointOfInterest(point, path)) << point;
        EXPECT_TRUE(manager.FindPathFromPointOfInterest(point, path)) << point;
    }
    EXPECT_EQ(manager.numberOfPointsOfInterest, NPCManager::MaxPoints);
    // The manager is shared too and TearDown does not touch it, so its switches and counts are set
    // back here.
    manager.enableCustomers = false;
    manager.enablePedestrians = false;
    manager.numberOfChairs = 0;
    manager.numberOfPointsOfInterest = 0;
}

} // namespace
