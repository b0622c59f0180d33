/*
 * Sets the game's time factor to 0 during a mini-game and settles the time owed in one step.
 */
#include "Game/Activities/MiniGameClock.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"

void MiniGameClock::Stop()
{
    GameData* data = GameData::Instance();
    // Each Stop needs its Charge before the next Stop; otherwise the rate saved here would be 0.
    savedTimeFactor = data->GetTimeFactor();
    data->SetTimeFactor(0.0f);
    pending = true;
}

void MiniGameClock::Charge(float seconds)
{
    if (!pending)
        return;
    GameData* data = GameData::Instance();
    data->AddTime(seconds);
    AnimalPropertiesManager::Instance()->PassTime(seconds);
    data->SetTimeFactor(savedTimeFactor);
    pending = false;
}
