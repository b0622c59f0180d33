// The yard's horses and stalls: the led horse, the horse blockers, the
// saddle rack, the stalls' update, the paddock script, and where avatar and
// horse stand when the yard is entered and what is stored when it is left.
#include "Game/Places/CourtyardState.h"

#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/World/CastLookup.h"
#include "Game/World/PositionElement.h"
#include "Game/World/TerrainArea.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

// Keeps the yard's horses, stalls, saddles and blocked areas in step with what the avatar has in
// hand. During play the led horse moves in the movement sub-steps, while blockers, rack and stalls
// follow once per frame. PutHorseIntoPaddock hands the horse to a script, which UpdateHorseScript
// then runs to its end. StoreYardPositions and PlaceAvatarOnArrival are a pair: the first saves
// places, mode and saddle on leaving and lets the horse go, the second rebuilds the same situation
// on entry. In both, saddle and horse must be handled in a fixed order.
void CourtyardState::UpdateHorses(float step)
{
    Horse* horse = avatar != nullptr ? avatar->GetHorse() : nullptr;
    if (horse != nullptr) {
        // Following comes before the activities box, so the box is placed at the horse's new
        // position.
        if (avatar->IsLeadingHorse())
            horse->FollowLeader(step, avatar, parameters.horseWalkingDistance);
        if (avatar->IsLeadingHorse() || avatar->IsRiding())
            horse->PlaceActivitiesBox(step, parameters.activitiesBoxOffset, parameters.activitiesBoxExtent);
        horse->SetSlotIndex(avatar->GetHorseIndex());
    }
    // Runs even without an avatar or a horse in hand, and after the led horse has taken its step
    // behind the avatar.
    if (mode == Walking || mode == CleaningMode)
        HorseManager::Instance()->UpdateAll(step);
}

void CourtyardState::UpdateHorseScript(float step)
{
    if (horseScript == nullptr)
        return;
    horseScript->Update(step);
    if (!horseScript->IsFinished())
        return;
    if (avatar != nullptr && avatar->HasActivity())
        GameData::Instance()->ShowFirstPlayedMessage("FirstHorseCollected", "FirstHorseCollected", 2);
    // Dropping the finished script makes this method return at once until PutHorseIntoPaddock sets
    // a new one.
    horseScript.reset();
}

// The areas a horse may not enter block only while there is a horse.
void CourtyardState::UpdateHorseBlockers()
{
    const bool hasHorse = avatar != nullptr && avatar->HasHorse();
    // The areas are looked up by name just when the state changes, not in each frame.
    if (hasHorse == horseBlockersShown)
        return;
    horseBlockersShown = hasHorse;
    for (const String& name : horseBlockerNames)
        if (TerrainArea* blocker = FindObjectInCast<TerrainArea>("Blocker", name.CStr()))
            blocker->SetVisible(hasHorse);
}

// A saddle in the avatar's hands or on the horse in hand is not free. With two owned, one carried
// and one on the horse, the result is 0 and the rack is hidden. The result can fall below zero, so
// callers should test for more than 0.
int CourtyardState::CountFreeSaddles() const
{
    int free = ownedSaddles;
    if (avatar != nullptr && avatar->IsCarryingSaddle())
        --free;
    if (avatar != nullptr && avatar->GetHorse() != nullptr && avatar->GetHorse()->IsSaddled())
        --free;
    return free;
}

void CourtyardState::UpdateSaddleRack(float /*dt*/)
{
    const bool shown = CountFreeSaddles() > 0;
    if (shown == saddleRackShown)
        return;
    saddleRackShown = shown;
    if (TerrainElement* rack = FindTerrainElementInCast("Level", "SaddleCarry"))
        rack->SetVisible(saddleRackShown);
}

// With empty hands each stall's triggers are tested, and with a horse just the triggers of that
// horse's own stall.
void CourtyardState::UpdateStalls(float dt)
{
    const CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    const bool withHorse = avatar != nullptr && avatar->HasHorse();
    int current = -1;
    for (int i = 0; i < int(stalls.size()); ++i) {
        Stall* stall = stalls[size_t(i)];
        stall->Update(dt, RandomRange(0, 2) == 0);
        if (!withHorse) {
            stall->UpdateTriggers(dt, avatar);
            // If several stalls are triggered at once, the last one in the list wins.
            if (stall->IsTriggerActive())
                current = i;
        }
        // strawNames runs parallel to stalls and needs an entry for each. The dirt value is used
        // directly as opacity, so a stall with dirt 0 shows no dirty straw.
        if (TerrainElement* dirt = FindTerrainElementInCast("Sector", strawNames[size_t(i)].CStr()))
            dirt->SetAlpha(yard.GetStallDirt(i));
    }
    // With a horse in hand the loop tests no triggers, so this is -1.
    Stall::SetTriggeredStall(current);
    // The led or ridden horse's own stall offers putting it back.
    if (avatar != nullptr && (avatar->IsLeadingHorse() || avatar->IsRiding())) {
        const int slot = avatar->GetHorseIndex();
        // Guards against a slot of -1 and against slots beyond the list of stalls.
        if (slot >= 0 && slot < int(stalls.size()))
            stalls[size_t(slot)]->UpdateTriggers(dt, avatar);
    }
}

