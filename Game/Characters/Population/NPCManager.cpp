/*
 * Runs the population from a day schedule: Update spawns the customers that have fallen due and
 * the pedestrians, moves every NPC, then deletes those that went inactive. NPCs borrow chairs,
 * points of interest and paths from here and must hand them back through the matching release
 * call. Each taken table is paired with a counter, and both change together in ReserveFirstFree
 * and ReleaseTaken. Two further flags, hubToChairLock and chairToHubLock, are set when a path to
 * or from a chair is found and cleared when that path is released; IsReceptionFree reads them.
 * Animals and horses awaiting pick-up sit in two capped lists that customers draw from at random.
 */
#include "Game/Characters/Population/NPCManager.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Characters/Population/PeopleDrawing.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelData.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>

namespace {

GameData& Profile()
{
    return *GameData::Instance();
}

// Keeps a count read from settings within 0..maximum, with a log line.
void KeepCount(const char* field, int& count, int maximum)
{
    // Later loops index the chair and point tables by these counts without checking again, so a
    // bad setting has to be corrected here. With a maximum of 8, a count of 12 becomes 8 and -3
    // becomes 0.
    if (count >= 0 && count <= maximum)
        return;
    const int kept = std::clamp(count, 0, maximum);
    Debug::Print("NPCManager: \"%s\" %d is outside 0..%d, using %d\n", field, count, maximum, kept);
    count = kept;
}

} // namespace

NPCManager::NPCManager() = default;

NPCManager::~NPCManager()
{
    for (NPC* npc : npcs)
        delete npc;
}

void NPCManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("NPCManager", name);
    serializer.SerializeFloat("Bounding Sphere Radius", boundingSphereRadius);
    serializer.SerializeFloat("Bounding DogBig Radius", boundingDogBigRadius);
    serializer.SerializeFloat("Blocking Distance", blockingDistance);
    serializer.SerializeFloat("Blocked TimeOut Reverse", blockedTimeOutReverse);
    serializer.SerializeFloat("Blocked TimeOut Continue", blockedTimeOutContinue);
    serializer.SerializeFloat("Walk Reverse TimeOut", walkReverseTimeOut);
    serializer.SerializeInt("Maximum Reverse Walks", maximumReverseWalks);
    serializer.SerializeBool("Enable Customers", enableCustomers);
    serializer.SerializeBool("Enable Visitors", enableVisitors);
    serializer.SerializeBool("Enable Pedestrians", enablePedestrians);
    serializer.SerializeInt("Minimum Spawn Delay", minimumSpawnDelay);
    serializer.SerializeInt("Maximum Spawn Delay", maximumSpawnDelay);
    serializer.SerializeInt("Default Customers Per Day", defaultCustomersPerDay);
    serializer.SerializeInt("Extra Customers Per Cats Qualification", extraCustomersPerCatsQualification);
    serializer.SerializeInt("Extra Customers Per Dogs Qualification", extraCustomersPerDogsQualification);
    serializer.SerializeInt("Extra Customers Per Horses Qualification", extraCustomersPerHorsesQualification);
    serializer.SerializeInt("Extra Customers Random Maximum", extraCustomersRandomMaximum);
    serializer.SerializeFloat("Customers Saturday Factor", customersSaturdayFactor);
    serializer.SerializeFloat("Customers Sunday Factor", customersSundayFactor);
    serializer.SerializeFloat("Customer Generation Timeout", customerGenerationTimeout);
    serializer.SerializeInt("Customer Chance (%) On Wairing Hat", customerChanceOnWearingHat);
    serializer.SerializeFloat("Customer Min Waiting Time In Minutes", customerMinWaitingTimeInMinutes);
    serializer.SerializeFloat("Customer Max Waiting Time In Minutes", customerMaxWaitingTimeInMinutes);
    serializer.SerializeInt("Customer Praxis Entry Retries", customerPraxisEntryRetries);
    serializer.SerializeVector3("Hub Position", hubPosition);
    serializer.SerializeFloat("Hub Vicinity Radius", hubVicinityRadius);
    SerializeChairs(serializer);
    serializer.SerializeInt("Number of points of interest", numberOfPointsOfInterest);
    // The clamp runs only on reading; when writing, the value in memory goes out unchanged.
    if (serializer.IsReading())
        KeepCount("Number of points of interest", numberOfPointsOfInterest, MaxPoints);
    serializer.SerializeInt("Maximum Pedestrians", maximumPedestrians);
    serializer.EndGroup();
}

