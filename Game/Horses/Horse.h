// Horse: one of the player's horses as a game model, built by the model
// manager around a horse model assembled from its record. It walks paths
// and point lists (HorseBase), turns on the spot, follows the avatar that
// leads it, blends its standing, walking and turning loops in the yard,
// wears its tack, carries the rider and tack models while ridden and plays
// its gaits through its riding animations, reports hoof touch-downs to its
// movement effects, and fades out and in.
//
// Contract:
// - State: 0 normal, 2 ridden, 4 fading out, 5 fading in, 6 fading out
//   before a move. A fade-over (6) moves the horse when it is gone and
//   fades it back in (5); a fade ends in 0.
// - The riding animations exist from InitRiding to StopRiding (or the
//   destructor); without them every gait request does nothing (false) and
//   GetGaitSpeed answers 0. The movement effects exist only for a ride
//   begun with a cast.
// - Steering keeps the riding heading in [0, 2 pi).
// - UpdateCollisionBox only places the box; it moves nothing.
// - GetHorseData answers null while the horse has no slot.
// - Deleting the horse takes it off the yard's footsteps (GameModel).
// - Main thread only.
#pragma once

#include "Game/Horses/HorseBase.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/OrientedBox.h"

#include <array>

class Avatar;
class Cast;
class HorseData;
class HorseMovementEffects;
class Matrix3;
class Ray;
class RidingAnimations;

class Horse : public HorseBase
{
public:
    // Which loop leads the blend of the yard.
    enum Locomotion
    {
        Standing = 0,
        Walking = 1,
        TurningLeft = 2,
        TurningRight = 3,
    };
    static constexpr int FootCount = 4;
    static constexpr const char* FootBones[FootCount] = { "bjBall_R", "bjBall_L", "bjToe1_R", "bjToe1_L" };
    static constexpr const char* LipBone = "bjLip";
    // A foot is up from this height, in the model's space.
    static constexpr float FootUpHeight = 0.15f;
    // The yard's walking and turning loops play this fast.
    static constexpr float WalkLoopSpeed = 1.1033567f;
    // A steer input past this, held while standing, turns on the spot.
    static constexpr float TurnOnSpotInput = 0.3f;
    // A gait's steer factor within this counts as none.
    static constexpr float SteerFactorEpsilon = 0.001f;
    // How fast the smoothed steer follows the input, per second.
    static constexpr float SteerSmoothing = 8.0f;
    // A turn on the spot ends within this angle.
    static constexpr float TurnDoneAngle = 0.01f;
    // The grounds the hooves report in water.
    static constexpr int WaterGround = 6;
    static constexpr int Water2Ground = 8;

    explicit Horse(Anim::SinewModel* owned);
    ~Horse() override;

