// The NPC manager's day: the customer schedule drawn up from the profile,
// the catch-up after a jump of the clock, and the spawning of customers
// and pedestrians.
#include "Game/Characters/Population/NPCManager.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelData.h"
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>
#include <vector>

namespace {

GameData& Profile()
{
    return *GameData::Instance();
}

// Shuffles with the game's generator, so a seeded day is the same day.
template <class T> void Shuffle(std::vector<T>& list)
{
    // Works from the back, swapping each place with a random one from the part not yet settled.
    for (int i = int(list.size()) - 1; i > 0; --i)
        std::swap(list[size_t(i)], list[size_t(RandomInt(i + 1))]);
}

// A list read round and round.
struct Cycle
{
    std::vector<int> values;
    size_t cursor = 0;

    bool Empty() const { return values.empty(); }
    // Callers must check Empty first: an empty list has no value to read, and the remainder by its
    // size would divide by zero.
    int Next()
    {
        const int value = values[cursor];
        cursor = (cursor + 1) % values.size();
        return value;
    }
};

constexpr int FirstRabbit = int(Species::RabbitEarsDown);
constexpr int SecondRabbit = int(Species::RabbitEarsUp);

} // namespace

// The day's customers ---------------------------------------------------

void NPCManager::GenerateCustomerSchedule()
{
    customersToday = 0;
    scheduleCount = 0;
    nextEntry = 0;
    if (!enableCustomers)
        return;
    GameData& profile = Profile();
    int count = defaultCustomersPerDay;
    if (profile.HasItem(CatsQualification))
        count += extraCustomersPerCatsQualification;
    if (profile.HasItem(DogsQualification))
        count += extraCustomersPerDogsQualification;
    if (profile.HasItem(HorsesQualification))
        count += extraCustomersPerHorsesQualification;
    // The casts drop the fraction. With the default 10, 5 more for cats, a campaign factor of 1
    // and no random extra, Saturday's 0.75 turns 15 into 11.
    count = int(float(count) * profile.GetCampaignFactor());
    if (extraCustomersRandomMaximum > 0)
        count += RandomRange(0, extraCustomersRandomMaximum);
    if (profile.GetWeekday() == 5)
        count = int(float(count) * customersSaturdayFactor);
    else if (profile.GetWeekday() == 6)
        count = int(float(count) * customersSundayFactor);
    // Pick-ups are added after the campaign and weekend factors, so those never thin out the
    // owners who come to collect.
    const int pickups = int(pickupAnimals.size() + pickupHorses.size());
    count = std::min(count + pickups, MaxScheduleEntries);

    std::vector<int> species = profile.GetAvailablePatientSpecies();
    if (species.empty())
        count = 0;
    if (species.size() > 2)
        Shuffle(species);
    // The index is shifted by one because a horse's species is -1, so species 0 reads list 1.
    Cycle nicknames[AnimalData::SpeciesCount + 1]; // a horse's first
    for (int s = AnimalData::HorseSpecies; s < AnimalData::SpeciesCount; ++s)
        nicknames[s + 1].values = profile.GetFreeNicknames(s);
    Cycle variants[AnimalData::SpeciesCount];
    for (int s = 0; s < AnimalData::SpeciesCount; ++s) {
        for (int v = 0; v < AnimalData::GetTextureVariantCount(s); ++v)
            variants[s].values.push_back(v);
        Shuffle(variants[s].values);
    }

    size_t k = 0;
    const auto advance = [&species, &k]() {
        if (++k < species.size())
            return;
        k = 0;
        if (species.size() > 1)
            Shuffle(species);
    };
    int excludedRabbit = RandomRange(0, 2) == 0 ? SecondRabbit : FirstRabbit;
    const float end = pickups > 0 ? LastCustomerTimeWithPickups : LastCustomerTime;
    // With pick-ups the day ends half an hour earlier. Ten customers without any come (62604 -
    // 31104) / 10 = 3150 s apart; with pick-ups among the ten it is 2970 s.
    const float interval = count > 0 ? (end - FirstCustomerTime) / float(count) : 0.0f;
    float next = FirstCustomerTime + RandomSignedFloat() * FirstCustomerSpread;
    size_t horsesTaken = 0;
    size_t animalsTaken = 0;
    for (int i = 0; i < count; ++i) {
        // The two rabbit kinds take turns at being left out. When the excluded one comes up it is
        // skipped and the exclusion passes to the other, found as the sum of both minus the
        // current one. There is no second test, so a list with a single species still gives an
        // entry.
        if (species[k] == excludedRabbit) {
            excludedRabbit = FirstRabbit + SecondRabbit - excludedRabbit;
            advance();
        }
        CustomerScheduleEntry& entry = schedule[size_t(i)];
        entry = CustomerScheduleEntry();
        entry.time = next;
        next += interval;
        // The first and last entries get no shift of their own. The others move by up to a third
        // of the interval, if the random factor stays within one, so neighbours keep their order.
        // SpawnDueCustomers needs that, because it stops at the first entry later than now.
        if (i > 0 && i < count - 1)
            entry.time += RandomSignedFloat() * interval * 0.33333334f;
        // Pick-ups fill the tail: with 12 entries and 2 pick-ups, entries 10 and 11. Horses are
        // dealt out first, then animals, and their species replaces the one drawn.
        entry.pickup = i >= count - pickups;
        entry.species = species[k];
        if (entry.pickup && horsesTaken < pickupHorses.size()) {
            entry.species = AnimalData::HorseSpecies;
            ++horsesTaken;
        } else if (entry.pickup && animalsTaken < pickupAnimals.size()) {
            entry.species = pickupAnimals[animalsTaken++]->GetSpecies();
        } else {
            entry.pickup = false;
        }
        if (!entry.pickup) {
            Cycle& names = nicknames[entry.species + 1];
            if (!names.Empty())
                entry.nickname = names.Next();
            if (entry.species >= 0 && !variants[entry.species].Empty())
                entry.textureVariant = variants[entry.species].Next();
        }
        advance();
    }
    scheduleCount = count;
    customersToday = count;
    nextEntry = 0;
    // The collecting owners come last, in no fixed order.
    CustomerScheduleEntry* block = schedule.data() + (count - pickups);
    for (int n = pickups; n >= 2; --n) {
        CustomerScheduleEntry& a = block[n - 1];
        CustomerScheduleEntry& b = block[RandomRange(0, n)];
        // Swapping whole entries and then the times back moves the owners but keeps the times
        // ascending: A at 16:00 and B at 16:30 become B at 16:00 and A at 16:30.
        std::swap(a, b);
        std::swap(a.time, b.time);
    }
}