void CourtyardState::PlaceHorseAtHome(int slot)
{
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    if (horse == nullptr)
        return;
    const int location = GameData::Instance()->GetHorseData(slot).GetLocation();
    // A horse that is neither in its stall nor in the paddock stays where it is, and so does a
    // stall horse whose slot has no stall.
    if (location == HorseData::InStall && slot < int(stalls.size())) {
        const Stall* stall = stalls[size_t(slot)];
        MoveModel(horse, stall->GetWaypoint(0));
        // The stall gives degrees and the horse takes radians: 90 becomes about 1.57.
        horse->SetAngle(stall->GetHorseOrientation() * Pi / 180.0f);
    } else if (location == HorseData::InPaddock) {
        Paddock::Instance()->PutHorse(slot, false);
    }
}

// The stored horse back in hand: led (saddled again when it was) or
// ridden, the saddle going straight from the avatar's hands onto it.
void CourtyardState::TakeStoredHorse(int slot, int storedMode, bool saddled, int saddleType)
{
    // The avatar must exist here; PlaceAvatarOnArrival checks that. Any other stored mode leaves
    // the horse standing untaken.
    if (storedMode != CourtyardData::LeadingHorse && storedMode != CourtyardData::Riding)
        return;
    avatar->TakeHorse(slot);
    // A led horse without a saddle is finished here. A ridden one is always saddled, whatever the
    // saddled flag says.
    if (storedMode == CourtyardData::LeadingHorse && !saddled)
        return;
    // The saddle must be in the avatar's hands before it can go onto the horse, and the hands are
    // emptied before riding or walking begins.
    avatar->PickUpSaddle(saddleType);
    avatar->SaddleHorse(slot);
    avatar->DropSaddle();
    if (storedMode == CourtyardData::Riding)
        avatar->StartRiding();
    else
        avatar->ResumeWalking();
}

// Places avatar and horse first, gives the horse back into the avatar's hand next, and then
// settles leash and triggers, which depend on the final places.
void CourtyardState::PlaceAvatarOnArrival()
{
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    const CourtyardParameters& p = parameters;
    // Back through a gate: its return points, the first gate set winning.
    const CourtyardParameters::Place avatarPlaces[] = { { p.fieldsAvatarPosition, p.fieldsAvatarAngle },
        { p.woodsAvatarPosition, p.woodsAvatarAngle }, { p.beachAvatarPosition, p.beachAvatarAngle },
        { p.cityAvatarPosition, p.cityAvatarAngle } };
    // Both tables are indexed by gate number, so they must keep the gates' order and hold
    // GateCount entries.
    const CourtyardParameters::Place horsePlaces[] = { { p.fieldsHorsePosition, p.fieldsHorseAngle },
        { p.woodsHorsePosition, p.woodsHorseAngle }, { p.beachHorsePosition, p.beachHorseAngle },
        { p.cityHorsePosition, p.cityHorseAngle } };
    CourtyardParameters::Place avatarPlace { yard.GetAvatarPosition(), yard.GetAvatarAngle() };
    CourtyardParameters::Place horsePlace { yard.GetHorsePosition(), yard.GetHorseAngle() };
    // The stored places hold unless a gate was used. If gates 1 and 3 are both set, gate 1 wins
    // and the woods places are taken.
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
        horse->SnapToGround();
        TakeStoredHorse(slot, yard.GetAvatarMode(), yard.IsHorseSaddled(), yard.GetCarriedSaddle());
    }
    // Cleared after the stored places have been read. Left set, it would keep StoreYardPositions
    // from saving the places on the next departure.
    yard.SetNewDayDefaults(false);
    // A gate left set would bring the next arrival back to it as well.
    yard.ClearGates();
    gateOpen = {};
    // A hundred steps of 0.01 let the rope settle for one simulated second, so it does not swing
    // into place before the player's eyes.
    if (avatar != nullptr && avatar->IsLeadingHorse())
        for (int i = 0; i < 100; ++i)
            UpdateLeash(0.01f);
    // No time passes; this brings the triggers up to date with the avatar's new place.
    TerrainManager::Instance()->UpdateTriggers(0.0f, avatar);
    ActivateContainingCameraTriggers();
    ActivateContainingVisibilityTriggers();
}

