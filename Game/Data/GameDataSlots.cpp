// GameData's horse slots, animal records and recent name lists.
#include "Game/Data/GameData.h"

#include "Game/Data/ObjectiveProgress.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <set>

namespace {

// What an accessor hands out for a slot or record that does not exist: a
// fresh record each time, so a caller's changes reach no real slot.
template <class Record> Record& Spare()
{
    // One spare exists per record type, so a reference from a failed lookup is wiped by the next
    // failed lookup of that type and must not be kept.
    static Record spare;
    spare = Record();
    return spare;
}

} // namespace

// Horse slots.

HorseData& GameData::GetHorseData(int slot)
{
    return CheckIndex("GetHorseData", slot, HorseSlotCount) ? horses[slot] : Spare<HorseData>();
}

HorseCatalogItem& GameData::GetHorseOffer(int index)
{
    return CheckIndex("GetHorseOffer", index, HorseOfferCount) ? horseOffers[index] : Spare<HorseCatalogItem>();
}

// Only stable levels 2 and 3 open the own slots. At any other level the answer is 0, and the loops
// bounded by it do not run.
int GameData::GetHorseSlotCount() const
{
    const int stable = facilities[Stable].GetLevel();
    return stable == 2 || stable == 3 ? OwnHorseSlotCount : 0;
}

// Slot 0 is left out of both the total and the used count. At stable level 1 there are 0 slots, so
// 0 - 1 is clamped to 0, the loop is skipped and the answer is 0 rather than -1.
int GameData::GetFreeBuyableHorseCount() const
{
    const int slots = GetHorseSlotCount();
    int used = 0;
    for (int slot = 1; slot < slots; ++slot)
        used += horses[slot].IsEmpty() ? 0 : 1;
    return std::clamp(slots - 1, 0, OwnHorseSlotCount) - used;
}

bool GameData::IsHorseSlotUsed(int slot) const
{
    return CheckIndex("IsHorseSlotUsed", slot, HorseSlotCount) && !horses[slot].IsEmpty();
}

// Counts slot 0 as well and ignores the stable level, unlike CountReadyHorses.
int GameData::GetHorseCount() const
{
    return int(std::count_if(horses, horses + OwnHorseSlotCount, [](const HorseData& h) { return !h.IsEmpty(); }));
}

// Guest slots are not searched. An id of -1 matches the first own slot that Reset or RemoveHorse
// left at -1.
int GameData::FindHorseSlot(int uniqueId) const
{
    for (int slot = 0; slot < OwnHorseSlotCount; ++slot) {
        if (horses[slot].GetUniqueId() == uniqueId)
            return slot;
    }
    return -1;
}

int GameData::FindFirstHorse() const
{
    for (int slot = 0; slot < OwnHorseSlotCount; ++slot) {
        if (!horses[slot].IsEmpty())
            return slot;
    }
    return -1;
}

// Answers -1 when the slots are full and also when the stable level opens none.
int GameData::FindFreeHorseSlot() const
{
    // Slot 0 is kept for the horse the player buys in town.
    for (int slot = 1; slot < GetHorseSlotCount(); ++slot) {
        if (horses[slot].IsEmpty())
            return slot;
    }
    return -1;
}

// Guests use the slots from OwnHorseSlotCount up, so the stable level plays no part here.
int GameData::FindFreeGuestHorseSlot() const
{
    for (int slot = OwnHorseSlotCount; slot < HorseSlotCount; ++slot) {
        if (horses[slot].IsEmpty())
            return slot;
    }
    return -1;
}

// Condition 0 means no blanket and not in the paddock; see HorseData::GetCondition.
int GameData::CountReadyHorses() const
{
    int ready = 0;
    for (int slot = 0; slot < GetHorseSlotCount(); ++slot)
        ready += !horses[slot].IsEmpty() && horses[slot].GetCondition() == 0 ? 1 : 0;
    return ready;
}

void GameData::ClearHorseSlot(int slot)
{
    if (!CheckIndex("ClearHorseSlot", slot, HorseSlotCount))
        return;
    // Reset has to come first: it writes a placeholder name and fills the properties again, and
    // Clear then blanks both.
    horses[slot].Reset();
    horses[slot].Clear();
}

void GameData::RemoveHorse(int slot)
{
    if (!CheckIndex("RemoveHorse", slot, HorseSlotCount))
        return;
    // Only the id changes; the rest of the record stays in memory. HorseData::SerializeSave writes
    // nothing but the id for such a record.
    horses[slot].SetUniqueId(-1);
    profile.horseRemoved = true;
}

void GameData::SetFirstHorse(const HorseData& record)
{
    // The copy brings the id of the given record along, so id 0 is set after it. Location and day
    // counts stay as given, unlike in NewlyStored.
    horses[0] = record;
    horses[0].SetUniqueId(0);
}

// Works on a copy, so the caller's record keeps its id. The counter lives in the profile and is
// raised before use: with lastHorseId 7 the horse gets id 8.
HorseData GameData::NewlyStored(const HorseData& record)
{
    HorseData stored = record;
    stored.SetUniqueId(++profile.lastHorseId);
    stored.SetLocation(HorseData::InStall);
    stored.SetDaysOwned(1);
    stored.SetDaysWorking(1);
    return stored;
}

// The slot must be -1 or a valid index, which the callers see to. The id is drawn before the slot
// is tested, so a store that finds no room still uses one up and ids can have gaps.
int GameData::StoreInSlot(const HorseData& record, int slot)
{
    const HorseData stored = NewlyStored(record);
    if (slot == -1)
        return -1;
    horses[slot] = stored;
    return slot;
}