    const char* GetClassName() const override { return "Horse"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override;
    void Update(float dt) override;
    void SetOrientation(const Matrix3& rotation) override;
    void SetRotationY(float angle) override;
    void OnFadeFinished() override;
    void SetAngle(float angle) override;

    // Heading and placement.
    void SetRidingHeading(float angle);
    float GetRidingHeading() const { return ridingHeading; }
    void SetHeightAndPitch(float newHeight, float newPitch);
    // Settles a placed horse on the ground under it (nothing where there is
    // no ground).
    void SnapToGround();
    // The box turns with the horse: its centre is the horse's position plus
    // the offset turned by the horse's rotation, its half extents as given.
    void UpdateCollisionBox(float dt, const Vector3& offset, const Vector3& halfExtents);
    // The yard's name for placing the box in which it offers the led
    // horse's actions; the same box.
    void PlaceActivitiesBox(float dt, const Vector3& offset, const Vector3& halfExtents)
    {
        UpdateCollisionBox(dt, offset, halfExtents);
    }
    const OrientedBox& GetCollisionBox() const { return collisionBox; }
    void GetLipTransform(Matrix4* out) const;
    HorseData* GetHorseData() const;
    void GetForwardRay(float angleOffset, float length, Ray* out) const;
    bool IsCollisionFree() const;
    void RenderMovementEffects();
    void SetSlotIndex(int slot) { slotIndex = slot; }
    int GetSlotIndex() const { return slotIndex; }
    int GetState() const { return state; }
    void SetInView(bool on) { inView = on; }
    bool IsInView() const { return inView; }

    // Walking, turning and following.
    void StartWalkAnimations();
    // The turn loops (and the tack's loops) lose their weight.
    void StopTurnAnimations();
    void StartTurn(float targetAngle, float rate);
    bool IsTurning() const { return turning; }
    // Puts the rider and the tack where the horse stands; whoever moves the
    // horse outside its own update calls it, so they do not lag a frame.
    void FollowRider();
    // One frame of being led by the avatar (nothing without one).
    void FollowLeader(float dt, Avatar* leader, float distanceFactor);
    // The same step from what it needs of the leader: whether it moved this
    // frame, where it stands and the oldest point of its trail.
    void FollowLeader(float dt, bool leaderMoved, const Vector3& leaderPosition, const Vector3& trailStart,
        float distanceFactor);
    int GetLocomotion() const { return locomotion; }
    float GetWalkBlend() const { return walkBlend; }
    const Vector3& GetFacing() const { return facing; }
    const Vector3& GetPreviousPosition() const { return previousPosition; }
    void SetStopRidingAtPathEnd(bool on) { stopRidingAtPathEnd = on; }

    // Saddling.
    void PutOnSaddle(int saddle, int slot);
    void TakeOffSaddle(int slot);
    bool IsSaddled() const { return saddled; }
    void SetTackModel(Anim::SinewModel* tack);
    void SetRiderModel(Anim::SinewModel* rider);
    Anim::SinewModel* GetTackModel() const { return tackModel; }
    Anim::SinewModel* GetRiderModel() const { return riderModel; }

    // Riding.
    void InitRiding(Cast* cast);
    void StopRiding();
    RidingAnimations* GetRidingAnimations() const { return ridingAnimations; }
    HorseMovementEffects* GetMovementEffects() const { return movementEffects; }
    int GetRidingAnimationState() const;
    void SetSteerInput(float input) { steerInput = input; }
    float GetSteerInput() const { return steerInput; }
    float GetGaitSpeed() const;
    void ContinueRidingAnimation();
    void StartRidingAnimation();
    void SlowRidingAnimation();
    void ResetRidingAnimations();
    bool IsGalloping() const;
    void StartJump(int kind);
    void Disobey(bool left);
    bool QuickStart();
    bool QuickStop();

    // Fading.
    void FadeOut();
    // Fades out, moves to the place and fades in again.
    void FadeOutAndMoveTo(const Matrix4& transform);

private:
    enum State
    {
        Normal = 0,
        Ridden = 2,
        FadingOut = 4,
        FadingIn = 5,
        FadingOutToMove = 6,
    };

    void SteerRidden(float dt);
    void UpdateHoofEffects(float dt);
    void ReportHoof(int foot, int gait);
    void BlendLocomotion(float dt);
    void FollowPathStep();
    void TurnStep(float dt);
    void SteerTowards(const Vector3& target, float amount);
    void PlayTackLoops();
    void DressFromRecord(int saddle, int slot);

    int state = Normal;
    Vector3 previousPosition;
    float walkBlend = 0.0f;
    Vector3 facing;
    Matrix4 pendingTransform;
    bool saddled = false;
    bool turning = false;
    float remainingTurn = 0.0f; // radians, positive
    float turnRate = 0.0f; // radians per second, signed
    bool stopRidingAtPathEnd = true;
    OrientedBox collisionBox;
    bool inView = false;
    bool orientationDirty = false;
    RidingAnimations* ridingAnimations = nullptr; // owned
    HorseMovementEffects* movementEffects = nullptr; // owned
    float ridingHeading = 0.0f;
    float smoothedSteer = 0.0f;
    float height = 0.0f;
    float pitch = 0.0f;
    float steerInput = 0.0f;
    float turnOnSpotTimer = 0.0f;
    Anim::SinewModel* riderModel = nullptr; // not owned
    Anim::SinewModel* tackModel = nullptr; // not owned: the avatar's
    std::array<int, FootCount> footBones {};
    std::array<bool, FootCount> footDown { true, true, true, true }; // standing on them
    int lipBone = -1;
    int slotIndex = -1;
    int locomotion = Standing;
};
