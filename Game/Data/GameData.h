// GameData: the whole state of the one profile being played: name, day and
// clock, money and its bookkeeping, statistics, inventory, books,
// facilities, feature locks, first-time messages, objectives, bonus
// pick-ups, twelve horse slots (0..3 the practice's own, 4..11 customers'),
// four catalogue records, 26 animal records, the avatar, the yard and town
// records, the loan and the flower beds. A fresh instance is a new game.
//
// The key tables (items, locks, first-time messages, objectives,
// facilities) are fixed; the items are numbered by the item table
// everywhere in the game. Every accessor checks its index: one outside its
// table is logged and answered with 0, false or a spare record that belongs
// to no slot, so a bad index never reaches past a table. Names longer than
// MaxNameLength bytes are cut, so that every profile fits its file.
//
// The day flow runs here too: the clock advances each frame, the day ends
// at 19:00 with the "EndOfDayState" overlay, "SaveState" saves the profile,
// and StartDay begins the next day in the practice yard. SerializeSave
// writes or reads the whole profile block by block through the save archive
// and repairs what it loaded (see RepairLoaded).
//
// One instance for the whole run (Instance); every game subsystem reads and
// changes it directly, on the main thread only. The class is large, so its
// definitions are split by idea: GameData.cpp (life, money, counters,
// clock), GameDataKeys.cpp (key tables and their accessors),
// GameDataSlots.cpp (horse slots, animal records, recent names),
// GameDataDayFlow.cpp and GameDataSave.cpp.
#pragma once

#include "Game/Data/AnimalData.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/HorseCatalogItem.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/ObjectiveTable.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/CityData.h"
#include "Game/Data/Records/FacilityData.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <array>
#include <vector>

class SaveGameArchive;
class StateParameters;

class GameData : public Singleton<GameData>
{
public:
    static constexpr int HorseSlotCount = 12;
    static constexpr int OwnHorseSlotCount = 4;
    static constexpr int HorseOfferCount = 4;
    static constexpr int AnimalCount = 26;
    static constexpr int ItemCount = 181;
    // What GetItemIndex answers for a name the table does not hold.
    static constexpr int UnknownItem = 182;
    static constexpr int BookCount = 16;
    static constexpr int FeatureCount = 5;
    static constexpr int FirstPlayedCount = 34;
    static constexpr int ObjectiveCount = ObjectiveTable::Count;
    static constexpr int BonusPickUpCount = 100;
    static constexpr int EfficiencyCount = 2;
    static constexpr int CameraSettingCount = 2;
    static constexpr int RecentListALength = 7;
    static constexpr int RecentListBLength = 6;
    // The longest player or horse name kept: five such names fit the bytes
    // the fixed blocks of a profile with four horses leave free.
    static constexpr int MaxNameLength = 32;
    static constexpr int StartMoney = 600;
    static constexpr int MoneyLimit = 999999;
    static constexpr float DayStartTime = 28800.0f;
    static constexpr float DayEndTime = 68400.0f;
    static constexpr float MaxFixedTime = 36000.0f;
    static constexpr int FlowerBedBonus = 50;

    enum Facility
    {
        Praxis = 0,
        Stable = 1,
        TherapyHouse = 2,
        DogHouse = 3,
        CatHouse = 4,
        SmallAnimalHouse = 5,
        GateFields = 6,
        GateWoods = 7,
        GateBeach = 8,
        FacilityCount = 9,
    };
    enum Feature
    {
        FeatureFields = 0,
        FeatureForest = 1,
        FeatureBeach = 2,
        FeatureFirstPlayedPaddock = 3,
        FeatureCarrotPickedUp = 4,
    };
    // The integer statistics, in the order of the profile's block.
    enum Statistic
    {
        PatientsTreatedToday = 0,
        CustomersToday,
        InpatientsTreatedToday,
        InpatientsToday,
        InpatientDaysTotal,
        PatientsTreatedTotal,
        CustomersTotal,
        GuineaPigsTreated,
        RabbitsTreated,
        HamstersTreated,
        BudgiesTreated,
        CockatoosTreated,
        CatsTreated,
        DogsTreated,
        HorsesTreated,
        InpatientsTreatedTotal,
        Examinations,
        ShopSpendingA,
        ShopSpendingB,
        LoanPaidToday,
        LoanPaidTotal,
        ShopSpendingC,
        ClothesSpending,
        BestDayIncome,
        LargestDayExpenses,
        BestDayPatients,
        StatisticCount,
        // The block of the profile that is saved as one run of integers.
        SavedCounterRun = ShopSpendingB + 1,
    };
    enum RidingTotal
    {
        RidingTotalA = 0,
        RidingTotalB = 1,
        RidingTotalCount = 2,
    };
    // Items the rules of the profile name.
    enum Item
    {
        FirstClothingItem = 65,
        FirstStandardFood = 137,
        LastStandardFood = 142,
        StandardSaddleItem = 158,
        SportsSaddleItem = 160,
        FirstCampaignItem = 165,
        LastCampaignItem = 167,
        FirstLoanItem = 168,
        LastLoanItem = 172,
        QualificationCats = 177,
        QualificationDogs = 178,
        QualificationHorses = 179,
        QualificationExerciseTherapy = 180,
    };

