/*
 * Keeps the basic state of the running game: its start and teardown, money with its bookkeeping,
 * counters, a few settings and the clock. Nearly everything lives in the one profile value, which
 * a new game replaces whole before the separate records are reset. Money passes through a common
 * clamp on its way into the day's sums and best-day statistics, and table accessors check their
 * index before touching an array. Best-day figures are raised as the counts change, so zeroing the
 * day's counters later does not lose them.
 */
#include "Game/Data/GameData.h"

#include "Game/Data/Records/TableIndex.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdint>

namespace {

// What a new game's player wears and feeds: three tops, two trousers, two
// pairs of shoes and a riding helmet.
constexpr int StartingClothes[] = { 65, 68, 74, 80, 81, 95, 96, 116 };
constexpr int StartingFoodCount = 3;
constexpr int FirstRandomText = 50100;
constexpr int LastRandomText = 50128;

// Takes 64 bits so that callers can add or subtract any int without overflow before the limit
// applies; the result lies within -999999..999999 and fits an int again.
int ClampMoney(int64_t value)
{
    return int(std::clamp<int64_t>(value, -GameData::MoneyLimit, GameData::MoneyLimit));
}

} // namespace

GameData::GameData()
{
    // The member defaults alone are not a new game: the facility levels and the first objective
    // are set only by this call.
    ResetNewGame();
}

GameData::~GameData()
{
    Clear();
}

// Runs as the default value of the profile's items, before any instance state can be relied on,
// hence static. The clothes index the array unchecked, so each number must stay below ItemCount.
std::array<int, GameData::ItemCount> GameData::NewGameItems()
{
    std::array<int, ItemCount> items {};
    for (const int item : StartingClothes)
        items[item] = 1;
    for (int item = FirstStandardFood; item <= LastStandardFood; ++item)
        items[item] = StartingFoodCount;
    return items;
}

// The records reset in the same order as ever: some draw from the game's
// random numbers, and a new game draws the same ones.
void GameData::ResetNewGame()
{
    profile = Profile {};
    efficiency[0] = 0;
    for (int facility = 0; facility < FacilityCount; ++facility) {
        facilities[facility].Clear();
        // The six buildings, 0 to 5, start at level 1 and the three gates at level 0.
        facilities[facility].SetLevel(IsBuildingFacility(facility) ? 1 : 0);
    }
    for (HorseData& horse : horses)
        horse.Reset();
    for (HorseCatalogItem& offer : horseOffers)
        offer.Init();
    for (AnimalData& animal : animals)
        animal.Clear();
    avatar.Clear();
    yard.Construct();
    town.Construct();
    // Must follow the fresh profile above, which puts every objective state back to 0.
    SetObjectiveState(int(Objective::First), ObjectiveState::New);
}

// Empties the name, the horse slots and the animal records only; money, clock and counters keep
// their values, so this does not start a new game.
void GameData::Clear()
{
    profile.playerName.Clear();
    for (int slot = 0; slot < HorseSlotCount; ++slot)
        ClearHorseSlot(slot);
    for (AnimalData& animal : animals)
        animal.Reset();
}

bool GameData::CheckIndex(const char* operation, int index, int count)
{
    return CheckTableIndex("GameData", operation, index, count);
}

String GameData::CapName(const String& name)
{
    if (name.Length() <= uint32_t(MaxNameLength))
        return name;
    Debug::Warning("GameData: name '%s' cut to %d characters\n", name.CStr(), MaxNameLength);
    return name.Left(MaxNameLength);
}

void GameData::SetPlayerName(const String& name)
{
    profile.playerName = CapName(name);
}

void GameData::SetMoney(int value)
{
    profile.money = ClampMoney(value);
}

// Books the change that really took place, not the amount asked for: with 999990 in hand, adding
// 50 gives 999999 and counts 9 as income.
void GameData::AddMoney(int amount)
{
    const int old = profile.money;
    profile.money = ClampMoney(int64_t(profile.money) + amount);
    profile.incomeToday += profile.money - old;
    profile.totalIncome += profile.money - old;
    profile.statistics[BestDayIncome] = std::max(profile.statistics[BestDayIncome], profile.incomeToday);
}

// The balance may fall below zero, down to -999999; as with income, only the part that was really
// taken is booked.
void GameData::SpendMoney(int amount)
{
    const int old = profile.money;
    profile.money = ClampMoney(int64_t(profile.money) - amount);
    profile.expensesToday += old - profile.money;
    profile.totalExpenses += old - profile.money;
    profile.statistics[LargestDayExpenses] = std::max(profile.statistics[LargestDayExpenses], profile.expensesToday);
}

bool GameData::IsBonusPickedUp(int index) const
{
    // The check comes first, so a bad index ends the expression before the array is read.
    return CheckIndex("IsBonusPickedUp", index, BonusPickUpCount) && profile.bonusPickedUp[index];
}

