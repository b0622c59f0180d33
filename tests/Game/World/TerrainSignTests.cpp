// Facility signs: what they offer at each level, when they hide, and how
// the profile asks them whether a facility can be upgraded.
#include "Game/Data/GameData.h"
#include "Game/World/TerrainSign.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The signs' level "Signs" on the run's profile, whose facilities are put
// back afterwards.
class TerrainSignTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // The tests write facility levels and building flags straight into the shared profile, so
        // the values of all facilities are noted here, by index, for TearDown to put back.
        for (int i = 0; i < GameData::FacilityCount; ++i)
            kept[size_t(i)] = { profile->GetFacilityLevel(i), profile->IsFacilityUnderConstruction(i) };
        SaveBoxAndVolume();
    }

    void TearDown() override
    {
        for (int i = 0; i < GameData::FacilityCount; ++i) {
            profile->SetFacilityLevel(i, kept[size_t(i)].first);
            profile->SetFacilityUnderConstruction(i, kept[size_t(i)].second);
        }
        TerrainTest::TearDown();
    }

    // Signs named "Stable" and "Notice" (of no facility) in the cast
    // "Signs": the stable's offers level by level, the notice offers
    // nothing at all.
    void LoadSigns()
    {
        Kit::LevelText level;
        // The cast to a reference throws if the kit made an object of another class, so a wrong
        // class name ends the test here.
        auto& stable = dynamic_cast<TerrainSign&>(level.Add("TerrainSign", "Stable", "Box", Vector3()));
        // The index is the level the facility has now, and the entry is what the sign offers at
        // that level: at level 3 an upgrade for 450 taking 30.5, at level 2 nothing.
        stable.SetUpgrade(0, FacilitySign::Buy, 100, 10.0f);
        stable.SetUpgrade(1, FacilitySign::Build, 200, 20.0f);
        stable.SetUpgrade(2, FacilitySign::NoUpgrade, 0, 0.0f);
        stable.SetUpgrade(3, FacilitySign::Upgrade, 450, 30.5f);
        for (int i = 4; i < FacilitySign::LevelCount; ++i)
            stable.SetUpgrade(i, FacilitySign::NoUpgrade, 0, 0.0f);
        auto& notice = dynamic_cast<TerrainSign&>(level.Add("TerrainSign", "Notice", "Box", Vector3(4.0f, 0.0f, 0.0f)));
        for (int i = 0; i < FacilitySign::LevelCount; ++i)
            notice.SetUpgrade(i, FacilitySign::NoUpgrade, 0, 0.0f);
        // The cast gets the name that FacilitySign declares. The last test shows the profile
        // answering from these signs only after this load.
        LoadLevel(level, FacilitySign::CastName);
    }

    GameData* profile = GameData::Instance();
    std::array<std::pair<int, bool>, GameData::FacilityCount> kept;
};

TEST_F(TerrainSignTest, TheOffersAreReadLevelByLevelAndNoneBeyondTheSixth)
{
    LoadSigns();
    const TerrainSign* stable = Find<TerrainSign>("Stable");
    ASSERT_NE(stable, nullptr);
    EXPECT_EQ(stable->GetFacility(), GameData::Stable);
    // FacilityCount is one past the last facility and means none here, so it must not be used as
    // an index. LoadSigns gives the two signs no facility except through their names.
    EXPECT_EQ(Find<TerrainSign>("Notice")->GetFacility(), GameData::FacilityCount);
    EXPECT_EQ(stable->GetUpgradeType(3), FacilitySign::Upgrade);
    EXPECT_EQ(stable->GetUpgradePrice(3), 450);
    EXPECT_FLOAT_EQ(stable->GetUpgradeDuration(3), 30.5f);
    EXPECT_EQ(stable->GetUpgradeType(1), FacilitySign::Build);
    // -1 and 6 lie just outside the six levels 0 to 5 on either side. Such a level gives no offer,
    // price 0 and duration 0 and does not reach into the table.
    for (const int level : { -1, 6, 1000 }) {
        EXPECT_EQ(stable->GetUpgradeType(level), FacilitySign::NoUpgrade) << level;
        EXPECT_EQ(stable->GetUpgradePrice(level), 0) << level;
        EXPECT_EQ(stable->GetUpgradeDuration(level), 0.0f) << level;
    }
}

