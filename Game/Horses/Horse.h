// Horse: one of the player's horses as a game model, built by the model
// manager around a horse model assembled from its record. Today it knows
// its slot, whether it wears the tack, and the box around it in which the
// yard offers the led horse's actions, and the calls the scripts make of
// it: riding is entered without riding animations (so every gait request
// does nothing, as it does for any horse without them), a turn and a
// fade-over are started and kept as state, the saddle is put on and taken
// off in its record. Walking, turning, riding and fading frame by frame
// come with the horses' own work.
//
// Contract:
// - UpdateCollisionBox only places the box; it moves nothing.
// - GetHorseData answers null while the horse has no slot.
#pragma once

#include "Game/Horses/HorseBase.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/OrientedBox.h"

class Cast;
class HorseData;

class Horse : public HorseBase
{
public:
    explicit Horse(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "Horse"; }

    // The box turns with the horse: its centre is the horse's position plus
    // the offset turned by the horse's rotation, its half extents as given.
    void UpdateCollisionBox(float dt, const Vector3& offset, const Vector3& halfExtents);
    const OrientedBox& GetCollisionBox() const { return collisionBox; }

    void SetSlotIndex(int slot) { slotIndex = slot; }
    int GetSlotIndex() const { return slotIndex; }
    HorseData* GetHorseData() const;
    bool IsSaddled() const { return saddled; }
    // The heading the rider steers by; one with the horse's heading until
    // the horses' own work keeps them apart.
    float GetRidingHeading() const { return heading; }
    int GetState() const { return state; }

    // What the scripts ask of a horse.
    void InitRiding(Cast* cast);
    int GetRidingAnimationState() const { return 0; }
    void ContinueRidingAnimation() { }
    void StartRidingAnimation() { }
    void ResetRidingAnimations() { }
    // The turn loops (and the tack's loops) lose their weight.
    void StopTurnAnimations();
    void StartTurn(float targetAngle, float rate);
    bool IsTurning() const { return turning; }
    // Fades out, moves to the place and fades in again.
    void FadeOutAndMoveTo(const Matrix4& transform);
    void OnFadeFinished() override;
    void PutOnSaddle(int saddle, int slot);
    void TakeOffSaddle(int slot);

private:
    // 0 normal, 2 ridden, 4 fading out, 5 fading in, 6 fading out before
    // a move.
    enum State
    {
        Normal = 0,
        Ridden = 2,
        FadingOut = 4,
        FadingIn = 5,
        FadingOutToMove = 6,
    };

    int state = Normal;
    Matrix4 pendingTransform;
    bool saddled = false;
    bool turning = false;
    float remainingTurn = 0.0f; // radians, positive
    float turnRate = 0.0f; // radians per second, signed
    OrientedBox collisionBox;
    int slotIndex = -1;
};