// The new day's places are already stored (the new-day defaults): then
// only the horse is let go.
void CourtyardState::StoreYardPositions()
{
    if (avatar == nullptr)
        return;
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    const bool stored = yard.HasNewDayDefaults();
    if (!stored) {
        yard.SetAvatarPosition(PositionOf(avatar));
        yard.SetAvatarAngle(avatar->GetAngle());
        yard.SetAvatarMode(avatar->GetMode());
    }
    Horse* horse = avatar->GetHorse();
    if (horse == nullptr) {
        // -1 stands for empty hands.
        yard.SetHorseInHand(-1);
        return;
    }
    // Everything is read before the horse is let go below, since afterwards neither the saddle nor
    // the horse could be asked for through the avatar.
    if (!stored) {
        yard.SetHorseInHand(avatar->GetHorseIndex());
        yard.SetHorsePosition(PositionOf(horse));
        yard.SetHorseAngle(horse->GetAngle());
        yard.SetSaddleType(avatar->GetCarriedSaddle());
        yard.SetHorseSaddled(horse->IsSaddled());
    }
    // The order is fixed: dismount, unsaddle, and give the horse back last, because the earlier
    // steps need it to be the avatar's.
    if (avatar->IsRiding())
        avatar->LeadHorse();
    if (horse->IsSaddled())
        avatar->UnsaddleHorse();
    horse->StopTurnAnimations();
    avatar->ReturnHorse();
}

void CourtyardState::PutHorseIntoPaddock()
{
    if (avatar == nullptr)
        return;
    // Remembered before the release, as the script needs the slot after the avatar has given the
    // horse up.
    paddockHorseSlot = avatar->GetHorseIndex();
    Horse* horse = avatar->GetHorse();
    if (horse == nullptr)
        return;
    // The avatar takes the saddle off and carries it; the saddle comes off
    // while the horse is still the avatar's, or it would stay on.
    const int saddle = horse->GetHorseData() != nullptr ? horse->GetHorseData()->GetSaddle() : 0;
    // A saddle value of 0 means that the horse wears none.
    if (saddle != 0) {
        avatar->PickUpSaddle(saddle);
        avatar->UnsaddleHorse();
    }
    avatar->ReleaseHorse();
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create("ScriptCourtyardPutHorseIntoPaddock", true));
    if (script != nullptr) {
        ScriptParameters& p = script->GetParameters();
        p.models["avatar"] = avatar;
        p.ints["horseId"] = paddockHorseSlot;
        p.objects["horse"] = horse;
        p.models["horse"] = horse;
        // The horse waits two units in front of the outside point along z: with that point at z 10
        // it waits at z 8.
        p.positions["waitPositionHorse"] = parameters.horseOutsidePaddock - Vector3(0.0f, 0.0f, 2.0f);
        p.positions["target"] = parameters.horseInsidePaddock;
        p.positions["wayPoint1"] = parameters.horseOutsidePaddock;
        p.positions["wayPoint2"] = parameters.horseAtPaddockDoor;
        p.positions["wayPoint3"] = parameters.horseInsidePaddock;
        // The avatar's place depends on which side of the horse it stands: with the horse at z 5
        // and the avatar at z 3 the alternative is used. If the place is not found, targetAvatar
        // is simply not set.
        const char* outside = PositionOf(horse).z > PositionOf(avatar).z
            ? "Paddock Avatar Outside Position Alternative" : "Paddock Avatar Outside Position";
        if (PositionElement* place = FindPositionElementInCast("Positions", outside))
            p.positions["targetAvatar"] = place->GetTransform()->GetTranslation();
        // Asked after the unsaddling above, so a saddle just taken off counts as held.
        p.ints["holdSaddle"] = avatar->IsCarryingSaddle() ? 1 : 0;
        horseScript = std::move(script);
    }
    // The entries listed so far were made for an avatar with a horse in hand.
    if (ContextActionItem* list = Hud::Instance()->GetContextActionItem())
        list->ClearEntries();
}

// The chosen action is kept twice, here and in Stall. OnMessage sets both, so both must be cleared
// together.
void CourtyardState::ClearContextAction()
{
    contextAction = -1;
    Stall::SetContextAction(Stall::NoAction);
}
