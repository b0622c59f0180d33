/*
 * Checks the rules a profile keeps: limits on money and time, tables looked up by index or name,
 * horse and animal slots, objectives, loans, campaigns and name lists. Most tests build a private
 * GameData through NewGame, change it step by step and read the result back, so within one test
 * the order of the calls matters. The species test works on GameData::Instance() instead, and a
 * few tests touch other single instances such as the settings, the overlays and the texts, which
 * outlive a test. Calls with bad indices or names are checked twice, by the neutral answer they
 * give and by the line they log.
 */
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameDataParameter.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A fresh new game; the instance of the whole run is left alone.
std::unique_ptr<GameData> NewGame()
{
    // The caller owns the profile, so it goes away with the test and no test sees another's money,
    // items or slots.
    return std::make_unique<GameData>();
}

} // namespace

TEST(ProfileState, ANewGameStartsWithItsMoneyClockLocksBuildingsObjectiveAndKit)
{
    const auto data = NewGame();
    EXPECT_TRUE(data->IsProfileUsed());
    EXPECT_TRUE(data->IsFirstDay());
    EXPECT_EQ(data->GetMoney(), 600);
    EXPECT_EQ(data->GetDay(), 0);
    // Time is held in seconds since midnight: 8 * 3600 = 28800, which is also why the hour below
    // reads 8.
    EXPECT_FLOAT_EQ(data->GetTime(), 28800.0f);
    EXPECT_EQ(data->GetHour(), 8);
    for (int feature = 0; feature < GameData::FeatureCount; ++feature)
        EXPECT_TRUE(data->IsFeatureLocked(feature)) << feature;
    for (int facility = 0; facility < GameData::FacilityCount; ++facility) {
        // SmallAnimalHouse has index 5, so the buildings 0 to 5 start at level 1 and those after
        // it start unbuilt at level 0.
        EXPECT_EQ(data->GetFacilityLevel(facility), facility <= GameData::SmallAnimalHouse ? 1 : 0) << facility;
        EXPECT_FALSE(data->IsFacilityUnderConstruction(facility));
    }
    EXPECT_EQ(data->GetObjectiveState(0), 1);
    EXPECT_TRUE(data->IsObjectiveNew(0));
    EXPECT_TRUE(data->HasObjectiveMarker());
    EXPECT_EQ(data->GetObjectiveState(1), 0);
    for (int item = 0; item < GameData::ItemCount; ++item) {
        // The starting kit is written out by item number: one of each of these eight, three each
        // of 137 to 142 and none of the rest. Moving an entry in the item table breaks this test
        // even if the kit stays the same.
        const bool clothing = item == 65 || item == 68 || item == 74 || item == 80 || item == 81 || item == 95
            || item == 96 || item == 116;
        const int expected = clothing ? 1 : (item >= 137 && item <= 142 ? 3 : 0);
        EXPECT_EQ(data->GetItemCount(item), expected) << item;
    }
    EXPECT_EQ(data->GetLastLoanPayment(), -1);
    EXPECT_FLOAT_EQ(data->GetCameraSetting(0), 0.5f);
    EXPECT_EQ(data->GetHorseCount(), 0);
    // With no animal stored, the first free place is 0; a full table would answer -1.
    EXPECT_EQ(data->FindFreeAnimal(), 0);
}

// The balance is kept within -999999 to 999999, and the books take the difference between the old
// and the new balance, not the amount asked for. From 998000, adding 5000 stops at 999999 and
// books 1999 as income.
TEST(ProfileState, MoneyStaysWithinItsLimitsAndOnlyTheRealChangeIsBooked)
{
    struct Case
    {
        int balance;
        bool add;
        int amount;
        // The balance expected after the call, then the income and expenses booked by it. The same
        // figures are checked for the day and for the total, as each case starts from a new
        // profile.
        int money, income, expenses;
    } cases[] = {
        { 998000, true, 5000, 999999, 1999, 0 },
        { 500, false, -100, 600, 0, -100 },
        { 999999, true, INT_MAX, 999999, 0, 0 }, // a 32-bit sum would wrap
        { -999000, false, INT_MAX, -999999, 0, 999 },
        { 0, false, INT_MIN + 1, 999999, 0, -999999 },
    };
    for (const Case& c : cases) {
        const auto data = NewGame();
        // Setting the balance books nothing; otherwise the income and expenses below would include
        // the step from the starting 600 to this balance.
        data->SetMoney(c.balance);
        if (c.add)
            data->AddMoney(c.amount);
        else
            data->SpendMoney(c.amount);
        EXPECT_EQ(data->GetMoney(), c.money) << c.balance << " " << c.amount;
        EXPECT_EQ(data->GetIncomeToday(), c.income) << c.balance << " " << c.amount;
        EXPECT_EQ(data->GetTotalIncome(), c.income);
        EXPECT_EQ(data->GetExpensesToday(), c.expenses) << c.balance << " " << c.amount;
        EXPECT_EQ(data->GetTotalExpenses(), c.expenses);
    }
    const auto data = NewGame();
    // SetMoney obeys the same upper limit as AddMoney.
    data->SetMoney(2000000);
    EXPECT_EQ(data->GetMoney(), 999999);
    data->SetMoney(0);
    data->AddMoney(300);
    data->SpendMoney(100);
    data->AddMoney(100);
    // The best day counts gross income, 300 + 100 = 400, without taking off the 100 spent in
    // between. Both records follow the running day at once, with no call to close the day.
    EXPECT_EQ(data->GetStatistic(GameData::BestDayIncome), 400);
    EXPECT_EQ(data->GetStatistic(GameData::LargestDayExpenses), 100);
}