    GameData();
    ~GameData() override;
    GameData(const GameData&) = default;
    GameData& operator=(const GameData&) = default;

    // Life.
    void ResetNewGame();
    void Clear();

    // Name, money and counters.
    // The name, cut to MaxNameLength bytes (with a warning) when longer.
    static String CapName(const String& name);
    const String& GetPlayerName() const { return profile.playerName; }
    void SetPlayerName(const String& name);
    bool IsProfileUsed() const { return profile.profileUsed; }
    void SetProfileUsed(bool used) { profile.profileUsed = used; }
    bool IsFirstDay() const { return profile.firstDay; }
    int GetMoney() const { return profile.money; }
    void SetMoney(int value);
    void AddMoney(int amount);
    void SpendMoney(int amount);
    int GetIncomeToday() const { return profile.incomeToday; }
    // The day's report reads these counters of the statistics.
    int GetPatientsTreatedToday() const { return GetStatistic(PatientsTreatedToday); }
    int GetInpatientsTreatedToday() const { return GetStatistic(InpatientsTreatedToday); }
    int GetLoanCostsToday() const { return GetStatistic(LoanPaidToday); }
    int GetExpensesToday() const { return profile.expensesToday; }
    int GetTotalIncome() const { return profile.totalIncome; }
    int GetTotalExpenses() const { return profile.totalExpenses; }
    int GetBonus() const { return profile.bonus; }
    void SetBonus(int value) { profile.bonus = value; }
    void AddBonus(int amount) { profile.bonus += amount; }
    int GetBonusToday() const { return profile.bonusToday; }
    bool IsBonusPickedUp(int index) const;
    void SetBonusPickedUp(int index, bool pickedUp);
    int AddCarrot();
    void SetCarrotCount(int count);
    int GetCarrotCount() const { return profile.carrotCount; }
    void CountPatientTreated();
    void CountInpatientTreated();
    void CountCustomer();
    int GetStatistic(int statistic) const;
    void AddStatistic(int statistic, int amount);
    float GetRidingTotal(int total) const;
    void AddRidingTotal(int total, float amount);
    float GetPlayTime() const { return profile.playTime; }
    void ResetDayStatistics();
    int GetCurrentHorse() const { return profile.currentHorse; }
    void SetCurrentHorse(int slot);
    HorseData& GetCurrentHorseData() { return GetHorseData(profile.currentHorse); }
    AvatarData& GetAvatarData() { return avatar; }
    CourtyardData& GetCourtyardData() { return yard; }
    CityData& GetCityData() { return town; }
    const String& GetActiveWorldState() const { return activeWorldState; }
    void SetActiveWorldState(const String& name, bool set);
    // One of the texts 50100..50128, drawn at random.
    static void GetRandomText(String& text);
    float GetCameraSetting(int index) const;
    void SetCameraSetting(int index, float value);
    int GetFlowerBedsState() const { return profile.flowerBedsState; }
    void SetFlowerBedsState(int state) { profile.flowerBedsState = state; }
    int GetFlowerBedsNext() const { return profile.flowerBedsNext; }
    void SetFlowerBedsNext(int state) { profile.flowerBedsNext = state; }
    bool IsFacilityCompleted() const { return profile.facilityCompleted; }
    void SetFacilityCompleted(bool on) { profile.facilityCompleted = on; }
    bool GetYardFlag() const { return profile.yardFlag; }
    void SetYardFlag(bool on) { profile.yardFlag = on; }
    bool IsDayStarted() const { return profile.dayStarted; }
    void SetDayStarted(bool on) { profile.dayStarted = on; }
    bool IsEndOfDayDone() const { return profile.endOfDayDone; }
    bool IsHorseRemoved() const { return profile.horseRemoved; }
    int GetLoanInstalment() const { return profile.loanInstalment; }
    void SetLoanInstalment(int amount) { profile.loanInstalment = amount; }
    int GetLastLoanPayment() const { return profile.lastLoanPayment; }

