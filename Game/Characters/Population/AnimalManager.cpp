/*
 * Keeps the houses in one array and turns each request into a call on one house or on all of them.
 * BuildHouses has to run first, since CreateCagedAnimals finds houses only through that array and
 * would otherwise delete every animal it makes. New animals are placed by species, while removal
 * and cage lookups go by the location stored in the animal's record. Shutdown empties the array,
 * after which lookups answer null, false or zero.
 */
#include "Game/Characters/Population/AnimalManager.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Objects/CastManager.h"

#include <initializer_list>

namespace {

struct HouseEntry
{
    const char* name;
    int facility; // its level is this facility's
    // The list only refers to its elements; they last because the table below is initialised in
    // place, so an entry must not be copied out of a shorter-lived one.
    std::initializer_list<Species> species;
};

// The row number is both the house index and the records' location, so the rows follow
// AnimalHouse::Index. No species stands in two rows, which keeps FindHouseForSpecies unambiguous.
// The bird house reads the small animals' facility, so both get the same level.
const HouseEntry Houses[AnimalManager::HouseCount] = {
    { "BirdHouse", GameData::SmallAnimalHouse, { Species::Budgie, Species::Cockatoo } },
    { "CatHouse", GameData::CatHouse, { Species::Cat } },
    { "DogHouse", GameData::DogHouse, { Species::DogBig, Species::DogSmall } },
    { "SmallAnimalHouse", GameData::SmallAnimalHouse,
        { Species::GuineaPig, Species::Hamster, Species::RabbitEarsDown, Species::RabbitEarsUp } },
};

} // namespace

AnimalManager::AnimalManager() = default;

AnimalManager::~AnimalManager()
{
    Shutdown();
}

const char* AnimalManager::GetHouseName(int house)
{
    return house >= 0 && house < HouseCount ? Houses[house].name : "";
}

bool AnimalManager::HouseTakesSpecies(int house, int species)
{
    if (house < 0 || house >= HouseCount)
        return false;
    for (Species kind : Houses[house].species)
        if (int(kind) == species)
            return true;
    return false;
}

// A house still in the array would be deleted by the final assignment while the cast may refer to
// it, so Shutdown has to come before a second build.
void AnimalManager::BuildHouses(Cast* cast)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        AnimalData::LoadSpeciesModel(species);
        AnimalData::LoadSpeciesTextures(species);
        AnimalData::LoadSpeciesAnimations(species);
    }
    GameData* data = GameData::Instance();
    data->RepairAnimals();
    for (int i = 0; i < HouseCount; ++i) {
        auto house = std::make_unique<AnimalHouse>(i);
        // Set before any animal is added, because the level decides which cages are open.
        house->SetLevel(data->GetFacilityLevel(Houses[i].facility));
        for (Species species : Houses[i].species)
            house->AddSpecies(int(species));
        // Without a cast the house only gets its name, and no settings give it cages.
        if (cast != nullptr)
            cast->Add(house.get(), Houses[i].name, false);
        else
            house->SetName(Houses[i].name);
        houses[size_t(i)] = std::move(house);
    }
}

int AnimalManager::CreateCagedAnimals()
{
    GameData* data = GameData::Instance();
    int caged = 0;
    for (int slot = 0; slot < GameData::AnimalCount; ++slot) {
        const AnimalData& record = data->GetAnimalData(slot);
        // A location of -1 or 4 names no house, so such a record is not in the yard and gets no
        // model.
        if (!record.HasSpecies() || record.GetLocation() < 0 || record.GetLocation() >= HouseCount)
            continue;
        Animal* animal = ModelManager::Instance()->CreateAnimal(slot);
        if (animal == nullptr)
            continue;
        // On success the house owns the animal; on failure it is still this method's to delete.
        if (!AddAnimal(animal)) {
            delete animal;
            continue;
        }
        ++caged;
        // An animal whose stay is over waits in its cage until its owner
        // comes to fetch it.
        if (record.GetInpatientDaysRemaining() == 0)
            NPCManager::Instance()->AddPickupAnimal(animal);
    }
    return caged;
}

