// AnimalHouse: one of the yard's four animal houses (bird, cat, dog, small
// animals): its cages, the species it takes and its level, which unlocks
// the cages whose required level it reaches.
//
// Contract:
// - The house owns its cages and, through them, the caged animals.
// - The cage count read from settings is kept within 0..MaxCages, and the
//   list never drops a cage that holds an animal: a smaller count keeps
//   every cage up to the last one in use.
// - A record's "CageIndex" is used only when it names a cage of this house:
//   any other index finds no cage (null, false) and is never used to index.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"

#include <memory>
#include <set>
#include <vector>

class Animal;
class AnimalCage;

class AnimalHouse : public Object
{
public:
    enum Index : int
    {
        BirdHouse = 0,
        CatHouse = 1,
        DogHouse = 2,
        SmallAnimalHouse = 3,
        Count = 4,
    };
    static constexpr int MaxCages = 64;

    explicit AnimalHouse(int index);
    ~AnimalHouse() override;
    AnimalHouse(const AnimalHouse&) = delete;
    AnimalHouse& operator=(const AnimalHouse&) = delete;

    const char* GetClassName() const override { return "AnimalHouse"; }
    void Serialize(Serializer& serializer, const char* name) override;

    void SetLevel(int newLevel) { level = newLevel; }
    int GetLevel() const { return level; }
    int GetIndex() const { return index; }
    void AddSpecies(int kind) { species.insert(kind); }
    bool TakesSpecies(int kind) const { return species.count(kind) != 0; }

    int GetCageCount() const { return int(cages.size()); }
    // Appends an empty cage; for code that lays out houses (the sample
    // kit). Null when the house has MaxCages already.
    AnimalCage* AddCage();
    // Null outside the list.
    AnimalCage* GetCage(int cage) const;
    // Cages open at the house's level, and cages holding an animal.
    int CountAvailableCages() const;
    int CountAnimals() const;
    // The first open empty cage; -1 when none.
    int FindFreeCage() const;
    bool HasRoomFor(int kind) const;
    bool HasRoomForAnimal(const Animal* animal) const;

    // The cage the animal went into, or -1 when no cage takes it.
    int AddAnimal(Animal* animal);
    bool RemoveAnimal(Animal* animal);
    bool HoldsAnimal(const Animal* animal) const;

    void Cull();
    void UpdateAnimals(float dt);
    void RenderAnimals();
    void RenderAnimalsTinted(const Color& color);
    Animal* GetAnimalAtActiveTrigger() const;

private:
    void SerializeCageCount(Serializer& serializer);
    // The cage of the animal's record, when it is one of this house's.
    AnimalCage* CageOfRecord(const Animal* animal) const;

    int index;
    std::vector<std::unique_ptr<AnimalCage>> cages;
    std::set<int> species;
    int level = 0;
};
