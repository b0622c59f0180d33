// The avatar and its horse: locking the player's control, taking, saddling
// and releasing the horse, getting on it.
#include "Game/Horses/Avatar.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"

void Avatar::SetLocked(bool lock)
{
    locked = lock;
    hadHorse = lock && (mode == LeadingHorse || mode == Riding);
}

void Avatar::ResumeWalking()
{
    mode = horse != nullptr ? LeadingHorse : Free;
    StopAllAnimations();
}

void Avatar::TakeHorse(int slot)
{
    horse = HorseManager::Instance()->GetHorse(slot);
    horseSlot = horse != nullptr ? slot : -1;
    if (horse == nullptr)
        return;
    GameData::Instance()->GetHorseData(slot).SetLocation(HorseData::TakenOut);
    mode = LeadingHorse;
    StopAllAnimations();
}

void Avatar::ReleaseHorse()
{
    horse = nullptr;
    horseSlot = -1;
    mode = Free;
    StopAllAnimations();
}

void Avatar::SaddleHorse(int slot)
{
    if (Horse* saddled = HorseManager::Instance()->GetHorse(slot))
        saddled->PutOnSaddle(saddleType, slot);
}

void Avatar::UnsaddleHorse()
{
    if (horse != nullptr)
        horse->TakeOffSaddle(horseSlot);
}

void Avatar::StartRiding()
{
    if (horse == nullptr)
        return;
    StopAllAnimations();
    horse->StopAllAnimations();
    horse->InitRiding(nullptr);
    mode = Riding;
}
