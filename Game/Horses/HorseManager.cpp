#include "Game/Horses/HorseManager.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Horse.h"

HorseManager::~HorseManager()
{
    DeleteAll();
}

Horse* HorseManager::CreateHorse(int slot)
{
    if (!IsSlot(slot))
        return nullptr;
    Horse* horse = ModelManager::Instance()->CreateHorse(&GameData::Instance()->GetHorseData(slot), false);
    if (horse == nullptr)
        return nullptr;
    // The yard brings the horses' bones up to date itself, in view only.
    horse->GetModel()->SetDeformationDisabled(true);
    delete horses[size_t(slot)];
    horse->SetSlotIndex(slot);
    horses[size_t(slot)] = horse;
    CourtyardMovementEffects::Instance()->AddWalker(horse, CourtyardMovementEffects::HorseWalker);
    return horse;
}

Horse* HorseManager::GetHorse(int slot) const
{
    return IsSlot(slot) ? horses[size_t(slot)] : nullptr;
}

void HorseManager::Clear()
{
    horses.fill(nullptr);
}

void HorseManager::DeleteAll()
{
    for (Horse*& horse : horses) {
        delete horse;
        horse = nullptr;
    }
}