    // Clock: seconds since midnight, 8:00 to 19:00.
    float GetTime() const { return profile.time; }
    static float GetDayStartTime() { return DayStartTime; }
    void SetTime(int hours, int minutes, int seconds);
    void AddTime(float seconds);
    float GetTimeFactor() const { return profile.timeFactor; }
    void SetTimeFactor(float factor) { profile.timeFactor = factor; }
    int GetHour() const;
    int GetMinute() const;
    bool IsEvening() const { return GetHour() > 17; }
    bool IsDayOver() const { return GetHour() > 18; }
    bool IsOfficeHours() const;
    bool IsWorkday() const;
    bool IsWorkdayOfficeHours() const { return IsWorkday() && IsOfficeHours(); }
    int GetDay() const { return profile.day; }
    void SetDay(int value) { profile.day = value; }
    void IncrementDay() { ++profile.day; }
    int GetWeekday() const { return WeekdayOf(profile.day); }
    int GetWeek() const { return WeekOf(profile.day); }
    static int WeekdayOf(int storedDay) { return storedDay % 7; }
    static int WeekOf(int storedDay) { return storedDay / 7 + 1; }
    static int GetWeekdayTextId(int weekday) { return 10400 + weekday; }

    // Day flow.
    bool Update(float dt);
    void AdvanceClock(float dt);
    void SkipToEndOfDay();
    void ChangeStatePassingTime(const String& stateName, const StateParameters& parameters);
    void OpenEndOfDay(bool canCancel);
    void EndDay();
    void StartDay();
    void NewDay();

    // Facilities (index 0..8).
    int GetFacilityLevel(int index) const;
    void SetFacilityLevel(int index, int level);
    bool IsFacilityUnderConstruction(int index) const;
    void SetFacilityUnderConstruction(int index, bool on);
    static int GetFacilityLevelCount(int index);
    static bool IsBuildingFacility(int index) { return index >= Praxis && index <= SmallAnimalHouse; }
    static int GetFacilityIndex(const char* name);
    // "Praxis", "Stable", ... "GateBeach"; "" outside 0..8.
    static const char* GetFacilityName(int index);
    int GetFacilityLevelForObject(const char* name) const;
    bool IsObjectShownAtLevel(const char* name, int mask) const;
    // What the facility's sign (in the cast "Signs") offers at the facility's
    // level; FacilitySign::NoUpgrade without a sign. Nothing is offered
    // while it is under construction.
    bool CanUpgradeFacility(int index) const;
    int GetFacilityUpgradeType(int index) const;

    // Feature locks, first-time messages and objectives.
    bool IsFeatureLocked(int index) const;
    void LockFeature(int index);
    void UnlockFeature(int index);
    static int GetFeatureIndex(const char* name);
    static const char* GetFeatureName(int index);
    static int GetFirstPlayedIndex(const char* key);
    bool IsFirstPlayedShown(const char* key) const;
    void SetFirstPlayedShown(const char* key, bool shown);
    void ClearFirstPlayed();
    // Decides whether the first-time message of the key is due in the mode
    // (0 always, 1 unless seen and not repeated, 2 only once) and marks it
    // seen; true when it was due.
    bool ShowFirstPlayedMessage(const char* messageBoxName, const char* key, int mode);
    int GetObjectiveState(int index) const;
    void SetObjectiveState(int index, int state);
    bool IsObjectiveNew(int index) const;
    void SetObjectiveNew(int index, bool on);
    void ClearObjectiveNewFlags();
    // Keeps the marker and tells the head-up display's quick menu.
    void SetObjectiveMarker(bool on);
    bool HasObjectiveMarker() const { return profile.objectiveMarker; }
    int GetCurrentObjective() const { return profile.currentObjective; }
    void SetCurrentObjective(int index);
    static int GetObjectiveIndex(const char* name);
    static const char* GetObjectiveName(int index);

