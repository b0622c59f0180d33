// AnimalCage: one cage of an animal house and the level objects that belong
// to it: the trigger in front of it, the positions where its animal idles,
// eats and drinks, and the paths it walks, each path open from a house
// level on.
//
// Contract:
// - The cage owns its animal: destroying the cage deletes it. ClearAnimal
//   forgets the animal without deleting it (someone else now holds it).
// - Cages are never copied (two copies would delete one animal twice); the
//   house keeps each cage in a place of its own.
// - A path count read from settings is kept within 0..MaxPaths.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"

#include <vector>

class Animal;
class Frustum;
class Path;

class AnimalCage : public Object
{
public:
    struct CagePath
    {
        String name; // "Path name"
        int requiredLevel = 0; // "Path required level"
    };

    static constexpr int ReservedPaths = 4;
    static constexpr int MaxPaths = 64;

    AnimalCage();
    ~AnimalCage() override;
    AnimalCage(const AnimalCage&) = delete;
    AnimalCage& operator=(const AnimalCage&) = delete;

    const char* GetClassName() const override { return "AnimalCage"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // One of the paths open at the level, drawn at random, from the houses'
    // cast; null when none is open or the cast lacks it.
    Path* PickPath(int level) const;
    bool IsUnlocked(int level) const { return level >= requiredLevel; }
    Animal* GetAnimal() const { return animal; }
    void SetAnimal(Animal* caged) { animal = caged; }
    void ClearAnimal() { animal = nullptr; }

    // For code that lays out cages (the sample kit); the game reads them.
    void SetRequiredLevel(int level) { requiredLevel = level; }
    void SetTriggerName(const char* name) { triggerName = name; }
    void SetPositionNames(const char* idle, const char* eat, const char* drink);
    void AddPath(const char* name, int level) { paths.push_back({ name, level }); }

    const String& GetTriggerName() const { return triggerName; }
    const String& GetIdlePositionName() const { return idlePositionName; }
    const String& GetEatPositionName() const { return eatPositionName; }
    const String& GetDrinkPositionName() const { return drinkPositionName; }
    int GetRequiredLevel() const { return requiredLevel; }
    int GetPathCount() const { return int(paths.size()); }
    const CagePath& GetPath(int index) const { return paths[size_t(index)]; }

    void Cull(const Frustum& frustum);
    void UpdateAnimal(float dt);
    void RenderAnimal();
    void RenderAnimalTinted(const Color& color);
    Animal* GetAnimalAtActiveTrigger() const;

private:
    void SerializePaths(Serializer& serializer);

    std::vector<CagePath> paths;
    String triggerName;
    int requiredLevel = 0;
    String idlePositionName;
    String eatPositionName;
    String drinkPositionName;
    Animal* animal = nullptr;
};
