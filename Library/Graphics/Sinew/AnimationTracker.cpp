/*
 * Plays one animation through a library control that BuildControl binds to a model instance or to
 * the instance of a layer. Both constructors build the control, and SetTargetIndex builds it anew
 * when the index changes. Most other methods hand their call to the control after a null check,
 * since building can fail. A built control stays silent until Start, Restart, PlayBackwards or
 * SetActive switches it on.
 */
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include "Library/Graphics/Sinew/AnimationLayer.h"
#include "Library/Graphics/Sinew/SinewAnimation.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include "ModelFile/Api/Sinew.h"

namespace Anim {

AnimationTracker::AnimationTracker(SinewModel* owner, SinewAnimation* animation)
    : animation(animation)
    , owner(owner)
    , instance(owner->GetInstance())
{
    BuildControl();
}

// With no owner there are no layers to look up, so BuildControl gets a control only while the
// target index is 0 or below.
AnimationTracker::AnimationTracker(SinewModelInstance* instance, SinewAnimation* animation)
    : animation(animation)
    , owner(nullptr)
    , instance(instance)
{
    BuildControl();
}

AnimationTracker::~AnimationTracker()
{
    SinewFreeControl(control);
}

void AnimationTracker::BuildControl()
{
    // The old control goes first and the pointer is cleared, so an early return below leaves the
    // tracker without a control instead of with a freed one.
    SinewFreeControl(control);
    control = nullptr;
    const ::SinewModel* model = SinewGetSourceModel(instance);
    int32_t group = 0;
    // The track group is looked up by the model name of the tracker's own instance, even when a
    // layer's instance becomes the target.
    if (model == nullptr || !SinewFindTrackGroupForModel(animation->GetAnimation(), model->Name, &group))
        return;
    SinewModelInstance* target = instance;
    // Index 0 means the tracker's own instance and index n means layer n - 1. With two layers,
    // index 2 takes GetLayer(1), while index 3 returns without a control.
    if (targetIndex > 0) {
        if (owner == nullptr || targetIndex > owner->GetLayerCount())
            return;
        target = owner->GetLayer(targetIndex - 1)->GetInstance();
    }
    SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, animation->GetAnimation());
    if (builder == nullptr)
        return;
    SinewSetTrackGroupTarget(builder, group, target);
    SinewSetTrackGroupAccumulation(builder, group, SinewRootMotionAccumulation);
    control = SinewEndControlledAnimation(builder);
    // Switched off at once, so a tracker moved to another layer does not go on playing there until
    // a caller starts it.
    if (control != nullptr)
        SinewSetControlActive(control, false);
}

float AnimationTracker::OwnerClock() const
{
    return owner != nullptr ? owner->GetClock() : 0.0f;
}

// Leaves the speed alone: after PlayBackwards a control started here still runs at -1. Restart is
// the call that puts the speed back to 1.
void AnimationTracker::Start(float clock)
{
    if (control == nullptr)
        return;
    SinewSetControlLoopIndex(control, 0);
    SinewSetControlRawLocalClock(control, clock);
    SinewSetControlActive(control, true);
}

void AnimationTracker::Restart()
{
    if (control == nullptr)
        return;
    SinewSetControlSpeed(control, 1.0f);
    SinewSetControlLoopIndex(control, 0);
    SinewSetControlRawLocalClock(control, 0.0f);
    SinewSetControlActive(control, true);
}

void AnimationTracker::PlayBackwards()
{
    if (control == nullptr)
        return;
    // An endless control has no last loop: it plays one loop backwards from
    // the end of its first, with the one duration used for both.
    const int loops = SinewGetControlLoopCount(control);
    const int counted = loops > 0 ? loops : 1;
    const float duration = SinewGetControlLocalDuration(control);
    // With 3 loops of 2 seconds the loop index becomes 2 and the raw clock 6; with a loop count of
    // 0 they become 0 and 2.
    SinewSetControlLoopIndex(control, counted - 1);
    SinewSetControlRawLocalClock(control, duration * float(counted));
    SinewSetControlSpeed(control, -1.0f);
    SinewSetControlActive(control, true);
}

void AnimationTracker::SetActive(bool on)
{
    if (control != nullptr)
        SinewSetControlActive(control, on);
}