void NPCManager::SerializeChairs(Serializer& serializer)
{
    // The count must come before the group, because the loop below uses it to decide how many
    // chair entries to read or write.
    serializer.SerializeInt("Number of chairs", numberOfChairs);
    if (serializer.IsReading())
        KeepCount("Number of chairs", numberOfChairs, MaxChairs);
    serializer.BeginGroup("Chairs", "");
    for (int i = 0; i < numberOfChairs; ++i) {
        ChairSlot& chair = chairs[size_t(i)];
        serializer.BeginGroup(String::FromFormat("Chair %d", i).CStr(), "Unknown");
        serializer.SerializeVector3("Position", chair.position);
        serializer.SetOptions("angle", "");
        serializer.SerializeFloat("Orientation Angle", chair.orientationAngle);
        serializer.SerializeString("Trigger name", chair.triggerName);
        serializer.EndGroup();
    }
    serializer.EndGroup();
}

// Visits ----------------------------------------------------------------

void NPCManager::Init()
{
    for (int row = 0; row <= 1; ++row) {
        ModelData::LoadModel(row);
        ModelData::LoadMeshes(row);
        ModelData::LoadTextures(row);
        ModelData::LoadAnimations(row);
    }
    // Flags and counters are reset together; a counter that disagreed with its table would make
    // IsChairWayWithPointFree answer wrongly.
    chairTaken.fill(false);
    chairsTaken = 0;
    poiTaken.fill(false);
    poisTaken = 0;
    hubToChairLock = false;
    chairToHubLock = false;
    pickupAnimals.clear();
    pickupHorses.clear();
    lastDay = Profile().GetDay();
    // Update spawns only entries later than lastTime, so an entry at exactly DayStartTime or
    // before is passed over.
    lastTime = DayStartTime;
    speciesCountSeen = 0;
    customersToday = 0;
    scheduleCount = 0;
    nextEntry = 0;
    pedestriansSpawned = 0;
}

void NPCManager::Clear()
{
    // The NPCs go before the pick-up lists are cleared, since deleting one can put its caged
    // animal back on the list. In the other order that pointer would stay behind in pickupAnimals.
    for (NPC* npc : npcs)
        delete npc;
    npcs.clear();
    customersToday = 0;
    scheduleCount = 0;
    nextEntry = 0;
    pedestriansSpawned = 0;
    chairsTaken = 0;
    pickupAnimals.clear();
    pickupHorses.clear();
    ModelData::ReleaseTextures(1);
    ModelData::ReleaseTextures(0);
}

void NPCManager::Update(float dt)
{
    GameData& profile = Profile();
    const int day = profile.GetDay();
    const float now = profile.GetTime();
    // On the frame where the day changes nothing spawns; only lastTime and lastDay are brought up
    // to date, so times of two different days are never compared.
    if (day == lastDay) {
        // The loop stops at the first entry that is still to come, so the schedule must be sorted
        // by time. Several entries can fall due in one frame.
        while (enableCustomers && nextEntry < scheduleCount && schedule[size_t(nextEntry)].time <= now) {
            // Only entries inside the step from lastTime to now get a customer. With lastTime
            // 30000 and now 30010, an entry at 30005 spawns, while one at 29990 is skipped for
            // good because nextEntry moves on either way.
            if (schedule[size_t(nextEntry)].time > lastTime)
                SpawnCustomer(schedule[size_t(nextEntry)], false);
            ++nextEntry;
        }
        for (; enablePedestrians && pedestriansSpawned < maximumPedestrians; ++pedestriansSpawned)
            SpawnPedestrian();
    }
    lastTime = now;
    lastDay = day;
    for (NPC* npc : npcs)
        npc->Update(dt);
    // Deletion waits until the loop above has finished, as removing an NPC during it would
    // invalidate the iteration.
    RemoveInactive();
}