TEST(ProfileState, TheClockStopsAtSevenInTheEveningAndTellsTheHours)
{
    const auto data = NewGame();
    data->SetTime(18, 36, 40);
    // 18 * 3600 + 36 * 60 + 40 = 67000.
    EXPECT_FLOAT_EQ(data->GetTime(), 67000.0f);
    EXPECT_EQ(data->GetMinute(), 36);
    EXPECT_TRUE(data->IsEvening());
    EXPECT_FALSE(data->IsDayOver());
    EXPECT_FALSE(data->IsOfficeHours());
    // 67000 + 3600 would be 70600, so the clock is held at 19 * 3600 = 68400, and that very value
    // already counts as the end of the day.
    data->AddTime(3600.0f);
    EXPECT_FLOAT_EQ(data->GetTime(), 68400.0f);
    EXPECT_TRUE(data->IsDayOver());
    data->AddTime(10.0f);
    EXPECT_FLOAT_EQ(data->GetTime(), 68400.0f);
    // Time can be turned back from the end of the day: 68400 - 7200 = 61200, or 17:00. The step
    // counts from the held value, so the hours cut off above are not remembered.
    data->AddTime(-7200.0f);
    EXPECT_FLOAT_EQ(data->GetTime(), 61200.0f);

    // The time is set once for the table below; SetDay must leave it alone, or the workday column
    // would fail for the first days.
    data->SetTime(9, 0, 0);
    EXPECT_TRUE(data->IsOfficeHours());
    const struct
    {
        int day, weekday, week;
        // Days count from 0 and weeks from 1: day 7 gives weekday 7 % 7 = 0 and week 7 / 7 + 1 =
        // 2. Weekdays 5 and 6 have no office hours even at 9:00.
        bool workday;
    } days[] = { { 0, 0, 1, true }, { 4, 4, 1, true }, { 5, 5, 1, false }, { 6, 6, 1, false }, { 7, 0, 2, true } };
    for (const auto& d : days) {
        data->SetDay(d.day);
        EXPECT_EQ(data->GetWeekday(), d.weekday);
        EXPECT_EQ(data->GetWeek(), d.week);
        EXPECT_EQ(data->IsWorkdayOfficeHours(), d.workday) << d.day;
    }
    EXPECT_EQ(GameData::GetWeekdayTextId(3), 10403);
}

TEST(ProfileState, PatientsCustomersAndTheBestDayAreCounted)
{
    const auto data = NewGame();
    data->CountPatientTreated();
    data->CountPatientTreated();
    data->CountInpatientTreated();
    data->CountCustomer();
    EXPECT_EQ(data->GetStatistic(GameData::PatientsTreatedToday), 2);
    EXPECT_EQ(data->GetStatistic(GameData::InpatientsTreatedTotal), 1);
    EXPECT_EQ(data->GetStatistic(GameData::CustomersTotal), 1);
    // The best day adds both kinds of patients, 2 + 1 = 3; the customer is not part of it.
    EXPECT_EQ(data->GetStatistic(GameData::BestDayPatients), 3);
    // Only the figures of the day go back to zero. The total goes on from 2 to 3, and the best day
    // keeps its 3 because the new day reaches only 1.
    data->ResetDayStatistics();
    data->CountPatientTreated();
    EXPECT_EQ(data->GetStatistic(GameData::PatientsTreatedToday), 1);
    EXPECT_EQ(data->GetStatistic(GameData::PatientsTreatedTotal), 3);
    EXPECT_EQ(data->GetStatistic(GameData::BestDayPatients), 3);

    EXPECT_TRUE(data->IsFeatureLocked(GameData::FeatureCarrotPickedUp));
    // AddCarrot returns the new count, and picking up the first carrot also unlocks the feature.
    EXPECT_EQ(data->AddCarrot(), 1);
    EXPECT_FALSE(data->IsFeatureLocked(GameData::FeatureCarrotPickedUp));
}

