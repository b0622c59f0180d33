// Finding a level object by name in one cast: only that cast, only that
// class, the exact name.
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"

#include <gtest/gtest.h>

namespace {

// Each test gets two casts in the shared CastManager, filled with objects that the fixture itself
// holds as members. TearDown removes the casts while those members still exist.
class CastLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CastManager* casts = CastManager::Instance();
        Cast* houses = casts->CreateCast("AnimalHouses", "", CastManager::CurrentState);
        Cast* other = casts->CreateCast("Paths", "", CastManager::CurrentState);
        // The path goes in ahead of the position under the same name, so a search that stopped at
        // the first name match without checking its class would meet clash when asked for the
        // position.
        houses->Add(&clash, "Shared", false);
        houses->Add(&position, "Shared", false);
        houses->Add(&path, "CatPath", false);
        other->Add(&elsewhere, "Elsewhere", false);
    }
    void TearDown() override { CastManager::Instance()->RemoveCasts(CastManager::CurrentState); }

    Path clash; // a path under the position's name, before it
    PositionElement position;
    Path path;
    Path elsewhere;
};

TEST_F(CastLookup, FindsTheNamedObjectOfTheAskedClassInTheNamedCastOnly)
{
    EXPECT_EQ(FindPositionElementInCast("AnimalHouses", "Shared"), &position);
    EXPECT_EQ(FindPathInCast("AnimalHouses", "Shared"), &clash);
    EXPECT_EQ(FindPathInCast("AnimalHouses", "CatPath"), &path);
    EXPECT_EQ(FindPathInCast("Paths", "Elsewhere"), &elsewhere);
}

TEST_F(CastLookup, AMissingCastNameOrClassGivesNull)
{
    EXPECT_EQ(FindPathInCast("NoSuchCast", "CatPath"), nullptr);
    // Elsewhere does exist, but in Paths, so a search that went on into other casts would find it.
    EXPECT_EQ(FindPathInCast("AnimalHouses", "Elsewhere"), nullptr);
    // Case counts: catpath does not match CatPath.
    EXPECT_EQ(FindPathInCast("AnimalHouses", "catpath"), nullptr);
    EXPECT_EQ(FindPositionElementInCast("AnimalHouses", "CatPath"), nullptr);
    EXPECT_EQ(FindPositionElementInCast(nullptr, "Shared"), nullptr);
}

} // namespace
