// A ridden horse: its gait machine, steering and hooves.
#include "Game/Horses/Horse.h"

#include "Game/Horses/Gait/HorseMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TwoPi = 2.0f * Pi;

// Into [0, 2 pi): a turn that lands on 2 pi is 0.
float WrapHeading(float angle)
{
    // fmod keeps the sign of its input, so -0.5 stays -0.5 and needs a full turn added, giving
    // about 5.78. A tiny negative angle can round to exactly 2 pi in that addition, which the last
    // line turns into 0.
    angle = std::fmod(angle, TwoPi);
    if (angle < 0.0f)
        angle += TwoPi;
    return angle >= TwoPi ? 0.0f : angle;
}

} // namespace

// Can be called again while riding: an existing machine and existing effects are kept, and the
// machine is only reset. Without a cast the horse still gets its gait machine, but no hoof
// effects.
void Horse::InitRiding(Cast* cast)
{
    if (ridingAnimations == nullptr)
        ridingAnimations = new RidingAnimations(model);
    // A machine a script made without a cast joins the riding state's.
    if (cast != nullptr && CastManager::Instance()->FindCastOf(ridingAnimations) == nullptr)
        cast->Add(ridingAnimations, "RidingAnimations", false);
    ridingAnimations->Reset();
    model->SetRootMotion(true);
    // Rider and tack may have been set before the machine existed, when their setters could only
    // store them. They are handed over here.
    if (riderModel != nullptr)
        ridingAnimations->SetRiderModel(riderModel);
    if (tackModel != nullptr)
        ridingAnimations->SetTackModel(tackModel);
    if (cast != nullptr && movementEffects == nullptr)
        movementEffects = new HorseMovementEffects(cast);
    state = Ridden;
}

// Drops what InitRiding made. The pointers must become null, since the gait requests test them to
// know whether the horse is ridden by a machine. The rider and tack models are kept for the next
// InitRiding.
void Horse::StopRiding()
{
    if (ridingAnimations != nullptr) {
        // The riding state's cast must never hold a machine that is gone.
        if (Cast* cast = CastManager::Instance()->FindCastOf(ridingAnimations))
            cast->Remove(ridingAnimations);
        delete ridingAnimations;
        ridingAnimations = nullptr;
    }
    delete movementEffects;
    movementEffects = nullptr;
    state = Normal;
}

void Horse::SetTackModel(Anim::SinewModel* tack)
{
    tackModel = tack;
    if (ridingAnimations != nullptr)
        ridingAnimations->SetTackModel(tack);
}

void Horse::SetRiderModel(Anim::SinewModel* rider)
{
    riderModel = rider;
    if (ridingAnimations != nullptr)
        ridingAnimations->SetRiderModel(rider);
}

// Gait requests ----------------------------------------------------------------

int Horse::GetRidingAnimationState() const
{
    // Without a machine the horse reads as STOPPED, so callers can compare gaits without a null
    // test of their own.
    return ridingAnimations != nullptr ? ridingAnimations->GetCurrentState() : int(Gait::STOPPED);
}

float Horse::GetGaitSpeed() const
{
    return ridingAnimations != nullptr ? ridingAnimations->GetSpeed() : 0.0f;
}

void Horse::ContinueRidingAnimation()
{
    if (ridingAnimations != nullptr)
        ridingAnimations->SpeedUp(true);
}

void Horse::StartRidingAnimation()
{
    if (ridingAnimations != nullptr)
        ridingAnimations->SpeedUp(false);
}

void Horse::SlowRidingAnimation()
{
    if (ridingAnimations != nullptr)
        ridingAnimations->SlowDown(true);
}

void Horse::ResetRidingAnimations()
{
    if (ridingAnimations != nullptr)
        ridingAnimations->Reset();
}

bool Horse::IsGalloping() const
{
    // Both states must be GALLOP, so a horse that has only just changed into the gallop does not
    // count yet.
    return ridingAnimations != nullptr && ridingAnimations->GetCurrentState() == Gait::GALLOP
        && ridingAnimations->GetPreviousState() == Gait::GALLOP;
}

void Horse::StartJump(int kind)
{
    if (ridingAnimations != nullptr)
        ridingAnimations->Jump(kind);
}

void Horse::Disobey(bool left)
{
    if (ridingAnimations != nullptr)
        ridingAnimations->Disobey(left);
}

bool Horse::QuickStart()
{
    // A false answer can also mean that there is no machine to ask.
    return ridingAnimations != nullptr && ridingAnimations->QuickStart();
}

bool Horse::QuickStop()
{
    return ridingAnimations != nullptr && ridingAnimations->QuickStop();
}

// The frame while ridden ---------------------------------------------------------

