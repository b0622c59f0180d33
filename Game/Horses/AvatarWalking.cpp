// The avatar on its feet (and the gait requests while it rides): the
// player's pushes, the walk and jog blends, the trail and the walk sets.
#include "Game/Horses/Avatar.h"

#include "Game/Data/GameData.h"
#include "Game/Horses/Horse.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

namespace {

struct WalkLoops
{
    const char* walk;
    const char* idle;
};

constexpr const char* FemaleWalkLoop = "AvatarFemale_WalkLoopNR";
constexpr const char* MaleWalkLoop = "AvatarMale_WalkLoopNR";

// By walk set; the normal and jogging sets take the walk loop of the
// avatar's sex where this says null.
constexpr WalkLoops WalkSets[Avatar::WalkSetCount] = {
    { nullptr, "AvatarFemale_IdleNR" },
    { "AvatarFemale_JoggingLoop", nullptr },
    { "AvatarFemale_WalkLoopSaddleNR", "AvatarFemale_IdleSaddleNR" },
    { "AvatarFemale_walk_loop_bucket", "AvatarFemale_stand_bucket" },
    { "Avatar_WalkWithWaterCan_Loop", "Avatar_IdleWithWaterCan" },
    { "Avatar_WalkWithSeedBag_Loop", "Avatar_IdleWithSeedBag" },
    { "Avatar_WalkWithBroom_Loop", "Avatar_IdleWithBroom" },
};

const char* NormalWalkLoop()
{
    return GameData::Instance()->GetAvatarData().IsMale() ? MaleWalkLoop : FemaleWalkLoop;
}

} // namespace

// Only looks up the two trackers; it neither stops the old ones nor plays the new. Callers stop
// the old loops first, as their pointers are lost here. In the jogging set the idle tracker is the
// normal walk loop, so the same pair of weights fades from walk to jog.
void Avatar::SelectWalkSet(WalkSet set)
{
    walkSet = set;
    const WalkLoops& loops = WalkSets[set];
    walkTracker = model->FindTracker(loops.walk != nullptr ? loops.walk : NormalWalkLoop());
    idleTracker = model->FindTracker(loops.idle != nullptr ? loops.idle : NormalWalkLoop());
}

void Avatar::PlayWalkSet(float speed)
{
    PlayTracker(walkTracker, true, speed);
    PlayTracker(idleTracker, true, speed);
}

void Avatar::MoveForward(float dt)
{
    trail.push_back(Position());
    // Keeps the trail bounded by dropping its oldest point.
    if (int(trail.size()) > MaxTrailPoints)
        trail.pop_front();
    if (IsRiding()) {
        // Only a standing horse is started; later pushes leave its gait alone.
        if (horse != nullptr && horse->GetRidingAnimationState() == 0)
            horse->StartRidingAnimation();
    } else if (!blocked) {
        // The blend rises by speed times time: at speed 1, steps of 0.25 s take it from 0 to 1 in
        // four. A blocked avatar gains nothing.
        walkBlend = Clamp(walkBlend + AnimSpeed() * dt, 0.0f, 1.0f);
    }
    // Tested before moved is set, so the trail is reset on just the first step after a stop.
    if (!moved)
        ResetTrail();
    moved = true;
}

void Avatar::SlowDown(float dt)
{
    if (IsRiding()) {
        // A horse following a path is not slowed, since it is not the player who moves it.
        if (horse != nullptr && !horse->IsFollowingPath() && horse->GetRidingAnimationState() != 0)
            horse->SlowRidingAnimation();
    } else if (!jogging) {
        // Skipped while jogging: the walk blend stays up until SetRunning has faded the jog out.
        walkBlend = Clamp(walkBlend - AnimSpeed() * dt, 0.0f, 1.0f);
    }
    moved = false;
}

void Avatar::StopMoving()
{
    if (IsRiding()) {
        if (horse != nullptr)
            horse->ResetRidingAnimations();
    } else {
        walkBlend = 0.0f;
    }
    moved = false;
}

// A ridden horse changes gait through its own animations, one request at a time. On foot the jog
// blend moves towards 1 or 0, and jogging starts only from a full walk and ends only when the
// blend is back at 0.
void Avatar::SetRunning(float dt, bool run)
{
    if (IsRiding()) {
        if (horse == nullptr)
            return;
        const int gait = horse->GetRidingAnimationState();
        if (run && gait == 1)
            horse->ContinueRidingAnimation();
        else if (!run && gait == 2)
            horse->SlowRidingAnimation();
        return;
    }
    const float step = JogBlendRate * AnimSpeed() * dt;
    jogBlend = Clamp(run && !blocked ? jogBlend + step : jogBlend - step, 0.0f, 1.0f);
    // The exact limits can be tested because Clamp makes both blends reach 1 and 0.
    if (walkBlend >= 1.0f && run && !jogging)
        StartJogging();
    else if (jogBlend <= 0.0f && !run && jogging)
        StopJogging();
}

void Avatar::StartJogging()
{
    jogging = true;
    // The jog blend may have risen while the walk was still building up; it starts again from 0 so
    // the jog fades in from the walk.
    jogBlend = 0.0f;
    // The standing loop is shut off before SelectWalkSet replaces the pointer to it.
    if (idleTracker != nullptr)
        idleTracker->Deactivate();
    SelectWalkSet(JoggingSet);
    // Only the jogging loop is started. The other tracker is now the walk loop, which goes on from
    // where it is at full weight, so the pose does not jump.
    PlayTracker(walkTracker, true, AnimSpeed());
    if (walkTracker != nullptr)
        walkTracker->SetWeight(0.0f);
    if (idleTracker != nullptr)
        idleTracker->SetWeight(1.0f);
}

void Avatar::StopJogging()
{
    jogging = false;
    // Here the walk tracker is still the jogging loop; after SelectWalkSet it is the normal walk
    // loop again.
    if (walkTracker != nullptr)
        walkTracker->Deactivate();
    SelectWalkSet(NormalSet);
    PlayTracker(idleTracker, true, AnimSpeed());
    // The weights add up to 1: a walk blend of 0.75 gives 0.75 walk and 0.25 idle.
    if (walkTracker != nullptr)
        walkTracker->SetWeight(walkBlend);
    if (idleTracker != nullptr)
        idleTracker->SetWeight(1.0f - walkBlend);
}