TEST(ProfileState, AnIndexOutsideItsTableIsLoggedAndAnsweredWithNothing)
{
    const auto data = NewGame();
    const int unknownItem = GameData::GetItemIndex("NO_SUCH_ITEM");
    // A failed item lookup gives 182, which lies outside the valid 0 to 180. It can therefore be
    // passed straight on to the item calls, which log it and answer 0 or do nothing.
    EXPECT_EQ(unknownItem, 182);
    ConsoleCapture console;
    EXPECT_EQ(data->GetItemCount(unknownItem), 0);
    EXPECT_FALSE(data->HasItem(unknownItem));
    data->SetItemCount(unknownItem, 5);
    data->AddItems(-1, 5);
    // 181 is the first index past the end, the one a wrong upper bound would let through.
    data->RemoveItem(181);
    EXPECT_EQ(data->GetItemCount(unknownItem), 0);
    EXPECT_EQ(data->GetFacilityLevel(9), 0);
    data->SetFacilityLevel(-1, 3);
    EXPECT_FALSE(data->IsFeatureLocked(5));
    EXPECT_FALSE(data->IsBonusPickedUp(100));
    data->SetBonusPickedUp(-1, true);
    EXPECT_EQ(data->GetObjectiveState(27), 0);
    data->SetObjectiveState(27, 1);
    EXPECT_FALSE(data->IsBookFlagSet(16));
    EXPECT_FALSE(data->IsBookFlagSet("HAY"));
    EXPECT_EQ(data->GetStatistic(GameData::StatisticCount), 0);
    EXPECT_STREQ(GameData::GetFeatureName(5), "");
    EXPECT_STREQ(GameData::GetObjectiveName(-1), "");
    data->SetCurrentHorse(12);
    // A refused index leaves the current horse as it was, here the starting 0.
    EXPECT_EQ(data->GetCurrentHorse(), 0);

    // A spare record stands in for a slot that does not exist; writing to
    // it changes no real slot.
    data->GetHorseData(12).SetUniqueId(7);
    EXPECT_TRUE(data->GetHorseData(12).IsEmpty());
    EXPECT_EQ(data->FindHorseSlot(7), -1);
    // A species stored through one bad index must not show up through another, although both are
    // answered without a real slot.
    data->GetAnimalData(26).StoreSpecies(1);
    EXPECT_FALSE(data->GetAnimalData(-1).HasSpecies());
    EXPECT_EQ(data->GetHorseOffer(4).GetTexture(), HorseCatalogItem().GetTexture());
    EXPECT_TRUE(console.Contains("GameData::GetItemCount: index 182 is outside 0..180"));
    EXPECT_TRUE(console.Contains("GameData::GetHorseData: index 12 is outside 0..11"));
    const auto untouched = NewGame();
    // Comparing the whole item table with a new game shows that none of the refused writes above
    // landed in a neighbouring entry.
    for (int item = 0; item < GameData::ItemCount; ++item)
        EXPECT_EQ(data->GetItemCount(item), untouched->GetItemCount(item)) << item;
}

