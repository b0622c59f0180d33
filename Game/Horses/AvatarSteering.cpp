/*
 * Turns the player's input into one movement step of the avatar. Steer decides whether the player
 * has control; if so, SteerByPlayer adds the pointer's and the keys' directions into one ground
 * vector, turns the avatar towards it by a limited angle and then asks for running and for walking
 * or slowing. Nothing is stored here: the headings and blends live in the avatar, and the HUD's
 * mouse switch is set anew each step. In the two-part vectors y stands for the world's z.
 */
#include "Game/Horses/AvatarSteering.h"

#include "Game/Horses/Avatar.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Plane.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/World/Collision/ScreenRay.h"

#include <cmath>
#include <limits>

namespace {

// Any value above zero counts as held; there is no dead zone.
bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) > 0.0f;
}

Vector3 PositionOf(const Avatar& avatar)
{
    Vector3 at;
    avatar.GetPosition(&at);
    return at;
}

// The ridden horse's walk start still in its first moments.
bool IsStartingToWalk(const Horse& horse)
{
    const RidingAnimations* riding = horse.GetRidingAnimations();
    const Anim::AnimationTracker* start =
        riding != nullptr ? riding->GetTracker(RidingAnimations::HorseModel, RidingAnimations::WalkStartSlot) : nullptr;
    // The clock alone is not enough: a walk start with hardly any weight has no visible part in
    // the pose and must not block turning.
    return start != nullptr && start->GetRawLocalClock() < AvatarSteering::WalkStartHold
        && start->GetWeight() > AvatarSteering::WalkStartWeight;
}

} // namespace

void AvatarSteering::Steer(Avatar& avatar, float step, const Frame& frame)
{
    Hud::Instance()->mouseEnabled = true;
    if (CanSteer(avatar, frame)) {
        SteerByPlayer(avatar, step, frame);
    } else {
        if (!avatar.IsMoving()) {
            // Running is ended before slowing: on foot SlowDown leaves the walk blend alone as
            // long as the avatar jogs.
            avatar.SetRunning(step, false);
            avatar.SlowDown(step);
        }
        // The avatar stands still while the player chooses an action.
        if (IsContextListBusy())
            avatar.StopMoving();
    }
    avatar.UpdateActivityScript(step);
}

bool AvatarSteering::CanSteer(const Avatar& avatar, const Frame& frame)
{
    return avatar.CanAct() && !IsContextListBusy() && !frame.hudTookMouse && !frame.overviewMapOpen;
}

bool AvatarSteering::IsContextListBusy()
{
    const ContextActionItem* list = Hud::Instance()->GetContextActionItem();
    return list != nullptr && (list->IsListOpen() || list->GetState() == ContextActionItem::ListOpening);
}

// The distance is tested before the vector is made unit length. A hit 3 along x and 4 along z
// gives 25, above 18, so run is true and the direction is (0.6, 0.8). A hit right at the avatar
// gives a zero vector, and a miss leaves both outputs untouched.
bool AvatarSteering::PointerDirection(const Avatar& avatar, const Vector2& pointer, Vector2* direction, bool* run)
{
    const Vector3 at = PositionOf(avatar);
    const Plane ground(Vector3(0.0f, 1.0f, 0.0f), at.y);
    Vector3 hit;
    if (!ground.IntersectRay(ScreenToWorldRay(pointer, PointerRayLength), hit))
        return false;
    Vector2 way(hit.x - at.x, hit.z - at.z);
    *run = way.LengthSquared() > RunDistanceSquared;
    if (way.LengthSquared() > 0.0f)
        way.Normalize();
    *direction = way;
    return true;
}

// Opposite keys cancel out. With the camera looking along +z, forward gives (0, 1) and right gives
// (1, 0); both together give (1, 1), which is not normalized because the caller takes only its
// angle.
Vector2 AvatarSteering::KeyDirection(const Vector3& f)
{
    float across = Held(GameAction::WalkLeft) ? -1.0f : 0.0f;
    if (Held(GameAction::WalkRight))
        across += 1.0f;
    float along = Held(GameAction::WalkForward) ? -1.0f : 0.0f;
    if (Held(GameAction::WalkBack))
        along += 1.0f;
    return Vector2(across * f.z - along * f.x, -across * f.x - along * f.z);
}

// The limit grows with the step: 0.02 s allows 0.1 radians on foot and 0.02 in the saddle. Zero
// makes TurnTowards keep the heading.
float AvatarSteering::TurnRate(const Avatar& avatar, float step)
{
    const Horse* horse = avatar.GetHorse();
    if (!avatar.IsRiding() || horse == nullptr)
        return FootTurnRate * step;
    const int state = horse->GetRidingAnimationState();
    if (state == StandingRidingState || state == StoppingRidingState || IsStartingToWalk(*horse))
        return 0.0f;
    return RidingTurnRate * step;
}

// Lands exactly on the target once it is within rate, so the heading does not swing around it.
// From 0 towards 1 at rate 0.1 the result is 0.1; from 0.95 it is 1.
float AvatarSteering::TurnTowards(float heading, float target, float rate)
{
    const float delta = AngleDifference(heading, target);
    if (std::fabs(delta) > rate)
        return delta > 0.0f ? heading + rate : heading - rate;
    return target;
}

void AvatarSteering::SteerByPlayer(Avatar& avatar, float step, const Frame& frame)
{
    bool moving = false;
    bool run = false;
    Vector2 way;
    if (Held(GameAction::WalkToPointer)) {
        // The click walks the avatar: the HUD leaves it alone this step.
        Hud::Instance()->mouseEnabled = false;
        // Set even if the ray misses the ground: the way is then zero and, without keys, the
        // avatar walks on along its present heading.
        moving = true;
        InputController* input = InputController::Instance();
        const Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
        PointerDirection(avatar, pointer, &way, &run);
    }
    if (Held(GameAction::WalkRun))
        run = true;
    if (frame.avatarCameraActive)
        way += KeyDirection(frame.cameraGroundForward);
    constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    // Cancelled keys must not reach atan2, which would return 0 for a zero vector and turn the
    // avatar towards +z.
    if (std::fabs(way.x) > Epsilon || std::fabs(way.y) > Epsilon) {
        moving = true;
        const float target = std::atan2(way.x, way.y);
        avatar.SetAngle(TurnTowards(avatar.GetAngle(), target, TurnRate(avatar, step)));
    }
    // The run key alone does not move the avatar. SetRunning is still called with false, so that a
    // jog can fade out.
    run = run && moving && avatar.CanStartActivity();
    avatar.SetRunning(step, run);
    if (moving)
        avatar.MoveForward(step);
    else
        avatar.SlowDown(step);
}