void AnimationTracker::Deactivate()
{
    SetActive(false);
}

bool AnimationTracker::IsActive() const
{
    return control != nullptr && SinewControlIsActive(control);
}

void AnimationTracker::SetLoopCount(int count)
{
    if (control != nullptr)
        SinewSetControlLoopCount(control, count);
}

int AnimationTracker::GetLoopCount() const
{
    return control != nullptr ? SinewGetControlLoopCount(control) : 0;
}

int AnimationTracker::GetLoopIndex() const
{
    return control != nullptr ? SinewGetControlLoopIndex(control) : 0;
}

void AnimationTracker::SetLoopIndex(int index)
{
    if (control != nullptr)
        SinewSetControlLoopIndex(control, index);
}

void AnimationTracker::SetSpeed(float speed)
{
    if (control != nullptr)
        SinewSetControlSpeed(control, speed);
}

float AnimationTracker::GetSpeed() const
{
    return control != nullptr ? SinewGetControlSpeed(control) : 0.0f;
}

void AnimationTracker::SetWeight(float weight)
{
    if (control != nullptr)
        SinewSetControlWeight(control, weight);
}

float AnimationTracker::GetWeight() const
{
    return control != nullptr ? SinewGetControlWeight(control) : 0.0f;
}

float AnimationTracker::GetEffectiveWeight() const
{
    return control != nullptr ? SinewGetControlEffectiveWeight(control) : 0.0f;
}

float AnimationTracker::GetDuration() const
{
    return control != nullptr ? SinewGetControlLocalDuration(control) : 0.0f;
}

float AnimationTracker::GetTotalDuration() const
{
    return control != nullptr ? SinewGetControlDuration(control) : 0.0f;
}

float AnimationTracker::GetDurationLeft() const
{
    return control != nullptr ? SinewGetControlDurationLeft(control) : 0.0f;
}

// Without a control GetDurationLeft answers 0, so this is true and a caller waiting for the end is
// not held up.
bool AnimationTracker::IsFinished() const
{
    return GetDurationLeft() <= 0.0f;
}

float AnimationTracker::GetRawLocalClock() const
{
    return control != nullptr ? SinewGetControlRawLocalClock(control) : 0.0f;
}

void AnimationTracker::SetRawLocalClock(float clock)
{
    if (control != nullptr)
        SinewSetControlRawLocalClock(control, clock);
}

float AnimationTracker::GetClock() const
{
    return control != nullptr ? SinewGetControlClock(control) : 0.0f;
}

void AnimationTracker::EaseIn(
    float startOffset, float endOffset, float startValue, float startTangent, float endTangent, float endValue)
{
    if (control == nullptr)
        return;
    // The offsets count from the owner's clock at the time of the call: at clock 10, offsets 0 and
    // 0.5 lay the curve from 10 to 10.5. The curve is set before the ease is switched on.
    const float c = OwnerClock();
    SinewSetControlEaseInCurve(control, c + startOffset, c + endOffset, startValue, startTangent, endTangent, endValue);
    SinewSetControlEaseIn(control, true);
}

void AnimationTracker::EaseOut(
    float startOffset, float endOffset, float startValue, float startTangent, float endTangent, float endValue)
{
    if (control == nullptr)
        return;
    // Taken from the same clock as in EaseIn, so a fade-out that should begin 2 seconds from now
    // passes a start offset of 2.
    const float c = OwnerClock();
    SinewSetControlEaseOutCurve(
        control, c + startOffset, c + endOffset, startValue, startTangent, endTangent, endValue);
    SinewSetControlEaseOut(control, true);
}

void AnimationTracker::DisableEaseIn()
{
    if (control != nullptr)
        SinewSetControlEaseIn(control, false);
}

void AnimationTracker::DisableEaseOut()
{
    if (control != nullptr)
        SinewSetControlEaseOut(control, false);
}

void AnimationTracker::SetTargetIndex(int index)
{
    // A rebuild drops the control's settings, so asking for the current index must leave the
    // control untouched.
    if (index == targetIndex)
        return;
    targetIndex = index;
    BuildControl();
}

const char* AnimationTracker::GetAnimationName() const
{
    return animation->GetName();
}

void AnimationTracker::SetFlags(int) { }

} // namespace Anim