void GameData::SetBonusPickedUp(int index, bool pickedUp)
{
    if (!CheckIndex("SetBonusPickedUp", index, BonusPickUpCount))
        return;
    if (pickedUp && !profile.bonusPickedUp[index])
        Debug::Print("Bonus PickUp %d picked up!\n", index);
    profile.bonusPickedUp[index] = pickedUp;
}

int GameData::AddCarrot()
{
    UnlockFeature(FeatureCarrotPickedUp);
    return ++profile.carrotCount;
}

void GameData::SetCarrotCount(int count)
{
    UnlockFeature(FeatureCarrotPickedUp);
    profile.carrotCount = count;
}

// Call it after raising one of today's counters: 4 patients and 2 inpatients make 6, which
// replaces a best of 5 but not one of 8.
void GameData::CountBestDayPatients()
{
    profile.statistics[BestDayPatients] = std::max(profile.statistics[BestDayPatients],
        profile.statistics[PatientsTreatedToday] + profile.statistics[InpatientsTreatedToday]);
}

void GameData::CountPatientTreated()
{
    ++profile.statistics[PatientsTreatedToday];
    ++profile.statistics[PatientsTreatedTotal];
    CountBestDayPatients();
}

void GameData::CountInpatientTreated()
{
    ++profile.statistics[InpatientsTreatedToday];
    ++profile.statistics[InpatientsTreatedTotal];
    CountBestDayPatients();
}

void GameData::CountCustomer()
{
    ++profile.statistics[CustomersToday];
    ++profile.statistics[CustomersTotal];
}

int GameData::GetStatistic(int statistic) const
{
    return CheckIndex("GetStatistic", statistic, StatisticCount) ? profile.statistics[statistic] : 0;
}

void GameData::AddStatistic(int statistic, int amount)
{
    if (CheckIndex("AddStatistic", statistic, StatisticCount))
        profile.statistics[statistic] += amount;
}

float GameData::GetRidingTotal(int total) const
{
    return CheckIndex("GetRidingTotal", total, RidingTotalCount) ? profile.ridingTotals[total] : 0.0f;
}

void GameData::AddRidingTotal(int total, float amount)
{
    if (CheckIndex("AddRidingTotal", total, RidingTotalCount))
        profile.ridingTotals[total] += amount;
}

// Totals and best-day values stay, and the day's income and expenses, kept outside this table, are
// not touched here.
void GameData::ResetDayStatistics()
{
    for (const int counter :
        { PatientsTreatedToday, CustomersToday, InpatientsTreatedToday, InpatientsToday, LoanPaidToday })
        profile.statistics[counter] = 0;
}

void GameData::SetCurrentHorse(int slot)
{
    if (CheckIndex("SetCurrentHorse", slot, HorseSlotCount))
        profile.currentHorse = slot;
}

void GameData::SetActiveWorldState(const String& name, bool set)
{
    // When set is false the name is ignored and whichever state was active is dropped.
    activeWorldState = set ? name : String();
}

void GameData::GetRandomText(String& text)
{
    text = TextManager::Instance()->GetText(RandomRange(FirstRandomText, LastRandomText + 1));
}

float GameData::GetCameraSetting(int index) const
{
    return CheckIndex("GetCameraSetting", index, CameraSettingCount) ? profile.cameraSettings[index] : 0.0f;
}

void GameData::SetCameraSetting(int index, float value)
{
    if (CheckIndex("SetCameraSetting", index, CameraSettingCount))
        profile.cameraSettings[index] = value;
}

void GameData::SetTime(int hours, int minutes, int seconds)
{
    profile.time = float(hours * 3600 + minutes * 60 + seconds);
}

void GameData::AddTime(float seconds)
{
    // Shortens the last step so the clock stops exactly at 19:00: at 68399.5 a step of 2 adds only
    // 0.5. A time already past the end is pulled back to it.
    const float step = profile.time + seconds >= DayEndTime ? DayEndTime - profile.time : seconds;
    profile.time += step;
}

int GameData::GetHour() const
{
    return int(profile.time * (1.0f / 3600.0f));
}

int GameData::GetMinute() const
{
    // Whole minutes since midnight, less the full hours: 34200 seconds are 570 minutes, which
    // leaves 30, so 9:30.
    return int(profile.time * (1.0f / 60.0f)) % 60;
}

bool GameData::IsOfficeHours() const
{
    const int hour = GetHour();
    // From 9:00 up to 17:59; hour 18 is already closed.
    return hour >= 9 && hour < 18;
}

bool GameData::IsWorkday() const
{
    const int weekday = GetWeekday();
    // Day 0 is weekday 0, so days 5 and 6 are free and day 7 is a workday again.
    return weekday != 5 && weekday != 6;
}