void NPCManager::RemoveInactive()
{
    // A partition keeps the inactive pointers intact at the tail, where std::remove_if would leave
    // unspecified values and lose NPCs that still need deleting. The stable form also keeps the
    // active ones in order, which the collision and trigger searches follow.
    const auto gone = std::stable_partition(npcs.begin(), npcs.end(), [](const NPC* npc) { return npc->IsActive(); });
    std::vector<NPC*> removed(gone, npcs.end());
    // The list is shortened before any delete, so code reached from an NPC's destructor never
    // finds a dying NPC in npcs.
    npcs.erase(gone, npcs.end());
    for (NPC* npc : removed)
        delete npc;
}

// Frame -----------------------------------------------------------------

void NPCManager::Cull()
{
    const Frustum frustum = GraphicsManager::Instance()->GetViewFrustum();
    for (NPC* npc : npcs)
        npc->Cull(frustum);
}

void NPCManager::Render()
{
    PeopleDrawing::DrawLit(npcs, light, [](const NPC& npc) { return npc.GetGround().tint; });
}

void NPCManager::RenderTinted(const Color& color)
{
    PeopleDrawing::DrawTinted(npcs, color);
}

bool NPCManager::CollideSphere(Sphere& sphere, Vector3& push)
{
    bool pushed = false;
    Vector3 total;
    for (NPC* npc : npcs) {
        // Called for its effect on the NPC; the result is not used. It sees the sphere as already
        // moved by earlier NPCs but not yet by this one.
        npc->TestBlockingSphere(sphere);
        Vector3 step;
        if (npc->PushSphere(sphere, step)) {
            // The caller's sphere moves at once, so the next NPC is tested against the corrected
            // position. Pushes of (0.2, 0, 0) and (0, 0, 0.1) leave it moved by their sum, which
            // is also what push returns.
            sphere.centre += step;
            total += step;
            pushed = true;
        }
    }
    push = total;
    return pushed;
}

bool NPCManager::CollideCapsule(Capsule2D& capsule, Vector3& push)
{
    bool pushed = false;
    Vector3 total;
    for (NPC* npc : npcs) {
        npc->TestBlockingCapsule(capsule);
        Vector3 step;
        if (npc->PushCapsule(capsule, step)) {
            // The capsule lies in the ground plane, so its second coordinate is the world z, and
            // the height part of the step is dropped from the total as well.
            capsule.centre += Vector2(step.x, step.z);
            total += Vector3(step.x, 0.0f, step.z);
            pushed = true;
        }
    }
    push = total;
    return pushed;
}

NPC* NPCManager::FindCustomerAtChairTrigger() const
{
    for (NPC* npc : npcs) {
        int chair = -1;
        // IsSeated fills in chair, so it has to run before the range test that protects the chairs
        // lookup below. Customers in examination or already examined are passed over.
        if (npc->GetKind() != NPC::Customer || !npc->IsSeated(chair) || chair < 0
            || npc->GetExaminationStatus() != NPC::NotExamined)
            continue;
        const String& trigger = chairs[size_t(chair)].triggerName;
        // A chair without a trigger name can never match. If several triggers are active, the
        // customer earliest in npcs wins.
        if (trigger.Length() > 0 && TerrainManager::Instance()->IsTriggerActive(trigger.CStr()))
            return npc;
    }
    return nullptr;
}

// Pick-ups --------------------------------------------------------------

void NPCManager::AddPickupAnimal(Animal* animal)
{
    // A null pointer or a full list is ignored without telling the caller.
    if (animal != nullptr && int(pickupAnimals.size()) < MaxPickupAnimals)
        pickupAnimals.push_back(animal);
}

void NPCManager::AddPickupHorse(Horse* horse)
{
    if (horse != nullptr && int(pickupHorses.size()) < MaxPickupHorses)
        pickupHorses.push_back(horse);
}

