// The keeper of the practice's four animal houses and their cages, in the
// least form the examination and the statistics screen need: whether a
// species has a free cage, how many cages hold an animal (counted from the
// profile's animal records that have a cage) and how many cages are open at
// the houses' levels. The houses, with each cage's required level, and the
// caged animals come with the yard's animals; until then no house exists,
// a species without a house has no room, and no cage counts as open.
#pragma once

#include "Library/Core/Base/Singleton.h"

class AnimalManager : public Singleton<AnimalManager>
{
public:
    // The houses by the animal records' "Location".
    static constexpr int HouseCount = 4;

    // False without a house for the species.
    bool HasRoomForSpecies(int species) const;
    int CountAnimals() const;
    int CountAvailableCages() const;
    // The same for one house, 0 to 3 (bird, cat, dog, small animals).
    int CountAvailableCages(int house) const;
};