    // Items (index 0..180).
    int GetItemCount(int index) const;
    void SetItemCount(int index, int count);
    void AddItems(int index, int n);
    void RemoveItem(int index) { AddItems(index, -1); }
    bool HasItem(int index) const { return GetItemCount(index) > 0; }
    static void GetItemName(String& name, int index);
    static int GetItemIndex(const char* name);
    static bool IsItemName(const char* name) { return GetItemIndex(name) != UnknownItem; }
    int GetItemCountByName(const char* name) const;
    bool HasItemByName(const char* name) const { return GetItemCountByName(name) > 0; }
    void AddItemByName(const char* name);
    void RemoveItemByName(const char* name);
    int CountBooks() const;
    int CountSaddles() const;
    bool IsQualifiedFor(int species) const;
    bool IsBookFlagSet(int index) const;
    void SetBookFlag(int index, bool on);
    bool IsBookFlagSet(const char* key) const { return IsBookFlagSet(BookIndex(key)); }
    void SetBookFlag(const char* key, bool on) { SetBookFlag(BookIndex(key), on); }
    void CountDownCampaigns();
    float GetCampaignFactor() const;
    void PayLoanInstalment();

    // Horse slots (0..11).
    HorseData& GetHorseData(int slot);
    HorseCatalogItem& GetHorseOffer(int index);
    int GetHorseSlotCount() const;
    int GetBuyableHorseCount() const { return GetHorseSlotCount() > 0 ? 3 : 0; }
    int GetFreeBuyableHorseCount() const;
    bool IsHorseSlotUsed(int slot) const;
    int GetHorseCount() const;
    int FindHorseSlot(int uniqueId) const;
    int FindFirstHorse() const;
    int FindFreeHorseSlot() const;
    bool HasFreeHorseSlot() const { return FindFreeHorseSlot() != -1; }
    int FindFreeGuestHorseSlot() const;
    bool HasFreeGuestHorseSlot() const { return FindFreeGuestHorseSlot() != -1; }
    static bool IsGuestHorseSlot(int slot) { return slot >= OwnHorseSlotCount && slot < HorseSlotCount; }
    int CountReadyHorses() const;
    void ClearHorseSlot(int slot);
    void RemoveHorse(int slot);
    void SetFirstHorse(const HorseData& record);
    void ClearFirstHorseSlot() { ClearHorseSlot(0); }
    void StoreHorse(const HorseData& record, int slot);
    int AddGuestHorse(const HorseData& record);
    int AddOwnHorse(const HorseData& record);
    void UpdateHorseTimers(float dt);

    // Animal records (0..25).
    AnimalData& GetAnimalData(int index);
    void ClearAnimal(int index);
    int FindFreeAnimal() const;
    int AddAnimal(const AnimalData& record);
    void RepairAnimals();
    std::vector<int> GetAvailablePatientSpecies() const;
    std::vector<int> GetFreeNicknames(int species) const;

    // Recent name lists, newest first.
    bool IsInRecentListA(const char* name) const { return IsInList(profile.recentListA, name); }
    bool IsInRecentListB(const char* name) const { return IsInList(profile.recentListB, name); }
    bool AddToRecentListA(const char* name) { return AddToList(profile.recentListA, RecentListALength, name); }
    bool AddToRecentListB(const char* name) { return AddToList(profile.recentListB, RecentListBLength, name); }
    void ClearRecentLists();
    void ClearRecentListA() { profile.recentListA.clear(); }
    void ClearRecentListB() { profile.recentListB.clear(); }

