#include "Game/Characters/AnimalManager.h"

#include "Game/Data/GameData.h"

bool AnimalManager::HasRoomForSpecies(int species) const
{
    // No house is built yet, so no species has one.
    return false;
}

int AnimalManager::CountAnimals() const
{
    GameData* data = GameData::Instance();
    int count = 0;
    for (int i = 0; i < GameData::AnimalCount; ++i) {
        const AnimalData& animal = data->GetAnimalData(i);
        if (animal.HasSpecies() && animal.GetCageIndex() >= 0 && animal.GetLocation() >= 0
            && animal.GetLocation() < HouseCount)
            ++count;
    }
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
    // No house is built yet, so no cage is open.
    return 0;
}