void Horse::SteerRidden(float dt)
{
    // Turns the rein input into a heading in three cases: standing, turning on the spot, and
    // moving. Each case settles input and factor; the common part below smooths the input, turns
    // the heading and passes the result to the machine.
    if (ridingAnimations == nullptr)
        return;
    const int current = ridingAnimations->GetCurrentState();
    float input = steerInput;
    float factor = 0.0f;
    if (current == Gait::STOPPED) {
        // Held past the threshold while standing, the rein turns the horse
        // on the spot.
        if (input < -TurnOnSpotInput || input > TurnOnSpotInput) {
            turnOnSpotTimer += dt;
            // After a release the timer is 0, so the first frame with a positive dt already starts
            // the turn.
            if (turnOnSpotTimer > 0.0f) {
                if (input < 0.0f)
                    ridingAnimations->TurnLeft();
                else
                    ridingAnimations->TurnRight();
            }
        } else {
            turnOnSpotTimer = 0.0f;
        }
        // With no input and factor 0 the heading stays put, while the smoothed steering left from
        // the ride runs out towards 0.
        input = 0.0f;
    } else if (current == Gait::TURN_LEFT || current == Gait::TURN_RIGHT) {
        const bool left = current == Gait::TURN_LEFT;
        // The turn ends as soon as the rein is let back to the threshold or past it. For a left
        // turn that means an input above -TurnOnSpotInput.
        if (left ? input > -TurnOnSpotInput : input < TurnOnSpotInput)
            ridingAnimations->EndTurn();
        // Until the machine leaves the turn state, the horse steers fully to that side, whatever
        // the rein says.
        input = left ? -1.0f : 1.0f;
        factor = 1.0f;
    } else {
        // The gait decides how strongly the rein turns the horse. A factor of practically 0 also
        // cancels the input, so the smoothed steering does not build up unseen.
        factor = ridingAnimations->GetSteerFactor();
        if (std::fabs(factor) <= SteerFactorEpsilon)
            input = 0.0f;
    }
    // Closes part of the gap each frame: from 0 towards 1 with dt * SteerSmoothing at 0.1 gives
    // 0.1, then 0.19. In a long frame the product can exceed 1 and overshoot, which the clamp
    // holds at the limits.
    smoothedSteer = std::clamp(smoothedSteer + (input - smoothedSteer) * dt * SteerSmoothing, -1.0f, 1.0f);
    // Used up each frame, so the rein must be set again before the next one or it counts as let
    // go.
    steerInput = 0.0f;
    ridingHeading = WrapHeading(ridingHeading + smoothedSteer * factor * dt);
    heading = ridingHeading;
    ridingAnimations->ApplySteering(smoothedSteer);
    ridingAnimations->Update(dt);
    // The heading was written directly here, so the orientation has to be marked as out of date.
    orientationDirty = true;
}

void Horse::UpdateHoofEffects(float dt)
{
    if (movementEffects == nullptr)
        return;
    const int gait = GetRidingAnimationState();
    // A standing horse reports no hooves, and its footDown flags keep their values. A hoof that
    // was down when it stopped must therefore lift before it reports again. The effects themselves
    // are still updated.
    if (gait != Gait::STOPPED) {
        for (int foot = 0; foot < FootCount; ++foot)
            ReportHoof(foot, gait);
    }
    movementEffects->Update(*GetTransform(), gait, dt);
}

// A hoof that comes down reports where, on which ground.
void Horse::ReportHoof(int foot, int gait)
{
    const int bone = footBones[size_t(foot)];
    // A foot without a bone is skipped.
    if (bone < 0)
        return;
    Matrix4 boneMatrix;
    model->GetBoneMatrix(bone, boneMatrix);
    const Vector3 local = boneMatrix.GetTranslation();
    bool& down = footDown[size_t(foot)];
    // Reports only the change from up to down: a hoof at or above FootUpHeight clears the flag,
    // the first frame below it reports, and further frames below it stay silent.
    if (local.y >= FootUpHeight) {
        down = false;
        return;
    }
    if (down)
        return;
    down = true;
    Vector3 point;
    // The height is set to 0 in the model's space, so the point lies on the horse's own ground
    // plane rather than at the bone.
    GetTransform()->TransformPoint(point, Vector3(local.x, 0.0f, local.z));
    // Below the water level the point is lifted to the surface and both water grounds are reported
    // at full strength, in place of the ground's own types and tint.
    if (point.y < ground.waterLevel) {
        point.y = ground.waterLevel;
        movementEffects->OnHoofDown(WaterGround, WaterGround, 1.0f, point, foot, gait);
        movementEffects->OnHoofDown(Water2Ground, Water2Ground, 1.0f, point, foot, gait);
    } else {
        movementEffects->OnHoofDown(ground.groundType1, ground.groundType2, ground.tint.a, point, foot, gait);
    }
}

void Horse::RenderMovementEffects()
{
    if (movementEffects != nullptr)
        movementEffects->Render();
}
