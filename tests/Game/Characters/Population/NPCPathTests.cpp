// The NPC paths: place patterns, the random pick among free paths, giving
// a path back, and collecting the paths of the cast "NPCPaths".
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Tests the path manager on hand-made paths that have names but mostly no way points. A test adds
// its paths, Collect shows them to the manager through a short-lived cast, and searches then take
// paths out until they are given back with SetFree. The fixture owns the paths and the manager
// only points at them, so it has to be cleared while they still exist.
class NPCPaths : public testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the manager lets go of its pointers
    // while the paths are still alive.
    void TearDown() override { NPCPathManager::Instance()->Clear(); }

    // The returned pointer stays good when more paths are added, since the vector moves only the
    // owning pointers and not the paths.
    NPCPath* Add(const char* start, const char* end)
    {
        auto path = std::make_unique<NPCPath>();
        path->SetStartName(start);
        path->SetEndName(end);
        owned.push_back(std::move(path));
        return owned.back().get();
    }

    // The manager over every path added, as a level's cast would give them.
    void Collect()
    {
        Cast* cast = CastManager::Instance()->CreateCast("NPCPaths", "", CastManager::CurrentState);
        for (auto& path : owned)
            cast->Add(path.get(), "path", false);
        NPCPathManager::Instance()->Init();
        // The cast is needed only while Init reads it; the manager keeps its own list, which the
        // searches after this call rely on.
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
    }

    NPCPathManager& manager = *NPCPathManager::Instance();
    std::vector<std::unique_ptr<NPCPath>> owned;
};

// The part before a star is compared as a prefix without regard to case, and the part after it
// must occur in the name with its case kept. An empty pattern or an empty suffix asks for nothing
// and so matches.
TEST(NPCPathPatterns, PrefixIgnoresCaseAndTheSuffixAfterAStarMustAppear)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        { "Chair1", "Chair1", true },
        { "Chair10", "Chair1", true }, // a pattern without a star is a prefix
        { "chair1", "CHAIR1", true },
        { "Chair", "Chair1", false },
        { "PraxisHub", "", true },
        { "", "", true },
        { "City", "PraxisHub", false },
        { "PointOfInterest3_Bench", "pointofinterest*Bench", true },
        { "PointOfInterest3_bench", "PointOfInterest*Bench", false }, // the suffix keeps its case
        { "PointOfInterest", "PointOfInterest*Bench", false },
        { "Chair2", "Chair*", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NPCPathManager::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

TEST_F(NPCPaths, TwoFreePathsAreTakenAtRandomAndAThirdSearchFindsNone)
{
    NPCPath* first = Add("City", "PraxisHub");
    NPCPath* second = Add("City", "PraxisHub");
    // Runs the other way and stays free throughout, so the third search returning null also shows
    // that start and end are not interchangeable.
    Add("PraxisHub", "City");
    Collect();
    std::set<NPCPath*> firstPicks;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // A new seed per round varies the first pick; over twenty rounds both paths must have come
        // first at least once.
        SetSeed(seed);
        NPCPath* a = manager.FindFreePath("City", "PraxisHub");
        NPCPath* b = manager.FindFreePath("City", "PraxisHub");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_FALSE(a->IsFree());
        EXPECT_EQ(manager.FindFreePath("City", "PraxisHub"), nullptr) << "both are held";
        firstPicks.insert(a);
        // Both go back before the next round, or its first search would already find nothing.
        a->SetFree(true);
        b->SetFree(true);
    }
    EXPECT_EQ(firstPicks, (std::set<NPCPath*> { first, second })) << "either may come first";
}

TEST_F(NPCPaths, APathGivenBackIsFoundAtOnce)
{
    NPCPath* only = Add("PraxisHub", "Chair1");
    Collect();
    // A successful search marks the path as held by itself, so the same search right after it
    // comes back empty.
    ASSERT_EQ(manager.FindFreePath("PraxisHub", "Chair1"), only);
    EXPECT_EQ(manager.FindFreePath("PraxisHub", "Chair1"), nullptr);
    only->SetFree(true);
    EXPECT_EQ(manager.FindFreePath("PraxisHub", "Chair1"), only);
}

TEST_F(NPCPaths, AnEndLongerThanTheChairsNameStillMatches)
{
    // The start differs from the search only in case and the end only by what follows the prefix;
    // the path to Chair2 must be passed over.
    NPCPath* longer = Add("praxishub", "Chair1_Corner");
    Add("PraxisHub", "Chair2");
    Collect();
    EXPECT_EQ(manager.FindFreePath("PraxisHub", "Chair1"), longer);
}

TEST_F(NPCPaths, OnlyThePathsOfTheCastNPCPathsAreCollected)
{
    Add("City", "PraxisHub");
    Collect();
    EXPECT_EQ(manager.GetPaths().size(), 1u);
    // A second Init replaces the list instead of adding to it, so without the cast the old path is
    // gone.
    manager.Init();
    EXPECT_TRUE(manager.GetPaths().empty()) << "no cast, no paths";
    // Empty patterns match every name, so null here can only come from the empty list.
    EXPECT_EQ(manager.FindFreePath("", ""), nullptr);
}

TEST(NPCPathSettings, StartAndEndAreReadBeforeTheWayPoints)
{
    NPCPath path;
    ASSERT_TRUE(ReadSettings("[NPCPath] \"ToChair\"\n{\n    \"Start\" \"PraxisHub\"\n    \"End\" \"Chair4\"\n"
                             "    [Path] \"ToChair\"\n    {\n        [General Settings] \"\"\n        {\n"
                             "            [WayPoints] \"\"\n            {\n                \"Num WayPoints\" 3\n"
                             "            }\n        }\n    }\n}\n",
        path));
    EXPECT_STREQ(path.GetStartName().CStr(), "PraxisHub");
    EXPECT_STREQ(path.GetEndName().CStr(), "Chair4");
    // The count comes from the number in the nested settings, although no single point is listed.
    EXPECT_EQ(path.GetPointCount(), 3);
    EXPECT_TRUE(path.IsFree());
}

} // namespace
