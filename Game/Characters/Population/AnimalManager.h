// AnimalManager: the keeper of the practice yard's four animal houses. It
// builds the houses when the yard is entered (with the species' models,
// textures and animations loaded once for the visit), puts the profile's
// caged animals into their cages, updates, culls and draws them each frame,
// and answers which species still has a free cage (asked by the
// examination before it keeps an inpatient) and how many cages are open
// and taken (shown by the statistics screen).
//
// Contract:
// - The manager owns the houses from BuildHouses to Shutdown; outside that
//   time there is no house, no species has room and no cage counts.
// - A record's "Location" and "CageIndex" are only used when they name a
//   house and a cage that exist: otherwise the lookups answer null or
//   false.
// - An animal whose saved cage is now locked or taken moves to the first
//   free open cage of its house; with none it stays out of the yard for the
//   visit and its Animal is deleted.
// - An animal whose stay is over stays in its cage for now: nobody comes
//   to fetch it yet.
// - Main thread only.
#pragma once

#include "Game/Characters/Population/AnimalHouse.h"
#include "Library/Core/Base/Singleton.h"

#include <array>
#include <memory>

class Animal;
class AnimalCage;
class Cast;

class AnimalManager : public Singleton<AnimalManager>, public Object
{
public:
    // The houses by the animal records' "Location".
    static constexpr int HouseCount = AnimalHouse::Count;

    AnimalManager();
    ~AnimalManager() override;

    const char* GetClassName() const override { return "AnimalManager"; }

    // Registers the houses in the cast, whose settings file gives them
    // their cages.
    void BuildHouses(Cast* cast);
    // The number of animals caged.
    int CreateCagedAnimals();
    void Shutdown();

    void Cull();
    void Update(float dt);
    void Render();
    void RenderTinted(const Color& color);
    Animal* GetAnimalAtActiveTrigger() const;

    int CountAnimals() const;
    int CountAvailableCages() const;
    // The same for one house, 0 to 3 (bird, cat, dog, small animals).
    int CountAvailableCages(int house) const;
    AnimalHouse* FindHouseForSpecies(int species) const;
    AnimalHouse* GetHouse(int house) const;
    bool HasRoomForAnimal(const Animal* animal) const;
    // False without a house for the species.
    bool HasRoomForSpecies(int species) const;
    bool AddAnimal(Animal* animal);
    bool RemoveAnimal(Animal* animal);
    AnimalHouse* GetHouseOf(const Animal* animal) const;
    AnimalCage* GetCageOf(const Animal* animal) const;

    // The house's object name in the settings ("BirdHouse", ...).
    static const char* GetHouseName(int house);
    // Whether the house of that index keeps the species.
    static bool HouseTakesSpecies(int house, int species);

private:
    std::array<std::unique_ptr<AnimalHouse>, HouseCount> houses;
};