TEST_F(TerrainSignTest, ASignHidesWhenItsFacilityOffersNothingAtItsLevel)
{
    const struct
    {
        int level;
        bool underConstruction;
        bool shown;
    } cases[] = {
        { 1, false, true },
        { 2, false, false }, // its third offer is NONE
        { 3, false, true },
        { 3, true, false }, // building already
        { 6, false, false }, // a damaged profile: no offer of that level
        { -2, false, false },
        { 1 << 30, false, false },
    };
    LoadSigns();
    TerrainSign* stable = Find<TerrainSign>("Stable");
    TerrainSign* notice = Find<TerrainSign>("Notice");
    ASSERT_NE(stable, nullptr);
    ASSERT_NE(notice, nullptr);
    // Nothing is queued in it, so reading from it brings no new offers. The stable still keeps
    // those of the loaded level, as the cases at levels 1 and 3 show.
    QueuedSerializer again;
    for (const auto& c : cases) {
        profile->SetFacilityLevel(GameData::Stable, c.level);
        profile->SetFacilityUnderConstruction(GameData::Stable, c.underConstruction);
        // A hidden sign stays hidden until it is read again, so each case starts with a reading.
        // Without it the case at level 3 would find the sign still hidden by the case at level 2.
        Quiet([&] { stable->Serialize(again, "Stable"); });
        EXPECT_TRUE(stable->IsVisible()) << "reading shows it until its next update";
        // The profile is looked at in the update, not while reading, so only the check after this
        // call depends on the case's level and building flag.
        stable->Update(0.1f);
        notice->Update(0.1f);
        EXPECT_EQ(stable->IsVisible(), c.shown) << c.level << " " << c.underConstruction;
        EXPECT_TRUE(notice->IsVisible()) << "a sign of no facility never hides";
    }

    // Hidden, it shows again only when read again.
    profile->SetFacilityLevel(GameData::Stable, 3);
    profile->SetFacilityUnderConstruction(GameData::Stable, false);
    // The last case left the sign hidden. Level 3 has an offer again, yet this update alone does
    // not bring the sign back.
    stable->Update(0.1f);
    EXPECT_FALSE(stable->IsVisible());
    Quiet([&] { stable->Serialize(again, "Stable"); });
    stable->Update(0.1f);
    EXPECT_TRUE(stable->IsVisible());
}

TEST_F(TerrainSignTest, TheProfileAsksTheFacilitysSignWhetherItCanBeUpgraded)
{
    // Set before the signs are loaded, so that the answers before and after LoadSigns differ
    // through the signs alone.
    profile->SetFacilityLevel(GameData::Stable, 3);
    EXPECT_FALSE(profile->CanUpgradeFacility(GameData::Stable)) << "no signs yet";
    EXPECT_EQ(profile->GetFacilityUpgradeType(GameData::Stable), FacilitySign::NoUpgrade);
    LoadSigns();
    EXPECT_TRUE(profile->CanUpgradeFacility(GameData::Stable));
    EXPECT_EQ(profile->GetFacilityUpgradeType(GameData::Stable), FacilitySign::Upgrade);
    // The offer at level 3 is still there, but building in progress is enough to refuse the
    // upgrade.
    profile->SetFacilityUnderConstruction(GameData::Stable, true);
    EXPECT_FALSE(profile->CanUpgradeFacility(GameData::Stable));
    profile->SetFacilityUnderConstruction(GameData::Stable, false);
    profile->SetFacilityLevel(GameData::Stable, 2);
    EXPECT_FALSE(profile->CanUpgradeFacility(GameData::Stable)) << "its offer at level 2 is NONE";
    profile->SetFacilityLevel(GameData::Stable, 9);
    EXPECT_FALSE(profile->CanUpgradeFacility(GameData::Stable)) << "a damaged level has no offer";
    EXPECT_FALSE(profile->CanUpgradeFacility(GameData::Praxis)) << "the practice has no sign here";
}

} // namespace