void NPCManager::UpdateCustomerArrivals()
{
    GameData& profile = Profile();
    const int day = profile.GetDay();
    const float now = profile.GetTime();
    // Times of two different days can't be compared, so a change of day counts as no jump.
    const float elapsed = day == lastDay ? now - lastTime : 0.0f;
    if (enableCustomers) {
        const int speciesCount = int(profile.GetAvailablePatientSpecies().size());
        if (speciesCount != speciesCountSeen) {
            speciesCountSeen = speciesCount;
            GenerateCustomerSchedule();
        }
        if (elapsed >= CatchUpThreshold) {
            for (NPC* npc : npcs)
                CatchUp(*npc);
            // The order matters: CatchUp frees chairs and marks NPCs inactive, this shortens the
            // list, and only then can SpawnDueCustomers count the free places.
            RemoveInactive();
            if (!profile.IsEvening())
                SpawnDueCustomers(now);
        }
    }
    lastDay = day;
    lastTime = now;
}

void NPCManager::CatchUp(NPC& npc)
{
    const int state = npc.GetState();
    if (state == NPC::Waiting && npc.IsLeaveTime()) {
        ReleaseChair(npc.HeldChair());
        npc.SetActive(false);
    } else if (state == NPC::StandingUp || state == NPC::WalkingFromChair) {
        ReleasePath(npc.HeldPath());
        // The walk out is cut short here, so its corridor lock must be opened by hand. Left shut,
        // it would make IsCorridorFree answer false and NextWaiting would keep customers on their
        // chairs.
        chairToHubLock = false;
        ReleaseChair(npc.HeldChair());
        npc.SetActive(false);
    } else if (state == NPC::WalkingToTown) {
        ReleasePath(npc.HeldPath());
        npc.SetActive(false);
    } else if (npc.GetExaminationStatus() == NPC::NotExamined && chairsTaken < numberOfChairs
        && (state == NPC::WalkingToPointOfInterest || state == NPC::WalkingFromPointOfInterest
            || state == NPC::LookingAround)) {
        npc.SitDownAtOnce();
    }
}

