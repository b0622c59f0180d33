// The yard's avatar, its horse and the stalls: ground following, the led
// horse and its rope, collisions with the people, the horse blockers, the
// saddle rack, the paddock script, and where avatar and horse stand when
// the yard is entered and left.
#include "Game/Places/CourtyardState.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Leash.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Places/WorldPlace.h"
#include "Game/World/CastLookup.h"
#include "Game/World/PositionElement.h"
#include "Game/World/TerrainArea.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <cmath>

namespace {

using WorldPlace::FollowGround;
using WorldPlace::MoveModel;
using WorldPlace::PositionOf;

void MoveModelBy(GameModel* model, const Vector3& by)
{
    MoveModel(model, PositionOf(model) + by);
}

} // namespace

Vector2 ScreenPointAboveModel(const GameModel* model)
{
    const Vector3 head = PositionOf(model) + Vector3(0.0f, 2.0f, 0.0f);
    Vector2 point;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->WorldToScreen(head, &point);
    sprites->PixelToVirtual(point);
    return point;
}

Anim::AnimationTracker* FindElementAnimation(const char* elementName)
{
    const TerrainElement* element = FindTerrainElementInCast("Level", elementName);
    const Anim::SinewAnimationSampler* sampler = element != nullptr ? element->GetAnimationSampler() : nullptr;
    return sampler != nullptr && sampler->GetTrackerCount() > 0 ? sampler->GetTracker(0) : nullptr;
}

void CourtyardState::ActivateContainingCameraTriggers()
{
    WorldPlace::SnapContainingCameraTrigger("CourtyardState_Objects");
}

void CourtyardState::ActivateContainingVisibilityTriggers()
{
    WorldPlace::SnapContainingVisibilityTrigger("CourtyardState_Objects");
}

void CourtyardState::UpdateAvatar(float step, bool /*hudTookMouse*/)
{
    if (avatar == nullptr)
        return;
    FollowGround(avatar);
    if (Horse* horse = avatar->GetHorse())
        FollowGround(horse);
    avatar->Update(step);
}

void CourtyardState::UpdateHorses(float step)
{
    if (avatar != nullptr) {
        if (Horse* horse = avatar->GetHorse()) {
            horse->PlaceActivitiesBox(step, parameters.activitiesBoxOffset, parameters.activitiesBoxExtent);
            horse->SetSlotIndex(avatar->GetHorseIndex());
        }
    }
    if (mode == Walking || mode == CleaningMode)
        HorseManager::Instance()->UpdateAll(step);
}

void CourtyardState::UpdateLeash(float step)
{
    if (leash == nullptr || avatar == nullptr)
        return;
    Matrix4 hand;
    avatar->GetHandTransform(&hand);
    const Vector3 handPoint = hand.GetTranslation();
    leash->SetStartPoint(handPoint);
    Horse* horse = avatar->GetHorse();
    if (horse != nullptr && avatar->GetMode() == Avatar::LeadingHorse) {
        Matrix4 lip;
        horse->GetLipTransform(&lip);
        leash->SetEndPoint(lip.GetTranslation());
    } else {
        leash->SetEndPoint(handPoint);
    }
    leash->Update(step);
}

void CourtyardState::UpdateHorseScript(float step)
{
    if (horseScript == nullptr)
        return;
    horseScript->Update(step);
    if (!horseScript->IsFinished())
        return;
    horseScript.reset();
}

void CourtyardState::CollideAvatarAndHorse(float /*step*/)
{
    if (avatar == nullptr)
        return;
    NPCManager* people = NPCManager::Instance();
    Horse* horse = avatar->GetHorse();
    if (horse != nullptr) {
        const float h = horse->GetAngle();
        const Vector3 at = PositionOf(horse);
        Capsule2D capsule(Vector2(at.x, at.z), Vector2(std::sin(h), std::cos(h)), parameters.horseCapsuleExtent,
            parameters.horseCapsuleRadius);
        Vector3 push;
        if (people->CollideCapsule(capsule, push))
            MoveModelBy(horse, push);
    }
    if (!avatar->IsRiding()) {
        Sphere sphere(PositionOf(avatar), parameters.avatarSceneRadius);
        Vector3 push;
        if (people->CollideSphere(sphere, push))
            MoveModelBy(avatar, push);
    }
}

void CourtyardState::UpdateHorseBlockers()
{
    const bool hasHorse = avatar != nullptr && avatar->GetHorse() != nullptr;
    if (hasHorse == horseBlockersShown)
        return;
    horseBlockersShown = hasHorse;
    for (int i = 1; i <= HorseBlockerCount; ++i) {
        const String name = String::FromFormat("HorseBlocker%d", i);
        if (TerrainArea* blocker = FindObjectInCast<TerrainArea>("Blocker", name.CStr()))
            blocker->SetVisible(hasHorse);
    }
}

void CourtyardState::UpdateSaddleRack(float /*dt*/)
{
    Horse* horse = avatar != nullptr ? avatar->GetHorse() : nullptr;
    const int free = ownedSaddles - (horse != nullptr && horse->IsSaddled() ? 1 : 0);
    if ((free > 0) == saddleRackShown)
        return;
    saddleRackShown = free > 0;
    if (TerrainElement* rack = FindTerrainElementInCast("Level", "SaddleCarry"))
        rack->SetVisible(saddleRackShown);
}

void CourtyardState::UpdateStalls(float dt)
{
    const CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    for (int i = 0; i < int(stalls.size()); ++i) {
        Stall* stall = stalls[size_t(i)];
        stall->Update(dt, RandomRange(0, 2) == 0);
        stall->UpdateTriggers(dt, avatar);
        if (TerrainElement* dirt = FindTerrainElementInCast("Sector", strawNames[size_t(i)].CStr()))
            dirt->SetAlpha(yard.GetStallDirt(i));
    }
}