// Items are found whatever the case of the letters, while first-time keys must match exactly, so
// "playball" is not found. Each table has its own answer for a missing name: 182 for items, 5 for
// features, 9 for buildings, 27 for objectives and 34 for first-time keys.
TEST(ProfileKeys, TheTablesAreLookedUpByTheirOwnRules)
{
    const struct
    {
        // One function type holds the lookups of all the tables, so a single loop can run every
        // case.
        std::function<int(const char*)> lookUp;
        const char* name;
        int index;
    } cases[] = {
        { GameData::GetItemIndex, "hay", 34 },
        { GameData::GetItemIndex, "ANITPARASITE_CREAM", 25 },
        { GameData::GetItemIndex, "Fenhaven_DISINFECTANT", 135 },
        { GameData::GetItemIndex, "qualification_exercise_therapy", 180 },
        { GameData::GetItemIndex, "", 182 }, // the clothes' empty keys are no names
        { GameData::GetItemIndex, "ANTIPARASITE_CREAM", 182 },
        { GameData::GetFeatureIndex, "FOREST", 1 },
        { GameData::GetFeatureIndex, "CarrotPickedUp", 4 },
        { GameData::GetFeatureIndex, "sea", 5 },
        { GameData::GetFacilityIndex, "SmallAnimalHouse", 5 },
        { GameData::GetFacilityIndex, "stable", 9 },
        { GameData::GetObjectiveIndex, "last", 26 },
        { GameData::GetObjectiveIndex, "QUALIFICATION_EXCERCISE_THERAPY", 25 },
        { GameData::GetObjectiveIndex, "NONE", 27 },
        { GameData::GetFirstPlayedIndex, "PlayBall", 33 },
        { GameData::GetFirstPlayedIndex, "playball", 34 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookUp(c.name), c.index) << c.name;

    String name;
    GameData::GetItemName(name, 29);
    EXPECT_STREQ(name.CStr(), "ANTIBOTIC");
    GameData::GetItemName(name, 100);
    EXPECT_STREQ(name.CStr(), "");
    EXPECT_STREQ(GameData::GetFeatureName(3), "FirstPlayedPaddock");
    EXPECT_STREQ(GameData::GetObjectiveName(10), "UPGRADE1_PRACTICE");
    // Pairs of a building and its number of levels; an index outside the table has 0 levels.
    const int levelCounts[][2]
        = { { 0, 2 }, { 1, 3 }, { 2, 2 }, { 5, 3 }, { 6, 1 }, { 8, 1 }, { 9, 0 }, { 40, 0 }, { -1, 0 } };
    for (const auto& [facility, count] : levelCounts)
        EXPECT_EQ(GameData::GetFacilityLevelCount(facility), count) << facility;
}

TEST(ProfileKeys, ItemsByNameLeaveTheClothesAloneAndCountBooksAndSaddles)
{
    const auto data = NewGame();
    ConsoleCapture console;
    data->AddItemByName("");
    data->RemoveItemByName("");
    EXPECT_TRUE(console.Contains("GameData::AddItemByName: no item named '', ignored"));
    // Items 65 and 66 keep the counts of a new game, so an empty name did not reach an entry whose
    // key is empty.
    EXPECT_EQ(data->GetItemCount(65), 1);
    EXPECT_EQ(data->GetItemCount(66), 0);
    EXPECT_EQ(data->GetItemCountByName(""), 0);

    data->AddItemByName("oats");
    data->AddItemByName("OATS");
    data->RemoveItemByName("Oats");
    // Both spellings go to one counter: two added and one removed leave 1.
    EXPECT_EQ(data->GetItemCountByName("OATS"), 1);
    EXPECT_TRUE(data->HasItemByName("oats"));
    data->RemoveItemByName("HAY"); // no lower bound
    EXPECT_EQ(data->GetItemCount(34), -1);

    data->SetItemCount(0, 1);
    data->SetItemCount(15, 2);
    // Item 16 lies just past the books, so its 5 must not be counted and the sum stays 1 + 2 = 3.
    // Copies count, not just different titles.
    data->SetItemCount(16, 5);
    EXPECT_EQ(data->CountBooks(), 3);
    data->SetItemCount(158, 1);
    data->SetItemCount(160, 1);
    EXPECT_EQ(data->CountSaddles(), 2);

    EXPECT_FALSE(data->IsQualifiedFor(1));
    EXPECT_FALSE(data->IsQualifiedFor(4));
    // Species 5 needs no qualification item; species 3 opens only once its item is held.
    EXPECT_TRUE(data->IsQualifiedFor(5));
    data->AddItemByName("QUALIFICATION_DOGS");
    EXPECT_TRUE(data->IsQualifiedFor(3));

    data->SetBookFlag("book_breeder2", true);
    // The flag set by name is read back by index, which ties the name to entry 8. The lower-case
    // name works here too.
    EXPECT_TRUE(data->IsBookFlagSet(8));
}

TEST(ProfileKeys, AnUnknownFirstTimeKeyIsIgnoredAndTheModesDecide)
{
    const auto data = NewGame();
    ConsoleCapture console;
    data->SetFirstPlayedShown("NoSuchScreen", true);
    EXPECT_FALSE(data->IsFirstPlayedShown("CourtyardState"));
    EXPECT_FALSE(data->IsFirstPlayedShown("NoSuchScreen"));
    // Mode 0 shows a known message each time, as the Bank line below proves, but an unknown key is
    // refused even then.
    EXPECT_FALSE(data->ShowFirstPlayedMessage("Box", "NoSuchScreen", 0));
    EXPECT_TRUE(console.Contains("unknown first-time message key 'NoSuchScreen'"));

    // Mode 2 shows a message once and marks it as shown. That mark also stops mode 1, while mode 0
    // ignores it.
    EXPECT_TRUE(data->ShowFirstPlayedMessage("Box", "Bank", 2));
    EXPECT_TRUE(data->IsFirstPlayedShown("Bank"));
    EXPECT_FALSE(data->ShowFirstPlayedMessage("Box", "Bank", 2));
    EXPECT_FALSE(data->ShowFirstPlayedMessage("Box", "Bank", 1));
    EXPECT_TRUE(data->ShowFirstPlayedMessage("Box", "Bank", 0));
    // Mode 3 shows nothing and leaves no mark, so the mode 1 call that follows can still show the
    // message for the first time.
    EXPECT_FALSE(data->ShowFirstPlayedMessage("Box", "Study", 3));
    EXPECT_TRUE(data->ShowFirstPlayedMessage("Box", "Study", 1));
    GameSettings::Instance()->SetAlwaysShowFirstTimeMessages(true);
    EXPECT_TRUE(data->ShowFirstPlayedMessage("Box", "Study", 1)) << "the settings ask for every message each time";
    // The settings are one instance for the whole run, so the switch must go back, or later tests
    // would get messages they don't expect. A failed EXPECT above does not skip this line.
    GameSettings::Instance()->SetAlwaysShowFirstTimeMessages(false);
    data->ClearFirstPlayed();
    EXPECT_FALSE(data->IsFirstPlayedShown("Study"));

    // Each message shown asked for its box; they close with the test.
    MainProgram* program = MainProgram::Instance();
    // Several boxes may be open under the same name, so the search is repeated until it finds
    // none. The loop relies on RemoveOverlay taking the box off the list at once.
    while (OverlayState* box = program->FindOverlay(MessageBoxManager::OverlayName))
        program->RemoveOverlay(box);
}

TEST(ProfileKeys, ObjectivesAreMarkedNewUntilDone)
{
    const auto data = NewGame();
    data->SetObjectiveState(0, 4);
    EXPECT_FALSE(data->IsObjectiveNew(0));
    EXPECT_FALSE(data->HasObjectiveMarker());
    data->SetObjectiveState(5, 3);
    data->SetObjectiveState(6, 1);
    data->SetObjectiveState(5, 4);
    // Objective 5 is done, but 6 is still new and keeps the marker up. The marker goes only when
    // no objective is new any more.
    EXPECT_TRUE(data->HasObjectiveMarker());
    data->SetObjectiveState(6, 2); // other states are only stored
    EXPECT_TRUE(data->IsObjectiveNew(6));
    data->SetObjectiveState(6, 4);
    EXPECT_FALSE(data->HasObjectiveMarker());
    data->SetObjectiveNew(7, true);
    data->ClearObjectiveNewFlags();
    EXPECT_FALSE(data->IsObjectiveNew(7));
}

TEST(ProfileKeys, LevelObjectsBelongToTheirBuildings)
{
    const auto data = NewGame();
    data->SetFacilityLevel(GameData::Stable, 2);
    data->SetFacilityLevel(GameData::CatHouse, 3);
    // The building is told from the object's name, and -1 means that the object belongs to none.
    // Level 0 is a real answer, for a building not yet built. Letter case is not treated alike for
    // all names: the lower-case straw sector finds no building, while the lower-case cat house
    // sector does.
    const struct
    {
        const char* name;
        int level;
    } cases[] = { { "praxis_roof", 1 }, { "Sector_Terrace", 1 }, { "Stable", 2 }, { "Sector_Stable_Straw07", 2 },
        { "sector_stable_straw07", -1 }, { "sector_cathousefront", 3 }, { "CatHouse", 3 }, { "GateBeach", 0 },
        { "therapy_wall", 1 }, { "tree", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(data->GetFacilityLevelForObject(c.name), c.level) << c.name;
    // The second argument is a set of bits, one for each level, and 0 means no restriction. At
    // stable level 2 the bit 1 << 2 shows the roof and 1 << 1 hides it. The tree has no building,
    // so its bits don't matter.
    EXPECT_TRUE(data->IsObjectShownAtLevel("stable_roof", 0));
    EXPECT_TRUE(data->IsObjectShownAtLevel("stable_roof", 1 << 2));
    EXPECT_FALSE(data->IsObjectShownAtLevel("stable_roof", 1 << 1));
    EXPECT_TRUE(data->IsObjectShownAtLevel("tree", 1 << 1));
}

// The twelve slots have fixed parts: 0 for the town's horse, 1 to 3 for the player's own horses
// and 4 to 11 for guests. Each part fills and runs out separately, so a full own part is refused
// although guest slots are free.
TEST(ProfileKeys, HorseSlotsNeedTheStableAndKeepSlotZeroForTheTownsHorse)
{
    const auto data = NewGame();
    EXPECT_EQ(data->GetHorseSlotCount(), 0);
    EXPECT_FALSE(data->HasFreeHorseSlot());
    EXPECT_EQ(data->GetBuyableHorseCount(), 0);
    EXPECT_EQ(data->AddOwnHorse(HorseData("Nope", 0)), -1);

    data->SetFacilityLevel(GameData::Stable, 2);
    EXPECT_EQ(data->GetFreeBuyableHorseCount(), 3);
    EXPECT_EQ(data->FindFreeHorseSlot(), 1);
    EXPECT_EQ(data->AddOwnHorse(HorseData("Blaze", 11)), 1);
    const HorseData& blaze = data->GetHorseData(1);
    EXPECT_EQ(blaze.GetUniqueId(), 2) << "the refused horse used up id 1";
    EXPECT_EQ(blaze.GetLocation(), HorseData::InStall);
    EXPECT_EQ(blaze.GetDaysOwned(), 1);
    EXPECT_EQ(blaze.GetDaysWorking(), 1);
    EXPECT_EQ(data->AddOwnHorse(HorseData("Star", 11)), 2);
    EXPECT_EQ(data->AddOwnHorse(HorseData("Moon", 11)), 3);
    EXPECT_EQ(data->AddOwnHorse(HorseData("Four", 11)), -1);
    // Slot 0 is still empty when the fourth own horse is refused; it is not used as a spare place.
    EXPECT_FALSE(data->IsHorseSlotUsed(0));
    EXPECT_EQ(data->GetFreeBuyableHorseCount(), 0);
    EXPECT_EQ(data->FindFirstHorse(), 1);

    data->SetFirstHorse(HorseData("Bought", 12));
    // The town's horse gets id 0 and takes none from the running numbers, so id 2 still leads to
    // Blaze in slot 1.
    EXPECT_EQ(data->GetHorseData(0).GetUniqueId(), 0);
    EXPECT_EQ(data->GetHorseCount(), 4);
    EXPECT_EQ(data->FindHorseSlot(2), 1);
    EXPECT_EQ(data->CountReadyHorses(), 4);

    for (int guest = 4; guest < 12; ++guest)
        EXPECT_EQ(data->AddGuestHorse(HorseData("Guest", 10)), guest);
    EXPECT_FALSE(data->HasFreeGuestHorseSlot());
    EXPECT_EQ(data->AddGuestHorse(HorseData("Late", 10)), -1);
    EXPECT_TRUE(GameData::IsGuestHorseSlot(11));
    EXPECT_FALSE(GameData::IsGuestHorseSlot(3));

    data->RemoveHorse(2);
    EXPECT_TRUE(data->IsHorseRemoved());
    EXPECT_STREQ(data->GetHorseData(2).GetName().CStr(), "Star") << "removing keeps the record";
    data->ClearHorseSlot(3);
    // Unlike removing, clearing a slot wipes the record, including the name.
    EXPECT_STREQ(data->GetHorseData(3).GetName().CStr(), "");
    data->ClearFirstHorseSlot();
    EXPECT_EQ(data->FindFirstHorse(), 1);
}

TEST(ProfileKeys, AnimalRecordsFillTheFirstFreePlaceAndUncagedOnesAreRepaired)
{
    const auto data = NewGame();
    AnimalData patient;
    patient.SetSpecies(5);
    EXPECT_EQ(data->AddAnimal(patient), 0);
    patient.SetCageIndex(2);
    EXPECT_EQ(data->AddAnimal(patient), 1);
    EXPECT_EQ(data->FindFreeAnimal(), 2);
    // The first patient was stored without a cage, so the repair clears place 0. The second has
    // cage 2 and stays.
    data->RepairAnimals();
    EXPECT_FALSE(data->GetAnimalData(0).HasSpecies());
    EXPECT_TRUE(data->GetAnimalData(1).HasSpecies());
    // Place 1 is still taken, so this makes one more attempt than there are free places and surely
    // fills the table.
    for (int i = 0; i < GameData::AnimalCount; ++i)
        data->AddAnimal(patient);
    EXPECT_EQ(data->AddAnimal(patient), -1);
    data->ClearAnimal(4);
    EXPECT_EQ(data->FindFreeAnimal(), 4);
}

TEST(ProfileKeys, FreeNicknamesSkipThoseInUseAndTurnWithTheDay)
{
    const auto data = NewGame();
    AnimalData hamster;
    hamster.SetSpecies(6);
    hamster.SetNicknameId(110703);
    data->AddAnimal(hamster);
    data->SetDay(3);
    // The list runs backwards on odd days and forwards on even ones, so the same names come in
    // another order the next day.
    const std::vector<int> odd = data->GetFreeNicknames(6);
    data->SetDay(4);
    const std::vector<int> even = data->GetFreeNicknames(6);
    // Twenty names, 110700 to 110719, less the one the hamster bears. This must be an ASSERT,
    // since front() and back() on an empty list are undefined.
    ASSERT_EQ(even.size(), 19u);
    EXPECT_EQ(even.front(), 110700);
    EXPECT_EQ(even.back(), 110719);
    EXPECT_EQ(std::vector<int>(odd.rbegin(), odd.rend()), even);
    EXPECT_EQ(std::count(even.begin(), even.end(), 110703), 0);
    EXPECT_EQ(data->GetFreeNicknames(-1).size(), 20u);
    EXPECT_TRUE(data->GetFreeNicknames(9).empty());
}

TEST(ProfileKeys, PatientSpeciesOpenWithQualificationsAndProgress)
{
    // The progress conditions are the objective manager's, which reads the
    // profile in play.
    GameData* data = GameData::Instance();
    // The shared profile may carry changes from elsewhere in the run, so it is put back to a new
    // game first.
    data->ResetNewGame();
    EXPECT_EQ(data->GetAvailablePatientSpecies(), (std::vector<int> { 5, 6 }));
    data->AddItemByName("QUALIFICATION_CATS");
    data->AddItemByName("QUALIFICATION_HORSES");
    data->AddStatistic(GameData::GuineaPigsTreated, 1);
    // The horse qualification alone does not yet bring in -1; that comes in the last step, after
    // the buildings are raised and a rabbit is treated. The whole list is compared, so its
    // ascending order counts as well.
    EXPECT_EQ(data->GetAvailablePatientSpecies(), (std::vector<int> { 1, 5, 6, 7, 8 }));
    data->SetFacilityLevel(GameData::TherapyHouse, 2);
    data->SetFacilityLevel(GameData::Praxis, 2);
    data->AddStatistic(GameData::RabbitsTreated, 1);
    EXPECT_EQ(data->GetAvailablePatientSpecies(), (std::vector<int> { -1, 0, 1, 2, 5, 6, 7, 8 }));
}

TEST(ProfileKeys, RecentListsKeepTheNewestFewNames)
{
    const auto data = NewGame();
    EXPECT_FALSE(data->AddToRecentListA(""));
    // Nine names are more than either list holds. A keeps the last seven, Disease2 to Disease8,
    // and B the last six, from Disease3 on.
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Disease" + std::to_string(i);
        EXPECT_TRUE(data->AddToRecentListA(name.c_str()));
        EXPECT_TRUE(data->AddToRecentListB(name.c_str()));
    }
    EXPECT_TRUE(data->IsInRecentListA("disease2"));
    EXPECT_FALSE(data->IsInRecentListA("Disease1"));
    EXPECT_FALSE(data->IsInRecentListB("Disease2"));
    EXPECT_TRUE(data->IsInRecentListB("Disease3"));
    // An empty name is neither stored nor ever found, so unused entries can't pass for a match.
    EXPECT_FALSE(data->IsInRecentListA(""));
    data->ClearRecentListA();
    EXPECT_FALSE(data->IsInRecentListA("Disease8"));
    EXPECT_TRUE(data->IsInRecentListB("Disease8"));
}

TEST(ProfileKeys, TheLoanIsPaidOnlyWhenTheMoneySuffices)
{
    const auto data = NewGame();
    data->SetLoanInstalment(200);
    data->PayLoanInstalment();
    // With no loan item held nothing is due, and the last payment stays at -1. That differs from 0
    // below, which means an instalment was due but the money did not suffice.
    EXPECT_EQ(data->GetLastLoanPayment(), -1);

    data->SetItemCount(GameData::FirstLoanItem + 2, 3);
    data->SetMoney(150);
    data->PayLoanInstalment();
    EXPECT_EQ(data->GetLastLoanPayment(), 0);
    EXPECT_EQ(data->GetItemCount(GameData::FirstLoanItem + 2), 3);
    EXPECT_EQ(data->GetStatistic(GameData::LoanPaidToday), 0);

    data->SetMoney(1000);
    data->PayLoanInstalment();
    EXPECT_EQ(data->GetLastLoanPayment(), 200);
    EXPECT_EQ(data->GetMoney(), 800);
    EXPECT_EQ(data->GetExpensesToday(), 200);
    // The item count is the number of instalments left, and a paid one takes off exactly one. The
    // payment is also booked as an ordinary expense of the day.
    EXPECT_EQ(data->GetItemCount(GameData::FirstLoanItem + 2), 2);
    EXPECT_EQ(data->GetStatistic(GameData::LoanPaidToday), 200);
    EXPECT_EQ(data->GetStatistic(GameData::LoanPaidTotal), 200);
}

TEST(ProfileKeys, CampaignsRaiseTheCustomersAndRunOut)
{
    const auto data = NewGame();
    EXPECT_FLOAT_EQ(data->GetCampaignFactor(), 1.0f);
    data->SetItemCount(165, 1);
    data->SetItemCount(167, 2);
    const GameDataParameter* tuning = GameDataParameter::Instance();
    // Campaigns running together multiply. The influence index is the item number less 165, so
    // items 165 and 167 use influences 0 and 2.
    EXPECT_FLOAT_EQ(data->GetCampaignFactor(), tuning->GetInfluence(0) * tuning->GetInfluence(2));
    data->CountDownCampaigns();
    EXPECT_FLOAT_EQ(data->GetCampaignFactor(), tuning->GetInfluence(2));
    data->CountDownCampaigns();
    // Item 167 goes from 2 to 1 to 0 over three countdowns; the last one finds it at 0 and must
    // not take it below, as removing an item by name would.
    data->CountDownCampaigns();
    EXPECT_EQ(data->GetItemCount(167), 0);
}

TEST(ProfileState, NamesAreCutToWhatTheProfileHasRoomFor)
{
    const auto data = NewGame();
    const std::string longName(40, 'n');
    data->SetPlayerName(longName.c_str());
    EXPECT_EQ(data->GetPlayerName().Length(), 32u);
    data->SetPlayerName("Anna");
    EXPECT_STREQ(data->GetPlayerName().CStr(), "Anna");
    HorseData horse(longName.c_str(), 10);
    // The constructor and SetName each have to cut the name, so both ways in are checked.
    EXPECT_EQ(horse.GetName().Length(), 32u);
    horse.SetName(longName.c_str());
    EXPECT_EQ(horse.GetName().Length(), 32u);
}

TEST(ProfileState, TheRecordsRefuseIndicesOutsideTheirTablesToo)
{
    ConsoleCapture console;
    AnimalProperties properties(false);
    properties.SetValue(AnimalProperties::Count, 0.5f);
    properties.AddValue(-1, 0.5f);
    properties.SetRate(AnimalProperties::RateCount, 2.0f);
    properties.CountCareAction(AnimalProperties::CareKindCount);
    EXPECT_EQ(properties.GetValue(AnimalProperties::Count), 0.0f);
    EXPECT_EQ(properties.GetMinimum(-1), 0.0f);
    EXPECT_EQ(properties.GetRate(-1), 0.0f);
    EXPECT_EQ(properties.GetCareCount(2), 0);
    EXPECT_STREQ(AnimalProperties::GetPropertyName(8).CStr(), "");

    // A variant number beyond the textures of the species falls back to the first one, so a file
    // name still comes out.
    EXPECT_STREQ(AnimalData::GetTextureFileName(5, 0x7FFFFFFF).CStr(), "<CP>/models_textures/Animal_GuineaPig_A.tga");

    HorseData horse;
    horse.SetStar(HorseData::StarCount, true);
    EXPECT_FALSE(horse.GetStar(HorseData::StarCount));
    EXPECT_EQ(horse.CountStars(), 0);

    AnimalPropertiesManager* tuning = AnimalPropertiesManager::Instance();
    tuning->SetParameter(AnimalPropertiesManager::ParameterCount, 5.0f);
    // The tuning is a single instance for the whole run. The refused write is answered with 0 here
    // and leaves no value for another test to trip over.
    EXPECT_EQ(tuning->GetParameter(AnimalPropertiesManager::ParameterCount), 0.0f);
    EXPECT_STREQ(AnimalPropertiesManager::GetParameterName(-1), "");
    EXPECT_TRUE(console.Contains("AnimalProperties::SetValue: index 8 is outside 0..7, ignored"));
    EXPECT_TRUE(console.Contains("HorseData::SetStar: index 3 is outside 0..2, ignored"));
}

namespace {

// Gives the tests a small text table of their own. Three horse names have known texts, and each
// text from 50099 to 50129 is its own number, so a drawn text reveals its id.
class ProfileTexts : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
        std::string table = "111000;Blaze\r111001;Comet\r111019;Star\r";
        // The table goes one entry beyond the expected range at either end, so a draw that reached
        // too far would give 50099 or 50129 and be noticed.
        for (int id = 50099; id <= 50129; ++id)
            table += std::to_string(id) + ";" + std::to_string(id) + "\r";
        folder.Write("names.csv", table);
        // If the table can't be loaded, the fatal failure in SetUp keeps the test body from
        // running without its texts.
        ASSERT_TRUE(TextManager::Instance()->LoadFile("<CP>\\names.csv"));
    }
    void TearDown() override
    {
        // The text manager outlives the test, so its names are cleared before the base class takes
        // down the folder.
        TextManager::Instance()->Clear();
        FileSystemFixture::TearDown();
    }
};

} // namespace

