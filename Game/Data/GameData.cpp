#include "Game/Data/GameData.h"

#include "Game/Data/Records/TableIndex.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// What a new game's player wears and feeds: three tops, two trousers, two
// pairs of shoes and a riding helmet.
constexpr int StartingClothes[] = { 65, 68, 74, 80, 81, 95, 96, 116 };
constexpr int StartingFoodCount = 3;
constexpr int FirstRandomText = 50100;
constexpr int LastRandomText = 50128;

int ClampMoney(int64_t value)
{
    return int(std::clamp<int64_t>(value, -GameData::MoneyLimit, GameData::MoneyLimit));
}

} // namespace

GameData::GameData()
    : time(DayStartTime)
    , efficiency { 0, 0 }
{
    ResetNewGame();
}

GameData::~GameData()
{
    Clear();
}

void GameData::ResetNewGame()
{
    profileUsed = true;
    playerName.Clear();
    money = StartMoney;
    bonus = 0;
    firstDay = true;
    day = 0;
    time = DayStartTime;
    timeFactor = 1.0f;
    std::fill(std::begin(featureLocked), std::end(featureLocked), true);
    std::fill(std::begin(items), std::end(items), 0);
    for (const int item : StartingClothes)
        items[item] = 1;
    for (int item = FirstStandardFood; item <= LastStandardFood; ++item)
        items[item] = StartingFoodCount;
    std::fill(std::begin(books), std::end(books), false);
    for (int facility = 0; facility < FacilityCount; ++facility) {
        facilities[facility].Clear();
        facilities[facility].SetLevel(IsBuildingFacility(facility) ? 1 : 0);
    }
    bonusToday = 0;
    std::fill(std::begin(bonusPickedUp), std::end(bonusPickedUp), false);
    currentHorse = 0;
    lastHorseId = 0;
    for (HorseData& horse : horses)
        horse.Reset();
    for (HorseCatalogItem& offer : horseOffers)
        offer.Init();
    for (AnimalData& animal : animals)
        animal.Clear();
    std::fill(std::begin(firstPlayedShown), std::end(firstPlayedShown), false);
    std::fill(std::begin(objectiveState), std::end(objectiveState), 0);
    std::fill(std::begin(objectiveNew), std::end(objectiveNew), false);
    objectiveMarker = false;
    SetObjectiveState(int(Objective::First), ObjectiveState::New);
    currentObjective = 0;
    dayStarted = false;
    efficiency[0] = 0;
    incomeToday = expensesToday = 0;
    totalIncome = totalExpenses = 0;
    carrotCount = 0;
    avatar.Clear();
    yard.Construct();
    town.Construct();
    ClearRecentLists();
    loanInstalment = 0;
    lastLoanPayment = -1;
    std::fill(std::begin(statistics), std::end(statistics), 0);
    std::fill(std::begin(ridingTotals), std::end(ridingTotals), 0.0f);
    playTime = 0.0f;
    endOfDayRequested = false;
    endOfDayDone = false;
    horseRemoved = false;
    std::fill(std::begin(cameraSettings), std::end(cameraSettings), 0.5f);
    flowerBedsState = flowerBedsNext = 0;
    facilityCompleted = false;
    yardFlag = false;
}

void GameData::Clear()
{
    playerName.Clear();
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
    playerName = CapName(name);
}

void GameData::SetMoney(int value)
{
    money = ClampMoney(value);
}

void GameData::AddMoney(int amount)
{
    const int old = money;
    money = ClampMoney(int64_t(money) + amount);
    incomeToday += money - old;
    totalIncome += money - old;
    statistics[BestDayIncome] = std::max(statistics[BestDayIncome], incomeToday);
}

void GameData::SpendMoney(int amount)
{
    const int old = money;
    money = ClampMoney(int64_t(money) - amount);
    expensesToday += old - money;
    totalExpenses += old - money;
    statistics[LargestDayExpenses] = std::max(statistics[LargestDayExpenses], expensesToday);
}