void CourtyardState::PlaceHorseAtHome(int slot)
{
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    if (horse == nullptr)
        return;
    const int location = GameData::Instance()->GetHorseData(slot).GetLocation();
    if (location == HorseData::InStall && slot < int(stalls.size())) {
        const Stall* stall = stalls[size_t(slot)];
        MoveModel(horse, stall->GetWaypoint(0));
        horse->SetAngle(stall->GetHorseOrientation() * Pi / 180.0f);
    } else if (location == HorseData::InPaddock) {
        Paddock::Instance()->PutHorse(slot, false);
    }
}

void CourtyardState::PlaceAvatarOnArrival()
{
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    const CourtyardParameters& p = parameters;
    // Back through a gate: its return points, the first gate set winning.
    const CourtyardParameters::Place avatarPlaces[] = { { p.fieldsAvatarPosition, p.fieldsAvatarAngle },
        { p.woodsAvatarPosition, p.woodsAvatarAngle }, { p.beachAvatarPosition, p.beachAvatarAngle },
        { p.cityAvatarPosition, p.cityAvatarAngle } };
    const CourtyardParameters::Place horsePlaces[] = { { p.fieldsHorsePosition, p.fieldsHorseAngle },
        { p.woodsHorsePosition, p.woodsHorseAngle }, { p.beachHorsePosition, p.beachHorseAngle },
        { p.cityHorsePosition, p.cityHorseAngle } };
    CourtyardParameters::Place avatarPlace { yard.GetAvatarPosition(), yard.GetAvatarAngle() };
    CourtyardParameters::Place horsePlace { yard.GetHorsePosition(), yard.GetHorseAngle() };
    for (int gate = 0; gate < CourtyardData::GateCount; ++gate) {
        if (yard.WentTo(gate)) {
            avatarPlace = avatarPlaces[gate];
            horsePlace = horsePlaces[gate];
            break;
        }
    }
    if (avatar != nullptr) {
        MoveModel(avatar, avatarPlace.position);
        avatar->SetAngle(avatarPlace.heading);
    }
    const int slot = yard.GetHorseInHand();
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    if (horse != nullptr && avatar != nullptr) {
        MoveModel(horse, horsePlace.position);
        horse->SetAngle(horsePlace.heading);
        FollowGround(horse);
        const int mode = yard.GetAvatarMode();
        if (mode == CourtyardData::LeadingHorse || mode == CourtyardData::Riding) {
            avatar->TakeHorse(slot);
            if ((yard.IsHorseSaddled() || mode == CourtyardData::Riding) && !horse->IsSaddled())
                avatar->SaddleHorse(slot);
            if (mode == CourtyardData::Riding)
                avatar->StartRiding();
            else
                avatar->ResumeWalking();
        }
    }
    yard.ClearGates();
    gateOpen = {};
    if (avatar != nullptr && avatar->GetMode() == Avatar::LeadingHorse)
        for (int i = 0; i < 100; ++i)
            UpdateLeash(0.01f);
    TerrainManager::Instance()->UpdateTriggers(0.0f, avatar);
    ActivateContainingCameraTriggers();
    ActivateContainingVisibilityTriggers();
}

void CourtyardState::StoreYardPositions()
{
    if (avatar == nullptr)
        return;
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    yard.SetAvatarPosition(PositionOf(avatar));
    yard.SetAvatarAngle(avatar->GetAngle());
    yard.SetAvatarMode(avatar->GetMode());
    Horse* horse = avatar->GetHorse();
    if (horse == nullptr) {
        yard.SetHorseInHand(-1);
        return;
    }
    yard.SetHorseInHand(avatar->GetHorseIndex());
    yard.SetHorsePosition(PositionOf(horse));
    yard.SetHorseAngle(horse->GetAngle());
    yard.SetHorseSaddled(horse->IsSaddled());
    horse->StopTurnAnimations();
    avatar->ReleaseHorse();
}

void CourtyardState::PutHorseIntoPaddock()
{
    if (avatar == nullptr)
        return;
    paddockHorseSlot = avatar->GetHorseIndex();
    Horse* horse = avatar->GetHorse();
    avatar->ReleaseHorse();
    if (horse == nullptr)
        return;
    if (horse->IsSaddled())
        avatar->UnsaddleHorse();
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create("ScriptCourtyardPutHorseIntoPaddock", true));
    if (script != nullptr) {
        ScriptParameters& p = script->GetParameters();
        p.models["avatar"] = avatar;
        p.ints["horseId"] = paddockHorseSlot;
        p.objects["horse"] = horse;
        p.models["horse"] = horse;
        p.positions["waitPositionHorse"] = parameters.horseOutsidePaddock - Vector3(0.0f, 0.0f, 2.0f);
        p.positions["target"] = parameters.horseInsidePaddock;
        p.positions["wayPoint1"] = parameters.horseOutsidePaddock;
        p.positions["wayPoint2"] = parameters.horseAtPaddockDoor;
        p.positions["wayPoint3"] = parameters.horseInsidePaddock;
        const char* outside = PositionOf(horse).z > PositionOf(avatar).z
            ? "Paddock Avatar Outside Position Alternative" : "Paddock Avatar Outside Position";
        if (PositionElement* place = FindPositionElementInCast("Positions", outside))
            p.positions["targetAvatar"] = place->GetTransform()->GetTranslation();
        p.ints["holdSaddle"] = 0;
        horseScript = std::move(script);
    }
    if (ContextActionItem* list = Hud::Instance()->GetContextActionItem())
        list->ClearEntries();
}

void CourtyardState::ClearContextAction()
{
    contextAction = -1;
    Stall::SetContextAction(Stall::NoAction);
}