bool NPCManager::HasPickupAnimal(int species) const
{
    return std::any_of(pickupAnimals.begin(), pickupAnimals.end(),
        [species](const Animal* animal) { return animal->GetSpecies() == species; });
}

Animal* NPCManager::TakePickupAnimal(int species)
{
    // Positions are collected first so that each animal of the species has its own entry in the
    // draw; the list itself is not touched until one is chosen.
    std::vector<size_t> matching;
    for (size_t i = 0; i < pickupAnimals.size(); ++i) {
        if (pickupAnimals[i]->GetSpecies() == species)
            matching.push_back(i);
    }
    if (matching.empty())
        return nullptr;
    // The draw relies on RandomRange leaving out its upper bound: with three matches the index
    // must be 0, 1 or 2.
    const size_t at = matching[size_t(RandomRange(0, int(matching.size())))];
    Animal* taken = pickupAnimals[at];
    // The last element fills the gap, which avoids shifting but changes the order. Taking B from
    // A, B, C, D leaves A, D, C.
    pickupAnimals[at] = pickupAnimals.back();
    pickupAnimals.pop_back();
    return taken;
}

Horse* NPCManager::TakePickupHorse()
{
    if (pickupHorses.empty())
        return nullptr;
    const size_t at = size_t(RandomRange(0, int(pickupHorses.size())));
    Horse* taken = pickupHorses[at];
    pickupHorses[at] = pickupHorses.back();
    pickupHorses.pop_back();
    return taken;
}

// Chairs, points and paths ----------------------------------------------

bool NPCManager::ReserveFirstFree(bool* taken, int count, int& takenCount, int& index, int first, int step)
{
    // Start and step select the candidates: first 1 and step 2 with a count of 6 tries 1, 3 and 5.
    // When none is free, index keeps its old value, so callers must go by the result.
    for (int i = first; i < count; i += step) {
        if (!taken[i]) {
            taken[i] = true;
            ++takenCount;
            index = i;
            return true;
        }
    }
    return false;
}

void NPCManager::ReleaseTaken(bool* taken, int count, int& takenCount, int& index)
{
    // Releasing an index of -1, or one whose flag is already clear, does nothing, so the counter
    // cannot drop twice for one reservation. On success the caller's index becomes -1.
    if (index >= 0 && index < count && taken[index]) {
        taken[index] = false;
        --takenCount;
        index = -1;
    }
}

bool NPCManager::ReserveChair(int& index, bool oddOnly)
{
    return ReserveFirstFree(chairTaken.data(), numberOfChairs, chairsTaken, index, oddOnly ? 1 : 0, oddOnly ? 2 : 1);
}

void NPCManager::ReleaseChair(int& index)
{
    // Checks against MaxChairs rather than the configured count, so a chair reserved earlier can
    // still be given back if the setting has since become smaller.
    ReleaseTaken(chairTaken.data(), MaxChairs, chairsTaken, index);
}

bool NPCManager::ReservePointOfInterest(int& index)
{
    return ReserveFirstFree(poiTaken.data(), numberOfPointsOfInterest, poisTaken, index, 0, 1);
}

void NPCManager::ReleasePointOfInterest(int& index)
{
    ReleaseTaken(poiTaken.data(), MaxPoints, poisTaken, index);
}

bool NPCManager::IsReceptionFree(const NPC& npc) const
{
    const float now = Profile().GetTime();
    // The opening time is included and the closing time is not. A customer on the way in to a
    // chair closes the reception to everybody else.
    if (now < ReceptionOpens || now >= ReceptionCloses || hubToChairLock)
        return false;
    // A big dog also needs the way out to be clear; other customers may enter while somebody is
    // leaving a chair.
    return !npc.HasBigDog() || !chairToHubLock;
}

bool NPCManager::IsNearHub(const NPC& npc) const
{
    return npc.IsNear(hubPosition, hubVicinityRadius);
}

