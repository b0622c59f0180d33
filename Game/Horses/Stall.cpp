#include "Game/Horses/Stall.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/World/TerrainElement.h"

#include <iterator>

void Stall::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Stall", name);
    serializer.SerializeVector3("Food trough anim. pos.", foodTroughPosition);
    serializer.SetOptions("angle", nullptr);
    serializer.SerializeFloat("Food trough anim. orient.", foodTroughOrientation);
    serializer.SerializeVector3("Inner waypoint", wayPoints[0]);
    serializer.SerializeVector3("Waypoint", wayPoints[1]);
    serializer.SerializeVector3("Outer waypoint", wayPoints[2]);
    serializer.SerializeFloat("Horse orientation", horseOrientation);
    serializer.SerializeString("Door trigger", doorTrigger);
    serializer.SerializeString("Horse trigger", horseTrigger);
    serializer.SerializeString("Terrain element", terrainElement);
    serializer.SerializeString("Terrain element empty", terrainElementEmpty);
    serializer.SerializeInt("Stall id", stallId);
    serializer.EndGroup();
}

void Stall::AnimateDoor(bool open)
{
    const Cast* level = CastManager::Instance()->GetCast("Level");
    const auto* box
        = level != nullptr ? dynamic_cast<TerrainElement*>(level->FindNamed(terrainElement.CStr())) : nullptr;
    const Anim::SinewAnimationSampler* sampler = box != nullptr ? box->GetAnimationSampler() : nullptr;
    if (sampler == nullptr || sampler->GetTrackerCount() == 0)
        return;
    Anim::AnimationTracker* door = sampler->GetTracker(0);
    if (open)
        door->Restart();
    else
        door->PlayBackwards();
}

void Stall::FillTrough(int food)
{
    if (food < 0 || food >= int(std::size(FoodItems)))
        return;
    GameData::Instance()->RemoveItem(FoodItems[food]);
    troughFilling = true;
    fillTimer = 0.0f;
    pendingFoodType = food;
}
