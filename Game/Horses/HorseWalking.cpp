// A horse on its own feet: the yard's standing, walking and turning loops,
// turning on the spot, being led and walking a path.
#include "Game/Horses/Horse.h"

#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Gait/RidingAnimationState.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The yard's loops in locomotion order: standing, walking, turning left,
// turning right.
constexpr const char* HorseLoops[] = { "GenericHorse_IdleLoop", "GenericHorse_WalkLoop", "GenericHorse_TurnLeftLoop",
    "GenericHorse_TurnRightLoop" };
// Same order as HorseLoops, as BlendLocomotion uses one index for both lists. That index is also
// compared with the locomotion value, so the enum and the two lists must change together.
constexpr const char* TackLoops[] = { "GenericTack_Idle", "GenericTack_WalkLoop", "GenericTack_TurnLeftLoop",
    "GenericTack_TurnRightLoop" };
constexpr int LoopCount = 4;
// The loops from this index to the end are the turns.
constexpr int FirstTurnLoop = Horse::TurningLeft;

// A led horse that faces its leader this closely needs no turn.
constexpr float FacingLeaderDot = 0.8f;
// A walked path turns the horse this far towards the next point per frame.
constexpr float PathSteerAmount = 0.2f;

bool InYard()
{
    const GameState* current = MainProgram::Instance()->GetCurrentState();
    return current != nullptr && std::strcmp(current->GetName(), "CourtyardState") == 0;
}

Vector3 Normalised(const Vector3& v)
{
    const float length = v.Length();
    // A zero vector comes back unchanged instead of being divided by 0.
    return length > 0.0f ? v * (1.0f / length) : v;
}

float HeadingOf(const Vector3& direction)
{
    // The inverse of the facing (sin h, 0, cos h), hence x before z: the direction (1, 0, 0) gives
    // pi/2.
    return std::atan2(direction.x, direction.z);
}

} // namespace

// All four loops run at once from here on and only their weights decide what is seen, so
// BlendLocomotion can cross-fade without starting anything. A horse on a path is left alone.
void Horse::StartWalkAnimations()
{
    if (followingPath)
        return;
    StopAllAnimations();
    for (int loop = 0; loop < LoopCount; ++loop) {
        Anim::AnimationTracker* tracker = model->FindTracker(HorseLoops[loop]);
        PlayTracker(tracker, true, WalkLoopSpeed);
        if (tracker != nullptr)
            tracker->SetWeight(loop == Standing ? 1.0f : 0.0f);
    }
    if (saddled)
        PlayTackLoops();
    walkBlend = 0.0f;
}

// Endless, from the start, standing.
void Horse::PlayTackLoops()
{
    if (tackModel == nullptr)
        return;
    for (int loop = 0; loop < LoopCount; ++loop) {
        Anim::AnimationTracker* tracker = tackModel->FindTracker(TackLoops[loop]);
        PlayTracker(tracker, true, WalkLoopSpeed);
        if (tracker != nullptr)
            tracker->SetWeight(loop == Standing ? 1.0f : 0.0f);
    }
}

void Horse::StopTurnAnimations()
{
    for (int loop = FirstTurnLoop; loop < LoopCount; ++loop) {
        if (Anim::AnimationTracker* tracker = model->FindTracker(HorseLoops[loop]))
            tracker->SetWeight(0.0f);
    }
    if (tackModel != nullptr) {
        // Every tack loop goes to 0, while the horse keeps its standing and walking weights.
        // BlendLocomotion copies the horse's weights back to the tack of a saddled horse in the
        // yard.
        for (const char* loop : TackLoops) {
            if (Anim::AnimationTracker* tracker = tackModel->FindTracker(loop))
                tracker->SetWeight(0.0f);
        }
    }
    walkBlend = 0.0f;
}

void Horse::StartTurn(float targetAngle, float rate)
{
    const float difference = AngleDifference(heading, targetAngle);
    turning = true;
    // The speed grows with the angle, so a turn takes about 1 / rate seconds whatever its size: a
    // difference of 1.5 at rate 1 turns at 1.5 radians a second.
    turnRate = rate * difference;
    locomotion = difference > 0.0f ? TurningRight : TurningLeft;
    for (int loop = FirstTurnLoop; loop < LoopCount; ++loop) {
        Anim::AnimationTracker* tracker = model->FindTracker(HorseLoops[loop]);
        // A loop that is already running keeps its clock and weight, so a new turn does not make
        // the pose jump.
        if (tracker != nullptr && !tracker->IsActive()) {
            PlayTracker(tracker, true, 1.0f);
            tracker->SetWeight(0.0f);
        }
    }
    remainingTurn = std::fabs(difference);
}

void Horse::TurnStep(float dt)
{
    // A positive step is held to one radian a frame, not to what is left.
    float step = dt * turnRate;
    // A negative step is cut to what is left: with 0.1 remaining, a step of -0.15 becomes -0.1.
    step = step >= 0.0f ? std::clamp(step, 0.0f, 1.0f) : std::clamp(step, -remainingTurn, 0.0f);
    heading += step;
    SetAngle(heading);
    remainingTurn -= std::fabs(step);
    if (remainingTurn <= TurnDoneAngle) {
        turning = false;
        locomotion = Standing;
        // Brought in line with the final heading, since FollowLeader tests facing to decide
        // whether another turn is needed.
        facing = Vector3(std::sin(heading), 0.0f, std::cos(heading));
    }
}

