/*
 * Checks the records of the player's places: the courtyard with its stalls, the town and the
 * facilities. CourtyardData keeps the dirt itself but depends on the shared GameData for which
 * stalls hold a horse, so its fixture changes that singleton and puts a copy back afterwards. The
 * indexed accessors of the yard and the town run through one table, which holds each of them to
 * its own bounds. Other tests separate what Reset keeps from what Construct clears.
 */
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/CityData.h"
#include "Game/Data/Records/FacilityData.h"

#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Own horses in the given stalls of a stable with horse places.
class CourtyardDataTest : public testing::Test
{
protected:
    // A horse counts once its slot has a unique id and the stable has places; level 2 is set
    // because the starting level gives no horse slots.
    void Stable(std::initializer_list<int> stalls)
    {
        data.SetFacilityLevel(GameData::Stable, 2);
        for (int stall : stalls)
            data.GetHorseData(stall).SetUniqueId(stall);
    }
    void TearDown() override { data = saved; }

    GameData& data = *GameData::Instance();
    // Copied after data is bound, since members are initialised in the order they are declared.
    const GameData saved = data;
    CourtyardData yard;
};

struct PlaceRecords
{
    CourtyardData yard;
    CityData town;
};

// Each indexed accessor of the place records: how many places its table
// has, a write that sets place i and a read that tells whether it is set.
struct IndexedAccessor
{
    const char* name;
    int count;
    // Plain function pointers can hold only lambdas without captures, so the records come in as an
    // argument.
    void (*write)(PlaceRecords& records, int index);
    bool (*read)(const PlaceRecords& records, int index);
};

const IndexedAccessor IndexedAccessors[] = {
    { "SetStallDirt", CourtyardData::StallCount, [](PlaceRecords& r, int i) { r.yard.SetStallDirt(i, 0.5f); },
        [](const PlaceRecords& r, int i) { return r.yard.GetStallDirt(i) > 0.0f; } },
    { "AddStallDirt", CourtyardData::StallCount, [](PlaceRecords& r, int i) { r.yard.AddStallDirt(i, 0.5f); },
        [](const PlaceRecords& r, int i) { return r.yard.GetStallDirt(i) > 0.0f; } },
    { "SetDailyFlag", CourtyardData::DailyFlagCount, [](PlaceRecords& r, int i) { r.yard.SetDailyFlag(i, true); },
        [](const PlaceRecords& r, int i) { return r.yard.GetDailyFlag(i); } },
    { "SetWentTo", CourtyardData::GateCount, [](PlaceRecords& r, int i) { r.yard.SetWentTo(i, true); },
        [](const PlaceRecords& r, int i) { return r.yard.WentTo(i); } },
    { "SetArrivalFlag", CityData::ArrivalFlagCount, [](PlaceRecords& r, int i) { r.town.SetArrivalFlag(i, true); },
        [](const PlaceRecords& r, int i) { return r.town.GetArrivalFlag(i); } },
};

