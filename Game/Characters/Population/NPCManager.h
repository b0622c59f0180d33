// NPCManager: the owner of every customer and pedestrian of the current
// place (the practice yard or the town). It draws up the day's customer
// schedule from the profile (how many come, when, with which species,
// nickname and coat), spawns customers when their time comes and
// pedestrians up to a maximum, brings the customers up to date after a
// jump of the clock, updates, culls and draws the NPCs, pushes the avatar
// and the horse out of them, and lends the NPCs what they hold: chairs,
// points of interest, the two corridor locks, paths, and the animals and
// horses waiting for their owners.
//
// Contract:
// - Per visit: Init (after the cast "NPCs" is read), then per frame the
//   collisions, Cull, Update and drawing, then Clear. Clear runs before the
//   animal manager shuts down: a customer's destructor reads the record of
//   the animal it carries.
// - At most MaxNPCs NPCs live at once; "Number of chairs" is kept within
//   0..MaxChairs and "Number of points of interest" within 0..MaxPoints
//   after reading.
// - Pick-up lists hold animals and horses the manager does not own.
// - Everything random comes from the game's one generator.
// - Singleton; main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <vector>

class Animal;
class Capsule2D;
class Horse;
class Light;
class NPC;
class NPCPath;
class Sphere;

class NPCManager : public Singleton<NPCManager>, public Object
{
public:
    static constexpr int MaxNPCs = 8;
    static constexpr int MaxChairs = 6;
    static constexpr int MaxPoints = 5;
    static constexpr int MaxPickupAnimals = 26;
    static constexpr int MaxPickupHorses = 4;
    static constexpr int MaxScheduleEntries = 100;
    static constexpr int NoNickname = 110090;
    static constexpr int CatsQualification = 177;
    static constexpr int DogsQualification = 178;
    static constexpr int HorsesQualification = 179;
    static constexpr float DayStartTime = 28800.0f; // 8:00
    static constexpr float FirstCustomerTime = 31104.0f; // 8:38:24
    static constexpr float FirstCustomerSpread = 0.2f * 3600.0f;
    static constexpr float LastCustomerTime = 62604.0f; // 17:23:24
    static constexpr float LastCustomerTimeWithPickups = 60804.0f; // 16:53:24
    static constexpr float ReceptionOpens = 31500.0f; // 8:45
    static constexpr float ReceptionCloses = 63900.0f; // 17:45
    static constexpr float CatchUpThreshold = 60.0f; // seconds of game time

    struct ChairSlot
    {
        Vector3 position; // stored only
        float orientationAngle = 0.0f; // heading of a seated customer
        String triggerName; // where the avatar picks the customer on it
    };
    struct CustomerScheduleEntry
    {
        float time = 0.0f; // seconds of the day
        bool pickup = false;
        int species = 0; // -1 a horse
        int nickname = NoNickname;
        int textureVariant = -1;
    };

