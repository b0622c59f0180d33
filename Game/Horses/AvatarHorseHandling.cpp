// The avatar and its horse: taking, leading, returning, saddling, getting
// on and off, and the activities it shares with the horse.
#include "Game/Horses/Avatar.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/HorseScript.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <cmath>

namespace {

constexpr const char* ReinsMesh = "ReinsShape";
constexpr const char* TackWalkLoop = "GenericTack_WalkLoop";
constexpr const char* TackIdleLoop = "GenericTack_Idle";

// Does nothing without a tack or when the tack has no reins mesh, so callers may pass whatever
// GetTackModel returns.
void ShowReins(Anim::SinewModel* tack, bool visible)
{
    const int reins = tack != nullptr ? tack->FindMesh(ReinsMesh) : -1;
    if (reins >= 0)
        if (Mesh* mesh = tack->GetMesh(reins))
            mesh->SetVisible(visible);
}

} // namespace

// An empty slot changes nothing. Otherwise the pointer, the slot and the stored location change
// together, because ReturnHorse and UnsaddleHorse later use the slot that belongs to this horse.
void Avatar::TakeHorse(int slot)
{
    Horse* taken = HorseManager::Instance()->GetHorse(slot);
    if (taken == nullptr)
        return;
    horse = taken;
    horseSlot = slot;
    GameData::Instance()->GetHorseData(slot).SetLocation(HorseData::TakenOut);
    horse->StartWalkAnimations();
    horseHeading = horse->GetRidingHeading();
    ResetTrail();
    mode = LeadingHorse;
    StopAllAnimations();
    SelectWalkSet(NormalSet);
}

// Only lets go of the horse: it is not deleted and its stored location stays as it was.
// ReturnHorse is the way to put it back in its stall.
void Avatar::ReleaseHorse()
{
    horse = nullptr;
    horseSlot = -1;
    mode = Free;
    StopAllAnimations();
    SelectWalkSet(NormalSet);
}

void Avatar::ReturnHorse()
{
    // The location is written first, since ReleaseHorse sets the slot to -1.
    if (horse != nullptr)
        GameData::Instance()->GetHorseData(horseSlot).SetLocation(HorseData::InStall);
    ReleaseHorse();
}

// Brings the avatar back to standing on its feet, with or without a horse. The old animations are
// stopped before the walk set is played, or the new loops would be stopped too.
void Avatar::ResumeWalking()
{
    if (walkSet == NoWalkSet)
        SelectWalkSet(NormalSet);
    if (horse != nullptr) {
        mode = LeadingHorse;
        horse->StartWalkAnimations();
    } else {
        mode = Free;
    }
    StopAllAnimations();
    walkBlend = 0.0f;
    // Beside a horse the loops run at speed 1, not at the avatar's own speed.
    PlayWalkSet(horse != nullptr ? 1.0f : AnimSpeed());
    // These weights match a walk blend of 0: idle in full, walk not at all.
    if (walkTracker != nullptr)
        walkTracker->SetWeight(0.0f);
    if (idleTracker != nullptr)
        idleTracker->SetWeight(1.0f);
}

// Counterpart of RestartTackLoops; both do nothing without a horse or a tack.
void Avatar::StopTackLoops()
{
    Anim::SinewModel* tack = horse != nullptr ? horse->GetTackModel() : nullptr;
    if (tack == nullptr)
        return;
    StopTracker(tack->FindTracker(TackWalkLoop));
    StopTracker(tack->FindTracker(TackIdleLoop));
}

void Avatar::RestartTackLoops()
{
    Anim::SinewModel* tack = horse != nullptr ? horse->GetTackModel() : nullptr;
    if (tack == nullptr)
        return;
    PlayTracker(tack->FindTracker(TackWalkLoop), true, 1.0f);
    PlayTracker(tack->FindTracker(TackIdleLoop), true, 1.0f);
}

// Moves the avatar from the ground to the horse's back. The horse's facing becomes the heading of
// both, so neither turns at the change.
void Avatar::StartRiding()
{
    if (horse == nullptr)
        return;
    StopAllAnimations();
    horse->StopAllAnimations();
    horse->InitRiding(nullptr);
    horse->SetRiderModel(model);
    const float horseFacing = horse->GetAngle();
    horse->SetRidingHeading(horseFacing);
    heading = horseFacing;
    // Heading 0 points along +z and a quarter turn along +x, the same convention as the atan2 in
    // AvatarSteering.
    headingVector = Vector3(std::sin(heading), 0.0f, std::cos(heading));
    Anim::SinewModel* tack = horse->GetTackModel();
    ShowReins(tack, true);
    StopTackLoops();
    horse->SetTackModel(tack);
    // An update of zero length runs before the riding heading is read back, so horseHeading holds
    // what the horse has after its riding set-up.
    horse->Update(0.0f);
    horseHeading = horse->GetRidingHeading();
    mode = Riding;
}

