// GameModel: one animated model standing in the world as a game element:
// the practice animals, customers, pedestrians, shopkeepers, the avatar and
// the horses are all game models. It owns its model, keeps a bounding
// sphere, fades in and out, carries the ground record of where it stands,
// remembers where it was last sent, and plays and stops the model's
// animations by name.
//
// Contract:
// - The model is owned and deleted with the game model; it must not be
//   null. A game model that is deleted leaves the footstep effects.
// - Update fades, then updates the model (sampling and, where the model
//   has it switched on, root motion), then moves the world bounds with the
//   model; the world bounds take the translation only, never the rotation.
// - A fade that crosses 0 or 1 stops there and calls OnFadeFinished once;
//   a fade that lands on 0 or 1 exactly calls nothing.
// - MoveTo only records the target: nothing here walks the model there.
// - The animation helpers look trackers up by name, ignoring case; for a
//   name the model lacks they do nothing and IsAnimationFinished answers
//   true.
// - Main thread only.
#pragma once

#include "Game/Characters/GameElementProxy.h"
#include "Game/Characters/GroundInfo.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <vector>

class Matrix3;

namespace Anim {
class AnimationTracker;
}

class GameModel : public GameElementProxy<Anim::SinewModel>
{
public:
    explicit GameModel(Anim::SinewModel* owned);
    ~GameModel() override;

    const char* GetClassName() const override { return "GameModel"; }
    void Render() override;
    void Update(float dt) override;
    virtual void MoveTo(const Vector3& target, float speed);
    virtual bool IsMoving() const;
    virtual void SetOrientation(const Matrix3& rotation);
    virtual void SetRotationY(float angle);
    virtual void OnFadeFinished();

    Vector3* GetPosition(Vector3* out) const;

    void SetFade(float value) { fade = value; }
    float GetFade() const { return fade; }
    void SetFadeDirection(float direction) { fadeDirection = direction; }
    void SetFadeSpeed(float unitsPerSecond) { fadeSpeed = unitsPerSecond; }
    bool IsFading() const { return fadeDirection != 0.0f; }

    void PlayAnimation(const char* name, bool loop, float speed);
    void PlayAnimationCount(const char* name, int loopCount, float speed);
    static void PlayTracker(Anim::AnimationTracker* tracker, bool loop, float speed);
    void StopAnimation(const char* name);
    // Eases the tracker out over [outStart, outEnd] and back in over
    // [inStart, inEnd], offsets from the model's clock. The model library
    // multiplies a control's two eases and holds each at its end value, so
    // the ease-out is lifted in the first update after the ease-in has
    // ended; otherwise the tracker would weigh 0 for good.
    void EaseOutAndBack(Anim::AnimationTracker* tracker, float outStart, float outEnd, float inStart, float inEnd);
    static void StopTracker(Anim::AnimationTracker* tracker);
    void StopAllAnimations();
    bool IsAnimationFinished(const char* name) const;

    // Brings the bone matrices and the skinned vertices up to the last
    // sampled pose, when the model is visible and animated; for attached
    // objects and picking. Owners call it after Update while in view.
    void UpdateBoneMatrices();
    void UpdateMeshBounds();
    void ComputeLocalBounds();
    // After the meshes were exchanged or the model placed anew.
    void RecomputeBounds();

    const Sphere& GetLocalBounds() const { return localBounds; }
    const Sphere& GetWorldBounds() const { return worldBounds; }
    GroundInfo& GetGround() { return ground; }
    const GroundInfo& GetGround() const { return ground; }
    const Vector3& GetMoveTarget() const { return moveTarget; }

protected:
    void UpdateWorldBounds();
    void LiftEndedEaseOuts();

    Sphere localBounds;
    Sphere worldBounds;
    float fade = 1.0f; // opacity, 0..1
    float fadeDirection = 0.0f; // -1 out, +1 in, 0 holds
    float fadeSpeed = 0.0f; // fade units per second
    GroundInfo ground;
    Vector3 moveTarget;
    bool moving = false;
    float remainingDistance = 0.0f;

private:
    struct EaseOutLift
    {
        Anim::AnimationTracker* tracker;
        float clock; // the model's clock at which the ease-in has ended
    };
    std::vector<EaseOutLift> easeOutLifts;
};