bool AnyPlaceSet(const PlaceRecords& records)
{
    // Reads every table and not just the one under test, so that a write which landed in a
    // neighbour shows up.
    for (const IndexedAccessor& accessor : IndexedAccessors) {
        for (int index = 0; index < accessor.count; ++index) {
            if (accessor.read(records, index))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(PlaceRecords, EveryIndexedAccessorKeepsToItsTable)
{
    for (const IndexedAccessor& accessor : IndexedAccessors) {
        SCOPED_TRACE(accessor.name);
        PlaceRecords records;
        ConsoleCapture console;
        // One below, one above and one far away. For a table of four, the warning for index 4
        // reads "index 4 is outside 0..3".
        for (const int outside : { -1, accessor.count, 1 << 20 }) {
            accessor.write(records, outside);
            EXPECT_FALSE(accessor.read(records, outside));
        }
        EXPECT_FALSE(AnyPlaceSet(records)) << "a write outside a table landed in another";
        EXPECT_TRUE(console.Contains(
            "index " + std::to_string(accessor.count) + " is outside 0.." + std::to_string(accessor.count - 1)));
        // The last valid index must still work; a bound one too low would pass the checks above.
        accessor.write(records, accessor.count - 1);
        EXPECT_TRUE(accessor.read(records, accessor.count - 1));
    }
}

TEST_F(CourtyardDataTest, StallDirtStaysBetweenCleanAndOne)
{
    // 1.7 is cut to 1, and 0.2 - 0.3 would be -0.1 and is raised to 0.
    yard.SetStallDirt(0, 1.7f);
    EXPECT_FLOAT_EQ(yard.GetStallDirt(0), 1.0f);
    yard.SetStallDirt(1, 0.2f);
    yard.AddStallDirt(1, -0.3f);
    EXPECT_FLOAT_EQ(yard.GetStallDirt(1), 0.0f);
}

TEST_F(CourtyardDataTest, DirtyStallsWeighMore)
{
    Stable({ 0, 1 });
    // The stall at 0.9 counts double, in the sum and in the divisor: (2 * 0.9 + 0.5) / 3 is about
    // 0.77. The maximum takes no weights, and would be 1.0 if the empty stall 2 counted.
    yard.SetStallDirt(0, 0.9f);
    yard.SetStallDirt(1, 0.5f);
    yard.SetStallDirt(2, 1.0f); // no horse: does not count
    EXPECT_FLOAT_EQ(yard.GetAverageDirt(), (1.8f + 0.5f) / 3.0f);
    EXPECT_FLOAT_EQ(yard.GetMaxDirt(), 0.9f);
    BehaviourParameter::Instance()->muckOutTime = 100.0f;
    // Two horses: the time grows by half for each, and a dirty stable costs more.
    const float average = (1.8f + 0.5f) / 3.0f;
    EXPECT_FLOAT_EQ(yard.GetMuckOutTime(), average * 100.0f * 2.0f * 1.3f);
    // TearDown brings back GameData only, so this other singleton is set by hand.
    BehaviourParameter::Instance()->muckOutTime = 0.0f;
}

TEST_F(CourtyardDataTest, WithoutHorsesTheStableIsClean)
{
    // With no stall to count, the average is 0 and not a division by zero.
    yard.SetStallDirt(0, 1.0f);
    EXPECT_FLOAT_EQ(yard.GetAverageDirt(), 0.0f);
    // Horses in the slots count only once the stable has horse places.
    data.GetHorseData(0).SetUniqueId(0);
    EXPECT_FLOAT_EQ(yard.GetAverageDirt(), 0.0f);
}

TEST_F(CourtyardDataTest, ResetKeepsDirtHorsePositionAndSaddle)
{
    yard.SetStallDirt(3, 0.5f);
    yard.SetHorsePosition(Vector3(1.0f, 2.0f, 3.0f));
    yard.SetSaddleType(2);
    yard.SetHorseInHand(1);
    yard.SetWentTo(CourtyardData::Beach, true);
    yard.SetNewDayDefaults(true);
    yard.Reset();
    EXPECT_FLOAT_EQ(yard.GetStallDirt(3), 0.5f);
    EXPECT_FLOAT_EQ(yard.GetHorsePosition().y, 2.0f);
    EXPECT_EQ(yard.GetCarriedSaddle(), 2);
    EXPECT_EQ(yard.GetHorseInHand(), -1);
    EXPECT_FALSE(yard.WentTo(CourtyardData::Beach));
    EXPECT_FALSE(yard.HasNewDayDefaults());
    EXPECT_FLOAT_EQ(yard.GetAvatarPosition().x, -2.0025f);
    EXPECT_FLOAT_EQ(yard.GetAvatarAngle(), 3.1415927f);
    // Construct goes further than Reset and clears the dirt and the saddle too.
    yard.Construct();
    EXPECT_FLOAT_EQ(yard.GetStallDirt(3), 0.0f);
    EXPECT_EQ(yard.GetCarriedSaddle(), 0);
}

TEST(CityData, ResetForgetsTheVisitButNotTheReturnSpot)
{
    CityData town;
    EXPECT_FLOAT_EQ(town.GetAvatarPosition().z, -25.86f);
    town.SetArrivalFlag(3, true);
    town.SetReturnPoint(true, Vector3(5.0f, 0.0f, 6.0f), 1.5f);
    town.Reset();
    EXPECT_FALSE(town.GetArrivalFlag(3));
    EXPECT_FALSE(town.HasReturnPoint());
    EXPECT_FLOAT_EQ(town.GetReturnAngle(), 1.5f);
    town.Construct();
    EXPECT_FLOAT_EQ(town.GetReturnAngle(), 0.0f);
}

TEST(FacilityData, ClearEmptiesTheFacility)
{
    FacilityData facility;
    facility.SetLevel(3);
    facility.SetUnderConstruction(true);
    facility.Clear();
    EXPECT_EQ(facility.GetLevel(), 0);
    EXPECT_FALSE(facility.IsUnderConstruction());
    // A new game has a stable of level 1, and that level gives no horse slots yet.
    EXPECT_EQ(GameData().GetFacilityLevel(GameData::Stable), 1);
    EXPECT_EQ(GameData().GetFacilityLevel(GameData::GateBeach), 0);
    EXPECT_EQ(GameData().GetHorseSlotCount(), 0);
}