    // The profile, both directions. A load repairs every value it brought
    // in outside its range (logged, and set to the value the log names),
    // so the profile still loads; only a chunk or value that does not fit
    // the file sets the archive's error and makes the profile damaged.
    void SerializeSave(SaveGameArchive& archive);

private:
    // Brings every loaded value back into its range, logging each repair:
    // the names, the clock, the money and every number that indexes a table.
    void RepairLoaded();
    // Logs and answers false when index lies outside 0..count - 1.
    static bool CheckIndex(const char* operation, int index, int count);
    static int BookIndex(const char* key);
    // The first-time flag of a key, or null (with a warning) for an unknown key.
    bool* FirstPlayedFlag(const char* key);
    const bool* FirstPlayedFlag(const char* key) const { return const_cast<GameData*>(this)->FirstPlayedFlag(key); }
    void CountBestDayPatients();
    // A copy of the record with the next unique id and a new owner's
    // counters; the id is counted up even when the copy is not stored.
    HorseData NewlyStored(const HorseData& record);
    int StoreInSlot(const HorseData& record, int slot);
    void SerializeGeneral(SaveGameArchive& archive);
    void SerializeStatistics(SaveGameArchive& archive);
    void SerializeKeyBlocks(SaveGameArchive& archive);
    void SerializeRecords(SaveGameArchive& archive);
    void RepairLoadedHorse(int slot);
    void RepairLoadedAnimal(int index);
    // Whether customers bring animals of the species yet: the cat and the
    // dogs need their qualifications, the birds and rabbits an objective.
    bool IsPatientSpeciesOffered(int species) const;
    void AgeHorsesOvernight();
    void CountInpatients();
    static bool IsInList(const std::vector<String>& list, const char* name);
    static bool AddToList(std::vector<String>& list, int length, const char* name);

    template <class T, size_t N> static constexpr std::array<T, N> Filled(T value)
    {
        std::array<T, N> values {};
        values.fill(value);
        return values;
    }
    // Every count 0 but the starting clothes and three each of the six
    // standard foods.
    static std::array<int, ItemCount> NewGameItems();

    // The profile's plain values, each with its new-game value: a new game
    // assigns a fresh one. The records beside it reset themselves.
    struct Profile
    {
        // The slot holds a game; the profile list shows it only then.
        bool profileUsed = true;
        String playerName;
        int money = StartMoney;
        // Bonus pick-ups collected.
        int bonus = 0;
        // Until the first end-of-day screen opens: starting the day runs no
        // new-day step.
        bool firstDay = true;
        // Days played, 0 on the first.
        int day = 0;
        float time = DayStartTime; // seconds since midnight
        float timeFactor = 1.0f; // game seconds per real second; 0 holds the clock
        std::array<bool, FeatureCount> featureLocked = Filled<bool, FeatureCount>(true);
        std::array<int, ItemCount> items = NewGameItems();
        std::array<bool, BookCount> books {};
        // The flower beds' bonus paid this evening.
        int bonusToday = 0;
        std::array<bool, BonusPickUpCount> bonusPickedUp {};
        // The own horse slot the player is with.
        int currentHorse = 0;
        // Unique horse ids count up from 1.
        int lastHorseId = 0;
        std::array<bool, FirstPlayedCount> firstPlayedShown {};
        // An ObjectiveState per objective; ResetNewGame then starts "FIRST".
        std::array<int, ObjectiveCount> objectiveState {};
        // Marked new for the head-up display's quick menu; not saved.
        std::array<bool, ObjectiveCount> objectiveNew {};
        int currentObjective = 0;
        bool dayStarted = false;
        int incomeToday = 0;
        int expensesToday = 0;
        int totalIncome = 0;
        int totalExpenses = 0;
        int carrotCount = 0;
        // Whether any objective is marked new.
        bool objectiveMarker = false;
        // Recently used names, newest first.
        std::vector<String> recentListA;
        std::vector<String> recentListB;
        // Paid each evening while a loan runs.
        int loanInstalment = 0;
        // This evening's instalment: the amount paid, 0 when the money fell
        // short, -1 without a loan.
        int lastLoanPayment = -1;
        std::array<int, StatisticCount> statistics {};
        std::array<float, RidingTotalCount> ridingTotals {};
        float playTime = 0.0f; // real seconds, unscaled by the time factor
        bool endOfDayRequested = false;
        bool endOfDayDone = false;
        bool horseRemoved = false;
        std::array<float, CameraSettingCount> cameraSettings = Filled<float, CameraSettingCount>(0.5f);
        int flowerBedsState = 0;
        int flowerBedsNext = 0;
        // A building was finished at the start of this day.
        bool facilityCompleted = false;
        bool yardFlag = false;
    };

    Profile profile;
    FacilityData facilities[FacilityCount];
    HorseData horses[HorseSlotCount];
    HorseCatalogItem horseOffers[HorseOfferCount];
    AnimalData animals[AnimalCount];
    AvatarData avatar;
    CourtyardData yard;
    CityData town;
    // Nothing reads these; a new game clears only the first.
    std::array<int, EfficiencyCount> efficiency {};
    // The world state now running: it belongs to the run, not to a game.
    String activeWorldState;
};