TEST_F(ProfileTexts, AHorsesNameTakesItsNameTextOffTheFreeList)
{
    const auto data = NewGame();
    data->SetFacilityLevel(GameData::Stable, 2);
    data->AddOwnHorse(HorseData("Comet", 10));
    data->AddGuestHorse(HorseData("Star", 10));
    data->AddGuestHorse(HorseData("blaze", 10)); // names match exactly
    // An even day lists the names in ascending order, which the check on front() needs.
    data->SetDay(2);
    const std::vector<int> free = data->GetFreeNicknames(-1);
    // Twenty names less Comet and Star leave 18, and the names of guests count like those of own
    // horses. Ids without a text in the small table are still listed as free.
    EXPECT_EQ(free.size(), 18u);
    EXPECT_EQ(free.front(), 111000);
    EXPECT_EQ(std::count(free.begin(), free.end(), 111001), 0);
    EXPECT_EQ(std::count(free.begin(), free.end(), 111019), 0);
}

TEST_F(ProfileTexts, ARandomTextComesFromItsRange)
{
    // A fixed seed makes the draws the same on each run, so the test can't fail by chance now and
    // then.
    SetSeed(4);
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        String text;
        GameData::GetRandomText(text);
        drawn.insert(text.ToInt());
    }
    // 400 draws over 29 ids leave a gap only about once in 40000 seeds. All 29 being present, with
    // 50100 lowest and 50128 highest, shows that both ends belong to the range.
    EXPECT_EQ(drawn.size(), 29u);
    EXPECT_EQ(*drawn.begin(), 50100);
    EXPECT_EQ(*drawn.rbegin(), 50128);
}
