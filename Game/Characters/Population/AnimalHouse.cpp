/*
 * Manages the row of cages in one animal house: which are unlocked at the house's level, which are
 * taken, and which animal goes where. An animal's place is kept twice, as the cage's pointer and
 * as the cage index in the animal's record, and AddAnimal and RemoveAnimal change both together.
 * The per-frame calls simply run over the cages, and Cull must come before the tinted draw, which
 * relies on the visibility it sets.
 */
#include "Game/Characters/Population/AnimalHouse.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Data/AnimalData.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Graphics/Device/GraphicsManager.h"

#include <algorithm>

AnimalHouse::AnimalHouse(int index)
    : index(index)
{
}

// Defined here, where AnimalCage is a complete type, as deleting the cages requires.
AnimalHouse::~AnimalHouse() = default;

void AnimalHouse::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AnimalHouse Parameters", name);
    // The count comes first, since the cages must exist before the loop can read into them.
    SerializeCageCount(serializer);
    serializer.BeginGroup("Cages", "");
    for (int i = 0; i < GetCageCount(); ++i) {
        const String cageName = String::FromFormat("%sCage%d", name, i);
        serializer.SerializeObject(cageName.CStr(), *cages[size_t(i)]);
    }
    serializer.EndGroup();
    serializer.EndGroup();
}

void AnimalHouse::SerializeCageCount(Serializer& serializer)
{
    int count = GetCageCount();
    serializer.SetOptions("changed", "");
    serializer.SerializeInt("Number of cages", count);
    // Ends as the highest occupied index plus one, because cages are removed from the end and a
    // removed cage deletes its animal.
    int inUse = 0;
    for (int i = 0; i < GetCageCount(); ++i) {
        if (cages[size_t(i)]->GetAnimal() != nullptr)
            inUse = i + 1;
    }
    // With five cages, an animal in cage 3 and a count of 2 read, inUse is 4, so four cages stay
    // and only the last, empty one goes.
    const int kept = std::max(std::clamp(count, 0, MaxCages), inUse);
    if (kept != count)
        Debug::Warning("AnimalHouse %s: %d cages asked for, keeping %d\n", NameOf(*this), count, kept);
    while (GetCageCount() > kept)
        cages.pop_back();
    while (GetCageCount() < kept)
        cages.push_back(std::make_unique<AnimalCage>());
}

AnimalCage* AnimalHouse::AddCage()
{
    if (GetCageCount() >= MaxCages)
        return nullptr;
    // The list holds pointers, so cages handed out earlier stay where they are when it grows.
    cages.push_back(std::make_unique<AnimalCage>());
    return cages.back().get();
}

// Accepts any index: -1, the value of an uncaged animal, gives null.
AnimalCage* AnimalHouse::GetCage(int cage) const
{
    return cage >= 0 && cage < GetCageCount() ? cages[size_t(cage)].get() : nullptr;
}

int AnimalHouse::CountAvailableCages() const
{
    return int(std::count_if(
        cages.begin(), cages.end(), [this](const std::unique_ptr<AnimalCage>& c) { return c->IsUnlocked(level); }));
}

int AnimalHouse::CountAnimals() const
{
    return int(std::count_if(
        cages.begin(), cages.end(), [](const std::unique_ptr<AnimalCage>& c) { return c->GetAnimal() != nullptr; }));
}

int AnimalHouse::FindFreeCage() const
{
    for (int i = 0; i < GetCageCount(); ++i) {
        const AnimalCage& cage = *cages[size_t(i)];
        if (cage.IsUnlocked(level) && cage.GetAnimal() == nullptr)
            return i;
    }
    return -1;
}

bool AnimalHouse::HasRoomFor(int kind) const
{
    return TakesSpecies(kind) && CountAnimals() < CountAvailableCages();
}

bool AnimalHouse::HasRoomForAnimal(const Animal* animal) const
{
    return HasRoomFor(animal->GetSpecies());
}

int AnimalHouse::AddAnimal(Animal* animal)
{
    // Prefers the cage index already in the record, so an animal with a saved place returns to it
    // if that cage exists, is unlocked and is empty. Otherwise it takes the lowest free cage. The
    // species is not checked here; HasRoomFor does that.
    AnimalData& record = animal->GetAnimalData();
    int cage = record.GetCageIndex();
    const AnimalCage* saved = GetCage(cage);
    if (saved == nullptr || !saved->IsUnlocked(level) || saved->GetAnimal() != nullptr)
        cage = FindFreeCage();
    // With no free cage the record and the animal's mode stay unchanged, and the animal remains
    // the caller's.
    if (cage < 0)
        return -1;
    // From here the cage owns the animal. Cage and record are filled in before the mode is set, so
    // whatever the mode change starts finds them in place.
    cages[size_t(cage)]->SetAnimal(animal);
    record.SetCageIndex(cage);
    record.SetLocation(index);
    animal->SetMode(Animal::InCageMode);
    return cage;
}

bool AnimalHouse::RemoveAnimal(Animal* animal)
{
    AnimalData& record = animal->GetAnimalData();
    AnimalCage* cage = GetCage(record.GetCageIndex());
    if (cage == nullptr)
        return false;
    // Only the cage index is reset; the record's location keeps its value.
    record.SetCageIndex(-1);
    // The record's index may point at a cage holding another animal, which must not be forgotten.
    // When it is this one, the cage lets go without deleting it, and the caller has to take it
    // over.
    if (cage->GetAnimal() == animal)
        cage->ClearAnimal();
    return true;
}

AnimalCage* AnimalHouse::CageOfRecord(const Animal* animal) const
{
    return GetCage(animal->GetRecord().GetCageIndex());
}

bool AnimalHouse::HoldsAnimal(const Animal* animal) const
{
    const AnimalCage* cage = CageOfRecord(animal);
    // The index alone proves nothing, as it is only a number that fits other houses too, so the
    // cage's pointer decides.
    return cage != nullptr && cage->GetAnimal() == animal;
}

void AnimalHouse::Cull()
{
    const Frustum frustum = GraphicsManager::Instance()->GetViewFrustum();
    for (const std::unique_ptr<AnimalCage>& cage : cages)
        cage->Cull(frustum);
}

void AnimalHouse::UpdateAnimals(float dt)
{
    for (const std::unique_ptr<AnimalCage>& cage : cages)
        cage->UpdateAnimal(dt);
}

void AnimalHouse::RenderAnimals()
{
    for (const std::unique_ptr<AnimalCage>& cage : cages)
        cage->RenderAnimal();
}

void AnimalHouse::RenderAnimalsTinted(const Color& color)
{
    for (const std::unique_ptr<AnimalCage>& cage : cages)
        cage->RenderAnimalTinted(color);
}

Animal* AnimalHouse::GetAnimalAtActiveTrigger() const
{
    // If several triggers are active, the lowest cage with an animal wins.
    for (const std::unique_ptr<AnimalCage>& cage : cages) {
        if (Animal* animal = cage->GetAnimalAtActiveTrigger())
            return animal;
    }
    return nullptr;
}