// Whatever the slot held is overwritten. A bad index is turned away before an id is drawn.
void GameData::StoreHorse(const HorseData& record, int slot)
{
    if (CheckIndex("StoreHorse", slot, HorseSlotCount))
        StoreInSlot(record, slot);
}

int GameData::AddGuestHorse(const HorseData& record)
{
    return StoreInSlot(record, FindFreeGuestHorseSlot());
}

int GameData::AddOwnHorse(const HorseData& record)
{
    return StoreInSlot(record, FindFreeHorseSlot());
}

// Only own horses eat down their meal here; guest slots are not touched.
void GameData::UpdateHorseTimers(float dt)
{
    for (int slot = 0; slot < OwnHorseSlotCount; ++slot) {
        if (!horses[slot].IsEmpty())
            horses[slot].UpdateEating(dt);
    }
}

// Animal records.

AnimalData& GameData::GetAnimalData(int index)
{
    return CheckIndex("GetAnimalData", index, AnimalCount) ? animals[index] : Spare<AnimalData>();
}

void GameData::ClearAnimal(int index)
{
    if (CheckIndex("ClearAnimal", index, AnimalCount))
        animals[index].Clear();
}

int GameData::FindFreeAnimal() const
{
    for (int index = 0; index < AnimalCount; ++index) {
        if (!animals[index].HasSpecies())
            return index;
    }
    return -1;
}

// With no free record nothing is stored and the caller gets -1.
int GameData::AddAnimal(const AnimalData& record)
{
    const int index = FindFreeAnimal();
    if (index != -1)
        animals[index] = record;
    return index;
}

void GameData::RepairAnimals()
{
    for (AnimalData& animal : animals) {
        // A record with a species but a negative cage index is dropped; records without a species
        // are left alone.
        if (animal.HasSpecies() && animal.GetCageIndex() < 0)
            animal.Clear();
    }
}

// Budgie, cockatoo and both rabbits depend on a reached objective instead of a qualification.
// While no ObjectiveProgress exists, those four are not offered.
bool GameData::IsPatientSpeciesOffered(int species) const
{
    ObjectiveProgress* objectives = ObjectiveProgress::Find();
    const auto reached = [objectives](Objective objective) {
        return objectives != nullptr && objectives->IsObjectiveReached(int(objective));
    };
    switch (Species(species)) {
    case Species::Budgie:
        return reached(Objective::TreatRabbit);
    case Species::Cockatoo:
        return reached(Objective::Upgrade1Practice);
    case Species::RabbitEarsDown:
    case Species::RabbitEarsUp:
        return reached(Objective::TreatGuineaPig);
    default:
        return IsQualifiedFor(species);
    }
}

std::vector<int> GameData::GetAvailablePatientSpecies() const
{
    std::vector<int> species;
    // The horse is tested apart from the loop and comes first in the list. It needs both the
    // qualification and a therapy house of level 2 or higher.
    if (profile.items[QualificationHorses] > 0 && facilities[TherapyHouse].GetLevel() > 1)
        species.push_back(AnimalData::HorseSpecies);
    for (int s = 0; s < AnimalData::SpeciesCount; ++s) {
        if (IsPatientSpeciesOffered(s))
            species.push_back(s);
    }
    return species;
}

std::vector<int> GameData::GetFreeNicknames(int species) const
{
    // HorseSpecies is accepted beside the range 0 to SpeciesCount - 1; anything else gets an empty
    // list.
    if (species != AnimalData::HorseSpecies && (species < 0 || species >= AnimalData::SpeciesCount)) {
        Debug::Warning("GameData::GetFreeNicknames: no species %d\n", species);
        return {};
    }
    const int first = AnimalData::GetFirstNicknameId(species);
    const int last = AnimalData::GetLastNicknameId(species);
    std::set<int> inUse;
    if (species == AnimalData::HorseSpecies) {
        // A horse keeps its name as text, so the name texts it matches are taken.
        const TextManager* texts = TextManager::Instance();
        // Guest horses count too, as the loop covers the whole array.
        for (const HorseData& horse : horses) {
            if (horse.IsEmpty())
                continue;
            // The scan goes on after a match, so if two ids carry the same text, both are taken.
            for (int id = first; id <= last; ++id) {
                if (texts->HasText(id) && texts->GetText(id) == horse.GetName())
                    inUse.insert(id);
            }
        }
    } else {
        for (const AnimalData& animal : animals) {
            if (animal.GetSpecies() == species)
                inUse.insert(animal.GetNicknameId());
        }
    }
    std::vector<int> free;
    // Odd days walk the range downwards, so the names on offer change.
    const bool downwards = profile.day % 2 != 0;
    // For ids 10 to 12, day 3 offers 12, 11, 10 and day 4 offers 10, 11, 12, less the names in
    // use. The result is empty when every name is taken.
    for (int i = 0; i <= last - first; ++i) {
        const int id = downwards ? last - i : first + i;
        if (inUse.count(id) == 0)
            free.push_back(id);
    }
    return free;
}

// Recent name lists.

bool GameData::IsInList(const std::vector<String>& list, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    return std::any_of(list.begin(), list.end(), [name](const String& entry) { return entry.EqualsNoCase(name); });
}

// The newest name goes to the front and the oldest falls off the end. The length must be at least
// 1. Duplicates are not looked for here; IsInList is the test for that.
bool GameData::AddToList(std::vector<String>& list, int length, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    // Room is made before the insert: with length 5 and five entries the list is cut to four, then
    // grows back to five.
    if (int(list.size()) >= length)
        list.resize(size_t(length - 1));
    list.insert(list.begin(), String(name));
    return true;
}

void GameData::ClearRecentLists()
{
    profile.recentListA.clear();
    profile.recentListB.clear();
}
