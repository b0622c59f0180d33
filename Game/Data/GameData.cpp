#include "Game/Data/GameData.h"

GameData::GameData()
{
    // A new game: the six buildings stand at their first level, the gates
    // are still closed.
    for (int facility = Praxis; facility <= SmallAnimalHouse; ++facility)
        facilities[facility].SetLevel(1);
}

int GameData::GetHorseSlotCount() const
{
    const int stable = facilities[Stable].GetLevel();
    return stable == 2 || stable == 3 ? OwnHorseSlotCount : 0;
}