// May run twice, as the destructor calls it again: the second pass finds no houses and returns
// before the textures are released once more.
void AnimalManager::Shutdown()
{
    bool hadHouses = false;
    for (std::unique_ptr<AnimalHouse>& house : houses) {
        if (house == nullptr)
            continue;
        hadHouses = true;
        // The cast only refers to the house: it must not outlive it there.
        if (Cast* cast = CastManager::Instance()->FindCastOf(house.get()))
            cast->Remove(house.get());
        house.reset();
    }
    if (!hadHouses)
        return;
    for (int species = AnimalData::SpeciesCount - 1; species >= 0; --species)
        AnimalData::ReleaseSpeciesTextures(species);
}

void AnimalManager::Cull()
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house != nullptr)
            house->Cull();
    }
}

void AnimalManager::Update(float dt)
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house != nullptr)
            house->UpdateAnimals(dt);
    }
}

void AnimalManager::Render()
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house != nullptr)
            house->RenderAnimals();
    }
}

void AnimalManager::RenderTinted(const Color& color)
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house != nullptr)
            house->RenderAnimalsTinted(color);
    }
}

// Houses are asked in index order and the first hit wins, so a bird is reported before a cat.
Animal* AnimalManager::GetAnimalAtActiveTrigger() const
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house == nullptr)
            continue;
        if (Animal* animal = house->GetAnimalAtActiveTrigger())
            return animal;
    }
    return nullptr;
}

int AnimalManager::CountAnimals() const
{
    int count = 0;
    for (const std::unique_ptr<AnimalHouse>& house : houses)
        count += house != nullptr ? house->CountAnimals() : 0;
    return count;
}

int AnimalManager::CountAvailableCages() const
{
    int count = 0;
    for (int house = 0; house < HouseCount; ++house)
        count += CountAvailableCages(house);
    return count;
}

int AnimalManager::CountAvailableCages(int house) const
{
    const AnimalHouse* found = GetHouse(house);
    return found != nullptr ? found->CountAvailableCages() : 0;
}

AnimalHouse* AnimalManager::GetHouse(int house) const
{
    return house >= 0 && house < HouseCount ? houses[size_t(house)].get() : nullptr;
}

AnimalHouse* AnimalManager::FindHouseForSpecies(int species) const
{
    for (const std::unique_ptr<AnimalHouse>& house : houses) {
        if (house != nullptr && house->TakesSpecies(species))
            return house.get();
    }
    return nullptr;
}

bool AnimalManager::HasRoomForAnimal(const Animal* animal) const
{
    return HasRoomForSpecies(animal->GetSpecies());
}

bool AnimalManager::HasRoomForSpecies(int species) const
{
    const AnimalHouse* house = FindHouseForSpecies(species);
    return house != nullptr && house->HasRoomFor(species);
}

// False means no cage took the animal, and the caller keeps ownership.
bool AnimalManager::AddAnimal(Animal* animal)
{
    AnimalHouse* house = FindHouseForSpecies(animal->GetSpecies());
    return house != nullptr && house->AddAnimal(animal) >= 0;
}

// Goes by the record's location, so that must still name the animal's house when this is called.
bool AnimalManager::RemoveAnimal(Animal* animal)
{
    AnimalHouse* house = GetHouseOf(animal);
    return house != nullptr && house->RemoveAnimal(animal);
}

AnimalHouse* AnimalManager::GetHouseOf(const Animal* animal) const
{
    return GetHouse(animal->GetAnimalData().GetLocation());
}

AnimalCage* AnimalManager::GetCageOf(const Animal* animal) const
{
    const AnimalHouse* house = GetHouseOf(animal);
    return house != nullptr ? house->GetCage(animal->GetAnimalData().GetCageIndex()) : nullptr;
}
