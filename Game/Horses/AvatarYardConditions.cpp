// The yard's conditions that ask what the avatar is doing; the engine's
// TriggerCondition declares them, and they sit here, beside the avatar.
#include "Library/Core/Objects/TriggerCondition.h"

#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Stall.h"

#include <algorithm>
#include <iterator>

namespace {

// A refusal: its title and body text ids.
bool Refuse(int refusedTitle, int& title, int& body)
{
    title = refusedTitle;
    body = refusedTitle + 1;
    return false;
}

bool HasHorseFood()
{
    const GameData* data = GameData::Instance();
    return std::any_of(std::begin(Stall::FoodItems), std::end(Stall::FoodItems),
        [data](int item) { return data->GetItemCount(item) > 0; });
}

} // namespace

bool TriggerCondition::CanMuckOut(const Avatar& avatar, int& title, int& body) const
{
    if (avatar.HasActivity())
        return Refuse(60710, title, body);
    if (avatar.IsCarryingSaddle())
        return Refuse(60712, title, body);
    if (avatar.IsCarryingBucket())
        return Refuse(60714, title, body);
    if (GameData::Instance()->GetCourtyardData().GetAverageDirt() < BehaviourParameter::Instance()->cleanThreshold)
        return Refuse(60718, title, body);
    return true;
}

bool TriggerCondition::CanTakeHorseFood(const Avatar& avatar, int& title, int& body) const
{
    if (!HasHorseFood())
        return Refuse(60730, title, body);
    if (avatar.IsCarryingSaddle())
        return Refuse(60732, title, body);
    if (avatar.HasActivity())
        return Refuse(60734, title, body);
    return true;
}
