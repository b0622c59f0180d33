#include "Game/Horses/Paddock.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"

void Paddock::PutHorse(int slot, bool /*fade*/)
{
    Horse* horse = IsSlot(slot) ? HorseManager::Instance()->GetHorse(slot) : nullptr;
    if (horse == nullptr)
        return;
    horse->StopAllAnimations();
    horse->PlayAnimation("GenericHorse_IdleLoop", true, 1.0f);
    GameData::Instance()->GetHorseData(slot).SetLocation(HorseData::InPaddock);
    inPaddock[size_t(slot)] = true;
}