// Undoes StartRiding: the rider comes off, the reins are hidden and the tack loops run again.
// StartDismounting calls this before its own script.
void Avatar::LeadHorse()
{
    if (horse == nullptr)
        return;
    horse->SetRiderModel(nullptr);
    horse->StopRiding();
    ShowReins(horse->GetTackModel(), false);
    RestartTackLoops();
    mode = LeadingHorse;
}

// Works on the horse in the given slot, which need not be the one being led. The saddle put on is
// of the type last stored by PickUpSaddle.
void Avatar::SaddleHorse(int slot)
{
    Horse* saddled = HorseManager::Instance()->GetHorse(slot);
    if (saddled == nullptr)
        return;
    // The tack is the avatar's: one the horse still wears goes first.
    delete saddled->GetTackModel();
    // The old tack is already deleted, so nothing may use the horse's tack until SetTackModel has
    // replaced it.
    Anim::SinewModel* tack = ModelManager::Instance()->CreateTackModel();
    ShowReins(tack, false);
    saddled->SetTackModel(tack);
    saddled->PutOnSaddle(saddleType, slot);
}

void Avatar::UnsaddleHorse()
{
    if (horse == nullptr)
        return;
    horse->TakeOffSaddle(horseSlot);
    Anim::SinewModel* tack = horse->GetTackModel();
    // The horse lets go of the tack before it is deleted, so it is not left with a dangling
    // pointer. Without a tack, deleting null does no harm.
    horse->SetTackModel(nullptr);
    delete tack;
}

void Avatar::StartStroking()
{
    if (horse == nullptr)
        return;
    // The attention is credited when the stroking starts, not when the script ends.
    if (HorseData* data = horse->GetHorseData())
        data->GetProperties().AddAttention(StrokeAttention);
    StartActivity(StrokingHorse, "ScriptActivityHorse", Vector3(-0.491f, 0.0f, 1.091f), true,
        "AvatarFemale_StrokeNR", "GenericHorse_Stroke", "GenericTack_Stroke");
}

// Needs no check for a horse, as StartActivity makes it. This only plays the mounting; StartRiding
// makes the avatar a rider.
void Avatar::StartMounting()
{
    StartActivity(Mounting, "ScriptActivityMountHorse", Vector3(-0.575f, 0.0f, 0.0f), true, "AvatarFemale_MountNR",
        "GenericHorse_Mount", "GenericTack_Mount");
}

void Avatar::StartDismounting()
{
    // Checked here as well as in StartActivity, because the offset below reads the horse's bounds.
    if (horse == nullptr)
        return;
    // Riding must end first. LeadHorse also sets the mode to LeadingHorse and restarts the tack
    // loops; StartActivity then sets Dismounting and stops the loops of a saddled horse.
    LeadHorse();
    StartActivity(Dismounting, "ScriptActivityDismountHorse",
        Vector3(-1.0f, 0.0f, 0.85f * horse->GetWorldBounds().radius), false, "AvatarFemale_Dismount",
        "GenericHorse_Dismount", "GenericTack_Dismount");
}

// Common start of the shared activities: stops what avatar, horse and tack are playing, then hands
// the models, places and animation names to the script under fixed keys. The offset is in the
// horse's own space, so the avatar's place turns and moves with the horse.
void Avatar::StartActivity(AvatarMode activityMode, const char* script, const Vector3& offset, bool orient,
    const char* avatarAnim, const char* horseAnim, const char* tackAnim)
{
    if (horse == nullptr)
        return;
    mode = activityMode;
    StopAllAnimations();
    horse->StopAllAnimations();
    if (horse->IsSaddled())
        StopTackLoops();
    ScriptParameters p;
    p.models["avatar"] = this;
    p.models["horse"] = horse;
    p.objects["horse"] = horse;
    p.objects["tack"] = horse->GetTackModel();
    p.positions["initial"] = Position();
    horse->GetTransform()->TransformPoint(p.positions["target"], offset);
    // The target orientation is the horse's rotation combined with a quarter turn about the
    // vertical axis. Without orient the key is left out altogether.
    if (orient)
        p.orientations["target_orientation"] = horse->GetTransform()->GetRotation() * Matrix3::RotationY(HalfPi);
    p.strings["avatarAnim"] = avatarAnim;
    p.strings["horseAnim"] = horseAnim;
    p.strings["tackAnim"] = tackAnim;
    activityScript = HorseScript::Start(script, p);
}

void Avatar::UpdateActivityScript(float dt)
{
    if (activityScript == nullptr)
        return;
    activityScript->Update(dt);
    if (!activityScript->IsFinished())
        return;
    // The finished script is dropped first, so the next step returns early and the tack loops,
    // stopped by StartActivity, are restarted just once.
    activityScript.reset();
    RestartTackLoops();
}