void Horse::SteerTowards(const Vector3& target, float amount)
{
    // facing takes the whole direction at once, while the heading only moves towards it by the
    // given amount.
    facing = Normalised(target - GetTransform()->GetTranslation());
    heading = InterpolateAngle(heading, HeadingOf(facing), amount);
    SetAngle(heading);
}

void Horse::FollowLeader(float dt, Avatar* leader, float distanceFactor)
{
    if (leader == nullptr)
        return;
    FollowLeader(dt, leader->HasMoved(), leader->GetTransform()->GetTranslation(), leader->GetTrailStart(),
        distanceFactor);
}

void Horse::FollowLeader(
    float dt, bool leaderMoved, const Vector3& leaderPosition, const Vector3& trailStart, float distanceFactor)
{
    if (followingPath)
        return;
    // When the leader stands still the horse stops where it is, without turning, and the walk
    // blend runs down.
    if (!leaderMoved) {
        locomotion = Standing;
        walkBlend = std::clamp(walkBlend - dt, 0.0f, 1.0f);
        return;
    }
    const Vector3 position = GetTransform()->GetTranslation();
    const Vector3 toLeader = leaderPosition - position;
    // Scaled by the horse's own radius, so a larger horse keeps a longer distance.
    const float reach = distanceFactor * localBounds.radius;
    bool mayTurn = false;
    if (toLeader.Length() >= reach) {
        locomotion = Walking;
        walkBlend += dt;
    } else {
        // Within reach the blend falls twice as fast as it rises, except during a turn, which
        // keeps it rising.
        if (turning) {
            walkBlend += dt;
        } else {
            locomotion = Standing;
            walkBlend -= 2.0f * dt;
        }
        // A dot product of 0.8 is an angle of about 37 degrees; a horse facing its leader within
        // that just stands.
        if (Normalised(toLeader).Dot(facing) >= FacingLeaderDot) {
            walkBlend = std::clamp(walkBlend, 0.0f, 1.0f);
            return;
        }
        mayTurn = true;
    }
    // Steers for the start of the leader's trail, not for the leader, so the horse walks where the
    // leader walked. A dt of 1/60 gives an amount of 0.05; the limits keep very short and very
    // long frames between 0.01 and 1.
    SteerTowards(trailStart, std::clamp(3.0f * dt, 0.01f, 1.0f));
    // A running turn is not restarted, as that would work out its speed and remaining angle anew
    // every frame.
    if (mayTurn && !turning) {
        facing = Normalised(toLeader);
        StartTurn(heading + AngleDifference(heading, HeadingOf(facing)), 1.0f);
    }
    walkBlend = std::clamp(walkBlend, 0.0f, 1.0f);
}

void Horse::BlendLocomotion(float dt)
{
    if (!InYard())
        return;
    // A leading index of -1 matches no loop, so all four fade out and leave the pose to the
    // paddock's animations.
    const HorseData* data = GetHorseData();
    // In the paddock its own animations rule.
    const int leading = data != nullptr && data->GetLocation() == HorseData::InPaddock ? -1 : locomotion;
    const bool withTack = tackModel != nullptr && saddled;
    for (int loop = 0; loop < LoopCount; ++loop) {
        Anim::AnimationTracker* tracker = model->FindTracker(HorseLoops[loop]);
        if (tracker == nullptr)
            continue;
        // The weight moves by dt, so a full cross-fade takes one second: after a frame of 0.02
        // from standing to walking, standing has 0.98 and walking 0.02.
        const float change = loop == leading ? dt : -dt;
        tracker->SetWeight(std::clamp(tracker->GetWeight() + change, 0.0f, 1.0f));
        Anim::AnimationTracker* tack = withTack ? tackModel->FindTracker(TackLoops[loop]) : nullptr;
        if (tack != nullptr) {
            // The tack copies weight and clock instead of blending by itself, so it cannot drift
            // away from the horse's body.
            tack->SetWeight(tracker->GetWeight());
            tack->SetRawLocalClock(tracker->GetRawLocalClock());
        }
    }
}

// One step of the walk: go on, pause at the stop point, or end. With last index 9 and stop index 4
// the horse walks until currentPoint is 4 and pauses; after ResumeFromStop it goes on to 9, and
// the next step ends the walk.
void Horse::FollowPathStep()
{
    const int last = GetWalkPointCount() - 1;
    if (currentPoint < last && (stopIndex < 1 || currentPoint < stopIndex)) {
        if (pausedAtStop)
            return;
        // A ridden horse whose machine stands still is set going again, which also covers the
        // start after a pause.
        if (ridingAnimations != nullptr && GetRidingAnimationState() == Gait::STOPPED)
            ContinueRidingAnimation();
        SteerTowards(GetWalkPoint(currentPoint + 1), PathSteerAmount);
        AdvanceWaypoint();
    } else if (stopIndex >= 1 && currentPoint >= stopIndex && !pausedAtStop) {
        // Reset comes first because StopRiding deletes the machine.
        if (ridingAnimations != nullptr)
            ResetRidingAnimations();
        if (state == Ridden)
            StopRiding();
        pausedAtStop = true;
        // Cleared so that the same point does not hold the horse again once it resumes.
        stopIndex = -1;
    } else if (currentPoint >= last) {
        if (ridingAnimations != nullptr)
            ResetRidingAnimations();
        if (stopRidingAtPathEnd && state == Ridden)
            StopRiding();
        // The request to stay in the saddle at the end holds for one walk only, so it returns to
        // its default here.
        stopRidingAtPathEnd = true;
        path.Clear();
        followingPath = false;
        pausedAtStop = false;
        stopIndex = -1;
    }
}