void NPCManager::SpawnDueCustomers(float now)
{
    // At 10:00, after an update at 9:00 and with a longest wait of 120 minutes, the two limits are
    // 8:00 and 9:00; the later one, 9:00, counts.
    const float cutoff = std::max(now - customerMaxWaitingTimeInMinutes * 60.0f, lastTime);
    int first = nextEntry;
    while (nextEntry < scheduleCount && schedule[size_t(nextEntry)].time <= now)
        ++nextEntry;
    while (first < nextEntry && schedule[size_t(first)].time < cutoff)
        ++first;
    // A customer needs both a chair and a place among the NPCs. With entries 2 to 6 due and 3
    // free, the loop below starts at max(2, 7 - 3) = 4; nextEntry has already passed 2 and 3, so
    // they are dropped.
    const int free = std::min(numberOfChairs - chairsTaken, MaxNPCs - GetNPCCount());
    if (free <= 0)
        return;
    // The latest due take the free chairs; the earlier ones have gone home.
    for (int e = std::max(first, nextEntry - free); e < nextEntry; ++e)
        SpawnCustomer(schedule[size_t(e)], true);
}

NPC* NPCManager::CreateRandomNPC(bool mayWearHat)
{
    ModelData look;
    look.Randomize(RandomInt(2));
    // The hair-or-hat mesh: its odd options are the hats.
    if ((!mayWearHat || customerChanceOnWearingHat < RandomRange(0, 100)) && look.GetSelectionCount() > 0)
        look.SetMeshIndex(0, look.GetMeshIndex(0) & 1);
    return ModelManager::Instance()->CreateNPC(&look);
}

void NPCManager::SpawnCustomer(const CustomerScheduleEntry& entry, bool seated)
{
    if (GetNPCCount() >= MaxNPCs)
        return;
    // A bird sits on the shoulder, where a hat's brim would be.
    const bool bird = Animal::IsBirdSpecies(entry.species);
    NPC* npc = CreateRandomNPC(!bird);
    if (npc == nullptr)
        return;
    NPC::CustomerRequest request;
    request.pickup = entry.pickup;
    request.species = entry.species;
    request.nickname = entry.nickname;
    request.textureVariant = entry.textureVariant;
    // The NPC is not in the list yet, so a refused request has to delete it here.
    if (!npc->StartCustomer(request)) {
        delete npc;
        return;
    }
    // SitDownAtOnce runs only for a seated arrival; if it gets no chair, the NPC joins the list
    // inactive.
    npc->SetActive(!seated || npc->SitDownAtOnce());
    npcs.push_back(npc);
}

void NPCManager::SpawnPedestrian()
{
    if (GetNPCCount() >= MaxNPCs)
        return;
    NPC* npc = CreateRandomNPC(true);
    if (npc == nullptr)
        return;
    npc->StartPedestrian();
    npc->SetActive(true);
    npcs.push_back(npc);
}