bool GameData::IsBonusPickedUp(int index) const
{
    return CheckIndex("IsBonusPickedUp", index, BonusPickUpCount) && bonusPickedUp[index];
}

void GameData::SetBonusPickedUp(int index, bool pickedUp)
{
    if (!CheckIndex("SetBonusPickedUp", index, BonusPickUpCount))
        return;
    if (pickedUp && !bonusPickedUp[index])
        Debug::Print("Bonus PickUp %d picked up!\n", index);
    bonusPickedUp[index] = pickedUp;
}

int GameData::AddCarrot()
{
    UnlockFeature(FeatureCarrotPickedUp);
    return ++carrotCount;
}

void GameData::SetCarrotCount(int count)
{
    UnlockFeature(FeatureCarrotPickedUp);
    carrotCount = count;
}

void GameData::CountBestDayPatients()
{
    statistics[BestDayPatients]
        = std::max(statistics[BestDayPatients], statistics[PatientsTreatedToday] + statistics[InpatientsTreatedToday]);
}

void GameData::CountPatientTreated()
{
    ++statistics[PatientsTreatedToday];
    ++statistics[PatientsTreatedTotal];
    CountBestDayPatients();
}

void GameData::CountInpatientTreated()
{
    ++statistics[InpatientsTreatedToday];
    ++statistics[InpatientsTreatedTotal];
    CountBestDayPatients();
}

void GameData::CountCustomer()
{
    ++statistics[CustomersToday];
    ++statistics[CustomersTotal];
}

int GameData::GetStatistic(int statistic) const
{
    return CheckIndex("GetStatistic", statistic, StatisticCount) ? statistics[statistic] : 0;
}

void GameData::AddStatistic(int statistic, int amount)
{
    if (CheckIndex("AddStatistic", statistic, StatisticCount))
        statistics[statistic] += amount;
}

float GameData::GetRidingTotal(int total) const
{
    return CheckIndex("GetRidingTotal", total, RidingTotalCount) ? ridingTotals[total] : 0.0f;
}

void GameData::AddRidingTotal(int total, float amount)
{
    if (CheckIndex("AddRidingTotal", total, RidingTotalCount))
        ridingTotals[total] += amount;
}

void GameData::ResetDayStatistics()
{
    for (const int counter :
        { PatientsTreatedToday, CustomersToday, InpatientsTreatedToday, InpatientsToday, LoanPaidToday })
        statistics[counter] = 0;
}

void GameData::SetCurrentHorse(int slot)
{
    if (CheckIndex("SetCurrentHorse", slot, HorseSlotCount))
        currentHorse = slot;
}

void GameData::SetActiveWorldState(const String& name, bool set)
{
    activeWorldState = set ? name : String();
}

void GameData::GetRandomText(String& text)
{
    text = TextManager::Instance()->GetText(RandomRange(FirstRandomText, LastRandomText + 1));
}

float GameData::GetCameraSetting(int index) const
{
    return CheckIndex("GetCameraSetting", index, CameraSettingCount) ? cameraSettings[index] : 0.0f;
}

void GameData::SetCameraSetting(int index, float value)
{
    if (CheckIndex("SetCameraSetting", index, CameraSettingCount))
        cameraSettings[index] = value;
}

void GameData::SetTime(int hours, int minutes, int seconds)
{
    time = float(hours * 3600 + minutes * 60 + seconds);
}

void GameData::AddTime(float seconds)
{
    const float step = time + seconds >= DayEndTime ? DayEndTime - time : seconds;
    time += step;
}

int GameData::GetHour() const
{
    return int(time * (1.0f / 3600.0f));
}

int GameData::GetMinute() const
{
    return int(time * (1.0f / 60.0f)) % 60;
}

bool GameData::IsOfficeHours() const
{
    const int hour = GetHour();
    return hour >= 9 && hour < 18;
}

bool GameData::IsWorkday() const
{
    const int weekday = GetWeekday();
    return weekday != 5 && weekday != 6;
}
