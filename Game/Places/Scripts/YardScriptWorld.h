// YardScriptWorld: the world the scripts act on in the game: the game
// models, the avatar, the horses, the stalls, the paddock, the yard gate and
// the sounds of the practice yard.
//
// Contract:
// - One instance for the program (Instance); every script uses it unless
//   given another world.
// - A null model or object, a model that is not the kind asked for (an
//   avatar step on a model that is no Avatar), or an animation the model
//   lacks does nothing, and the conditions on it answer "done".
// - Main thread only.
#pragma once

#include "Game/Places/Scripts/ScriptWorld.h"

class Avatar;

class YardScriptWorld : public ScriptWorld
{
public:
    static YardScriptWorld* Instance();

    void MoveTo(GameModel* model, const Vector3& target, float speed) override;
    bool IsMoving(GameModel* model) override;
    void SetRotationY(GameModel* model, float angle) override;
    void SetOrientation(GameModel* model, const Matrix3& orientation) override;
    void SetModelPosition(GameModel* model, const Vector3& position) override;
    void PlayAnimation(GameModel* model, const char* animation, bool loop, float speed) override;
    void PlayAnimationTimes(GameModel* model, const char* animation, int loopCount) override;
    void StopAnimation(GameModel* model, const char* animation) override;
    void StopAllAnimations(GameModel* model) override;
    bool IsAnimationFinished(GameModel* model, const char* animation) override;
    void CrossFade(
        GameModel* model, const char* from, const char* to, float blendTime, bool loop, float speed) override;
    void PlayInterlude(
        GameModel* model, const char* base, const char* interlude, float blendTime, bool loop, float speed) override;
    void PlayObjectAnimation(Anim::SinewModel* object, const char* animation, bool loop, float speed) override;
    bool IsObjectAnimationFinished(Anim::SinewModel* object, const char* animation) override;
    void StopObjectAnimation(Anim::SinewModel* object, const char* animation) override;
    void FillTrough(Stall* stall, int food) override;
    float GetAvatarAnimationSpeed() override;
    void LockAvatar(GameModel* avatar, bool locked) override;
    void ResumeAvatarWalking(GameModel* avatar) override;
    void UpdateCarriedItemAnimations(GameModel* avatar) override;
    void RestartCarriedItemLoops(GameModel* avatar, float speed) override;
    void EndBucketTip(GameModel* avatar) override;
    void TakeHorse(GameModel* avatar, int horseIndex) override;
    void ReleaseHorse(GameModel* avatar) override;
    void SaddleHorse(GameModel* avatar, int horseIndex) override;
    void UnsaddleHorse(GameModel* avatar) override;
    void FinishMount(GameModel* avatar) override;
    void ResetHorsePose(Horse* horse) override;
    void CancelHorsePath(Horse* horse) override;
    void SetHorsePosition(Horse* horse, const Vector3& position) override;
    void LeadHorseAlong(Horse* horse, const std::vector<Vector3>& points, bool initRiding) override;
    void LeadHorseTo(Horse* horse, const Vector3& target) override;
    void AdvanceHorseGait(Horse* horse) override;
    bool IsFollowingPath(Horse* horse) override;
    bool IsPausedOnPath(Horse* horse) override;
    void FollowPath(Horse* horse, Path* path, bool randomPause) override;
    void TurnHorse(Horse* horse, float heading) override;
    bool IsTurning(Horse* horse) override;
    void PlaceHorseAt(Horse* horse, const char* positionName) override;
    bool IsBeingPlaced(Horse* horse) override;
    void PutHorseInPaddock(int horseIndex) override;
    void CloseStallGate(Stall* stall) override;
    void CloseStableDoor(Anim::AnimationTracker* door) override;
    void PlaySound(const char* event) override;
    void PlaySoundAt(const char* event, const Vector3& position) override;
    void SetPaddockZoomFlag(bool on) override;
    void OpenYardGate() override;
    void CloseYardGate() override;
    bool IsYardGateFinished() override;

private:
    static Avatar* AsAvatar(GameModel* model);
    // The first trackers of the yard gate's terrain elements, in turn.
    template <class Visit> static void ForEachYardGateTracker(const Visit& visit);
};
