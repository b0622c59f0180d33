// ScriptWorld: everything a script does to the yard and asks of it, one
// operation per effect or condition of the script primitives. A script
// decides when to act (its step logic is its own); the world only acts on
// the objects the script looked up in its parameters, or answers whether
// what the script waits for has happened.
//
// The game runs every script on YardScriptWorld; a script's tests run it on
// a world that records the calls, so a script reads as its call trace.
//
// Contract:
// - The objects come straight from the parameters: any of them may be null
//   when the creator did not set it. A world then does nothing, and every
//   condition on a missing object answers "done", so that a script never
//   waits for ever on something it was not given.
// - Main thread only.
#pragma once

#include <vector>

class GameModel;
class Horse;
class Matrix3;
class Path;
class Stall;
class Vector3;

namespace Anim {
class AnimationTracker;
class SinewModel;
} // namespace Anim

class ScriptWorld
{
public:
    virtual ~ScriptWorld() = default;

    // Game models, looked up in the parameters' models.
    virtual void MoveTo(GameModel* model, const Vector3& target, float speed) = 0;
    virtual bool IsMoving(GameModel* model) = 0;
    virtual void SetRotationY(GameModel* model, float angle) = 0;
    virtual void SetOrientation(GameModel* model, const Matrix3& orientation) = 0;
    virtual void SetModelPosition(GameModel* model, const Vector3& position) = 0;
    virtual void PlayAnimation(GameModel* model, const char* animation, bool loop, float speed) = 0;
    virtual void PlayAnimationTimes(GameModel* model, const char* animation, int loopCount) = 0;
    virtual void StopAnimation(GameModel* model, const char* animation) = 0;
    virtual void StopAllAnimations(GameModel* model) = 0;
    virtual bool IsAnimationFinished(GameModel* model, const char* animation) = 0;
    virtual void CrossFade(GameModel* model, const char* from, const char* to, float blendTime, bool loop, float speed)
        = 0;
    virtual void PlayInterlude(
        GameModel* model, const char* base, const char* interlude, float blendTime, bool loop, float speed)
        = 0;

    // Plain animated objects (bucket, tack), looked up in the objects.
    virtual void PlayObjectAnimation(Anim::SinewModel* object, const char* animation, bool loop, float speed) = 0;
    virtual bool IsObjectAnimationFinished(Anim::SinewModel* object, const char* animation) = 0;
    virtual void StopObjectAnimation(Anim::SinewModel* object, const char* animation) = 0;
    virtual void FillTrough(Stall* stall, int food) = 0;

    // The avatar: the model "avatar", which the world takes as an Avatar.
    virtual float GetAvatarAnimationSpeed() = 0;
    virtual void LockAvatar(GameModel* avatar, bool locked) = 0;
    virtual void ResumeAvatarWalking(GameModel* avatar) = 0;
    virtual void UpdateCarriedItemAnimations(GameModel* avatar) = 0;
    virtual void RestartCarriedItemLoops(GameModel* avatar, float speed) = 0;
    virtual void EndBucketTip(GameModel* avatar) = 0;
    virtual void TakeHorse(GameModel* avatar, int horseIndex) = 0;
    virtual void ReleaseHorse(GameModel* avatar) = 0;
    // Puts the carried saddle on the horse of that slot and drops it.
    virtual void SaddleHorse(GameModel* avatar, int horseIndex) = 0;
    // Takes the saddle off the led horse and lets the horse go.
    virtual void UnsaddleHorse(GameModel* avatar) = 0;
    virtual void FinishMount(GameModel* avatar) = 0;

    // The horse: the object "horse".
    virtual void ResetHorsePose(Horse* horse) = 0;
    virtual void CancelHorsePath(Horse* horse) = 0;
    virtual void SetHorsePosition(Horse* horse, const Vector3& position) = 0;
    // Walks the horse along the points as straight segments, in its gait.
    virtual void LeadHorseAlong(Horse* horse, const std::vector<Vector3>& points, bool initRiding) = 0;
    // The same from where the horse stands to target.
    virtual void LeadHorseTo(Horse* horse, const Vector3& target) = 0;
    virtual void AdvanceHorseGait(Horse* horse) = 0;
    virtual bool IsFollowingPath(Horse* horse) = 0;
    virtual bool IsPausedOnPath(Horse* horse) = 0;
    // Walks, or resumes, a stretch of the path (see YardScriptWorld).
    virtual void FollowPath(Horse* horse, Path* path, bool randomPause) = 0;
    virtual void TurnHorse(Horse* horse, float heading) = 0;
    virtual bool IsTurning(Horse* horse) = 0;
    // Fades the horse over to the position element of that name.
    virtual void PlaceHorseAt(Horse* horse, const char* positionName) = 0;
    virtual bool IsBeingPlaced(Horse* horse) = 0;
    virtual void PutHorseInPaddock(int horseIndex) = 0;

    // The stable and the yard.
    virtual void CloseStallGate(Stall* stall) = 0;
    virtual void CloseStableDoor(Anim::AnimationTracker* door) = 0;
    virtual void PlaySound(const char* event) = 0;
    virtual void PlaySoundAt(const char* event, const Vector3& position) = 0;
    virtual void SetPaddockZoomFlag(bool on) = 0;
    virtual void OpenYardGate() = 0;
    virtual void CloseYardGate() = 0;
    virtual bool IsYardGateFinished() = 0;
};
