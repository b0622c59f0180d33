// The keeper of the practice's animal houses, in the least form the
// examination needs: whether a species has a free cage. The houses, their
// cages and the caged animals come with the yard's animals; until then no
// house exists, and a species without a house has no room.
#pragma once

#include "Library/Core/Base/Singleton.h"

class AnimalManager : public Singleton<AnimalManager>
{
public:
    // False without a house for the species.
    bool HasRoomForSpecies(int species) const;
};
