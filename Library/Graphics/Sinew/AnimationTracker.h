// AnimationTracker: the game's handle on one animation of one model (or
// sampler): it owns the library's control that plays the animation on the
// model's instance, or on the instance of one of its layers.
//
// Contract:
// - A new control is inactive, on accumulation mode 2.
// - Moving the tracker to another layer builds a new control: what was set
//   on the old one (loops, speed, weight, clocks, eases) is gone.
// - A tracker whose animation has no track group for the model keeps no
//   control; every operation on it then does nothing and answers neutrally.
// - Ease curves run on the owner model's clock; a sampler's tracker (no
//   owner) eases from clock 0.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

struct SinewControl;
struct SinewModelInstance;

namespace Anim {

class SinewAnimation;
class SinewModel;

class AnimationTracker : public Uncopyable
{
public:
    AnimationTracker(SinewModel* owner, SinewAnimation* animation);
    AnimationTracker(SinewModelInstance* instance, SinewAnimation* animation);
    ~AnimationTracker() override;

    void Start(float clock);
    void Restart();
    void PlayBackwards();
    void SetActive(bool on);
    void Deactivate();
    bool IsActive() const;
    void SetLoopCount(int count);
    int GetLoopCount() const;
    int GetLoopIndex() const;
    void SetLoopIndex(int index);
    void SetSpeed(float speed);
    float GetSpeed() const;
    void SetWeight(float weight);
    float GetWeight() const;
    float GetEffectiveWeight() const;
    float GetDuration() const;
    float GetTotalDuration() const;
    float GetDurationLeft() const;
    bool IsFinished() const;
    float GetRawLocalClock() const;
    void SetRawLocalClock(float clock);
    float GetClock() const;
    void EaseIn(
        float startOffset, float endOffset, float startValue, float startTangent, float endTangent, float endValue);
    void EaseOut(
        float startOffset, float endOffset, float startValue, float startTangent, float endTangent, float endValue);
    void DisableEaseIn();
    void DisableEaseOut();
    void SetTargetIndex(int index);
    int GetTargetIndex() const { return targetIndex; }
    const char* GetAnimationName() const;
    SinewAnimation* GetAnimation() const { return animation; }
    void SetFlags(int flags);
    bool HasControl() const { return control != nullptr; }

private:
    void BuildControl();
    float OwnerClock() const;

    SinewControl* control = nullptr;
    SinewAnimation* animation;
    SinewModel* owner;
    SinewModelInstance* instance;
    int targetIndex = 0;
};

} // namespace Anim