bool NPCManager::CanBeBlocked(const NPC& npc, int state) const
{
    // WalkingToTown and WalkingFromChair appear here but not in CanTurnBack: those walkers can be
    // stopped but not sent back. Close to the hub neither is allowed.
    constexpr int blockable[] = { NPC::WalkingToPractice, NPC::WalkingToTown, NPC::WalkingFromChair,
        NPC::WalkingToPointOfInterest, NPC::WalkingFromPointOfInterest };
    return !IsNearHub(npc) && (IsOneOf(state, blockable) || IsChairWayWithPointFree(state));
}

bool NPCManager::CanTurnBack(const NPC& npc, int state) const
{
    constexpr int reversible[]
        = { NPC::WalkingToPractice, NPC::WalkingToPointOfInterest, NPC::WalkingFromPointOfInterest };
    return !IsNearHub(npc) && (IsOneOf(state, reversible) || IsChairWayWithPointFree(state));
}

template <size_t N> bool NPCManager::IsOneOf(int state, const int (&states)[N])
{
    return std::find(std::begin(states), std::end(states), state) != std::end(states);
}

bool NPCManager::IsChairWayWithPointFree(int state) const
{
    // On the way to a chair a customer may give way only while it has a
    // point of interest to go to instead.
    return state == NPC::WalkingToChair && poisTaken < numberOfPointsOfInterest;
}

float NPCManager::GetRandomWaitMinutes() const
{
    // Interpolates between the two limits: with 20 and 60 minutes, a random value of 0.5 gives 40.
    return customerMinWaitingTimeInMinutes
        + RandomFloat() * (customerMaxWaitingTimeInMinutes - customerMinWaitingTimeInMinutes);
}

bool NPCManager::Find(const char* start, const char* end, NPCPath*& path)
{
    // The caller's pointer is overwritten even when the search fails and becomes null, so a path
    // still held must be released first.
    path = NPCPathManager::Instance()->FindFreePath(start, end);
    return path != nullptr;
}

bool NPCManager::FindArrivalPath(NPCPath*& path)
{
    return Find("City", "PraxisHub", path);
}

bool NPCManager::FindDeparturePath(NPCPath*& path)
{
    return Find("PraxisHub", "City", path);
}

bool NPCManager::FindPathToChair(int chair, NPCPath*& path)
{
    const bool found = Find("PraxisHub", String::FromFormat("Chair%d", chair).CStr(), path);
    // The old value is kept in the expression so that a failed search does not clear a lock
    // somebody else holds. A path from here must go back through ReleaseChairWayIn; plain
    // ReleasePath would leave the lock set and the reception closed.
    hubToChairLock = hubToChairLock || found;
    return found;
}

bool NPCManager::FindPathFromChair(int chair, NPCPath*& path)
{
    const bool found = Find(String::FromFormat("Chair%d", chair).CStr(), "PraxisHub", path);
    // Works like the lock for the way in, with ReleaseChairWayOut as its counterpart.
    chairToHubLock = chairToHubLock || found;
    return found;
}

bool NPCManager::FindPathToPointOfInterest(int point, NPCPath*& path)
{
    return Find("PraxisHub", String::FromFormat("PointOfInterest%d", point).CStr(), path);
}

bool NPCManager::FindPathFromPointOfInterest(int point, NPCPath*& path)
{
    return Find(String::FromFormat("PointOfInterest%d", point).CStr(), "PraxisHub", path);
}

bool NPCManager::FindStrollPath(NPCPath*& path)
{
    return Find("FreeRoamingCity", "FreeRoamingCity", path);
}

void NPCManager::ReleasePath(NPCPath*& path)
{
    if (path == nullptr)
        return;
    path->SetFree(true);
    // Clearing the caller's pointer makes a second release harmless; otherwise it could free a
    // path that another NPC has taken meanwhile.
    path = nullptr;
}

void NPCManager::ReleaseChairWayIn(NPCPath*& path)
{
    // The test must come before ReleasePath, which nulls the pointer. A caller without a path
    // leaves the lock alone, as it may belong to another customer.
    if (path != nullptr)
        hubToChairLock = false;
    ReleasePath(path);
}

void NPCManager::ReleaseChairWayOut(NPCPath*& path)
{
    if (path != nullptr)
        chairToHubLock = false;
    ReleasePath(path);
}