    NPCManager();
    ~NPCManager() override;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "NPCManager"; }

    void Init();
    void Clear();
    void Update(float dt);
    void UpdateCustomerArrivals();
    void Cull();
    void Render();
    void RenderTinted(const Color& color);
    bool CollideSphere(Sphere& sphere, Vector3& push);
    bool CollideCapsule(Capsule2D& capsule, Vector3& push);
    NPC* FindCustomerAtChairTrigger() const;
    void AddPickupAnimal(Animal* animal);
    void AddPickupHorse(Horse* horse);
    void GenerateCustomerSchedule();
    void SpawnCustomer(const CustomerScheduleEntry& entry, bool seated);
    void SpawnPedestrian();
    void RemoveInactive();

    // What the NPCs hold.
    bool ReserveChair(int& index, bool oddOnly);
    void ReleaseChair(int& index);
    bool ReservePointOfInterest(int& index);
    void ReleasePointOfInterest(int& index);
    bool IsCorridorFree() const { return !hubToChairLock && !chairToHubLock; }
    bool IsReceptionFree(const NPC& npc) const;
    bool CanBeBlocked(const NPC& npc, int state) const;
    bool CanTurnBack(const NPC& npc, int state) const;
    float GetRandomWaitMinutes() const;
    bool HasPickupAnimal(int species) const;
    Animal* TakePickupAnimal(int species);
    bool HasPickupHorse() const { return !pickupHorses.empty(); }
    Horse* TakePickupHorse();
    bool FindArrivalPath(NPCPath*& path);
    bool FindDeparturePath(NPCPath*& path);
    bool FindPathToChair(int chair, NPCPath*& path);
    bool FindPathFromChair(int chair, NPCPath*& path);
    bool FindPathToPointOfInterest(int point, NPCPath*& path);
    bool FindPathFromPointOfInterest(int point, NPCPath*& path);
    bool FindStrollPath(NPCPath*& path);
    void ReleasePath(NPCPath*& path);
    void ReleaseChairWayIn(NPCPath*& path);
    void ReleaseChairWayOut(NPCPath*& path);

    void SetLight(Light* attached) { light = attached; }
    const std::vector<NPC*>& GetNPCs() const { return npcs; }
    int GetNPCCount() const { return int(npcs.size()); }
    int GetCustomersToday() const { return customersToday; }
    int GetScheduleCount() const { return scheduleCount; }
    int GetNextEntry() const { return nextEntry; }
    const CustomerScheduleEntry& GetScheduleEntry(int i) const { return schedule[size_t(i)]; }
    int GetChairsTaken() const { return chairsTaken; }
    bool IsChairTaken(int i) const { return chairTaken[size_t(i)]; }
    int GetPointsTaken() const { return poisTaken; }
    bool IsHubToChairLocked() const { return hubToChairLock; }
    bool IsChairToHubLocked() const { return chairToHubLock; }
    int GetPickupAnimalCount() const { return int(pickupAnimals.size()); }
    int GetPickupHorseCount() const { return int(pickupHorses.size()); }
    const ChairSlot& GetChair(int i) const { return chairs[size_t(i)]; }

    // Parameters, as the settings name them.
    float boundingSphereRadius = 0.25f;
    float boundingDogBigRadius = 0.4f;
    float blockingDistance = 0.5f;
    float blockedTimeOutReverse = 5.0f;
    float blockedTimeOutContinue = 0.25f;
    float walkReverseTimeOut = 2.5f;
    int maximumReverseWalks = 1;
    bool enableCustomers = false;
    bool enableVisitors = false; // stored only
    bool enablePedestrians = false;
    int minimumSpawnDelay = 3; // stored only
    int maximumSpawnDelay = 15; // stored only
    int defaultCustomersPerDay = 10;
    int extraCustomersPerCatsQualification = 5;
    int extraCustomersPerDogsQualification = 5;
    int extraCustomersPerHorsesQualification = 5;
    int extraCustomersRandomMaximum = 5;
    float customersSaturdayFactor = 0.75f;
    float customersSundayFactor = 0.5f;
    float customerGenerationTimeout = 60.0f;
    int customerChanceOnWearingHat = 50; // percent
    float customerMinWaitingTimeInMinutes = 30.0f;
    float customerMaxWaitingTimeInMinutes = 120.0f;
    int customerPraxisEntryRetries = 3;
    Vector3 hubPosition { 5.234898f, 0.0f, 12.15993f };
    float hubVicinityRadius = 2.0f;
    int numberOfChairs = 0;
    std::array<ChairSlot, MaxChairs> chairs;
    int numberOfPointsOfInterest = 0;
    int maximumPedestrians = 0;

private:
    void SerializeChairs(Serializer& serializer);
    bool IsNearHub(const NPC& npc) const;
    template <size_t N> static bool IsOneOf(int state, const int (&states)[N]);
    bool IsChairWayWithPointFree(int state) const;
    // The catch-up's handling of one NPC after a jump of the clock.
    void CatchUp(NPC& npc);
    void SpawnDueCustomers(float now);
    // A new NPC of a random row, with a hat by chance when it may wear
    // one; null when the model fails.
    NPC* CreateRandomNPC(bool mayWearHat);
    bool ReserveFirstFree(bool* taken, int count, int& takenCount, int& index, int first, int step);
    void ReleaseTaken(bool* taken, int count, int& takenCount, int& index);
    static bool Find(const char* start, const char* end, NPCPath*& path);

    std::vector<NPC*> npcs; // owned, in the order they came
    Light* light = nullptr; // not owned
    std::array<bool, MaxChairs> chairTaken {};
    int chairsTaken = 0;
    std::array<bool, MaxPoints> poiTaken {};
    int poisTaken = 0;
    bool hubToChairLock = false;
    bool chairToHubLock = false;
    std::vector<Animal*> pickupAnimals; // not owned
    std::vector<Horse*> pickupHorses; // not owned
    int customersToday = 0;
    std::array<CustomerScheduleEntry, MaxScheduleEntries> schedule;
    int scheduleCount = 0;
    int nextEntry = 0;
    int speciesCountSeen = 0;
    int lastDay = 0;
    float lastTime = DayStartTime;
    int pedestriansSpawned = 0;
};
