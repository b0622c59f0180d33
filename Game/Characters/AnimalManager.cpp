#include "Game/Characters/AnimalManager.h"

bool AnimalManager::HasRoomForSpecies(int species) const
{
    // No house is built yet, so no species has one.
    return false;
}
