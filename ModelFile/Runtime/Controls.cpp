// Animation controls: building them over an animation's track groups, their
// clocks, loops, weights and ease curves. The rules, as ModelFile/Api/
// SinewRuntime.h states them: the raw local clock runs at the control's speed
// from where it was last set; the loop index is its whole number of loops,
// held inside the loop count; the effective weight is the weight times the
// ease factors while active; an ease curve is the cubic Hermite segment over
// model-clock times whose inner control values are the two tangents.
#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

// Collects the choices made between SinewBeginControlledAnimation and SinewEndControlledAnimation.
// It only refers to the animation and the target instances; its own memory is the struct and the
// two arrays, and SinewEndControlledAnimation frees them whether or not it returns a control.
struct SinewControlledAnimationBuilder
{
    // Becomes the control's ClockAtBase, so it is the clock at which the raw local clock reads 0.
    float StartTime;
    const SinewAnimation* Animation;
    int32_t GroupCount;
    SinewModelInstance** Targets; // per track group, null when not targeted
    SinewAccumulationMode* AccumulationModes;
};

namespace sinew {

namespace {

// Head of the doubly linked list of controls, which SinewRecenterAllControlClocks walks.
// SinewEndControlledAnimation puts new controls at the front.
SinewControl* allControls = nullptr;

// Reported as the duration of a control that reaches no end: endless looping or zero speed. It is
// a finite number, so callers can still compare and subtract it.
constexpr float kForever = FLT_MAX;

// A control without an animation has length 0; LoopIndexOf and ControlSampleContextAt test for
// that before they divide by the duration.
float Duration(const SinewControl* control)
{
    return control->Animation ? control->Animation->Duration : 0.0f;
}

// The tangents enter as values, not slopes, under weights that sum to 1. With values 0, 0, 1, 1 in
// argument order, halfway gives 0.375 + 0.125 = 0.5 and a quarter of the way gives about 0.156.
// Outside its span the curve holds its end values; the two early returns also take every clock
// when start and end coincide, which keeps the division below from meeting a zero span.
float EaseValue(const EaseCurve& curve, float clock)
{
    if (clock <= curve.StartClock)
        return curve.StartValue;
    if (clock >= curve.EndClock)
        return curve.EndValue;
    const float s = (clock - curve.StartClock) / (curve.EndClock - curve.StartClock);
    const float r = 1.0f - s;
    return r * r * r * curve.StartValue + 3.0f * r * r * s * curve.StartTangent + 3.0f * r * s * s * curve.EndTangent
        + s * s * s * curve.EndValue;
}

// An endless control (LoopCount 0) may have a negative index: with duration 2, raw -0.5 gives -1.
// A counted control stays within 0 to LoopCount - 1, so the exact end still belongs to the last
// loop: with duration 2 and 3 loops, raw 6 gives floor 3, held to 2.
int32_t LoopIndexOf(const SinewControl* control, float raw)
{
    const float duration = Duration(control);
    if (duration <= 0.0f)
        return 0;
    const float loops = std::floor(raw / duration);
    if (control->LoopCount == 0)
        return loops < float(INT32_MIN) ? INT32_MIN : (loops > float(INT32_MAX) ? INT32_MAX : int32_t(loops));
    if (loops <= 0.0f)
        return 0;
    return loops >= float(control->LoopCount - 1) ? control->LoopCount - 1 : int32_t(loops);
}

// Resolves the track of each bone by name once, so that later work goes by bone index. On a failed
// allocation it returns false and leaves the arrays it did get in the binding, for ReleaseBinding
// to free.
bool BindGroup(ControlBinding& binding, const SinewTrackGroup* group, SinewModelInstance* instance)
{
    const SinewSkeleton* skeleton = instance->Skeleton;
    const int32_t boneCount = skeleton ? skeleton->Bones.Count : 0;
    binding.TrackGroup = group;
    binding.Instance = instance;
    binding.BoneCount = boneCount;
    // Without bones the arrays stay null, as zeroed by SinewEndControlledAnimation, and this still
    // counts as success. Users of the binding must test BoneCount before they read
    // TrackForBone[0].
    if (boneCount == 0)
        return true;
    // Rounds up, so a partly filled last group gets its own quad: if LaneCount were 4, 9 bones
    // would need (9 + 3) / 4 = 3 quads.
    const int32_t quadCount = (boneCount + LaneCount - 1) / LaneCount;
    binding.TrackForBone
        = static_cast<const SinewTransformTrack**>(AllocateSize(sizeof(SinewTransformTrack*) * size_t(boneCount)));
    binding.Bound = static_cast<BoundTransformTrack*>(AllocateSize(sizeof(BoundTransformTrack) * size_t(boneCount)));
    binding.Quads = static_cast<TrackQuad*>(AllocateAligned(alignof(TrackQuad), sizeof(TrackQuad) * size_t(quadCount)));
    binding.Sampled = static_cast<SinewTransform*>(AllocateSize(sizeof(SinewTransform) * size_t(boneCount)));
    if (!binding.TrackForBone || !binding.Bound || !binding.Quads || !binding.Sampled)
        return false;
    // When the bone count is no multiple of LaneCount, the trailing lanes of the last quad get no
    // Bind below, so this reset is what defines them.
    for (int32_t quad = 0; quad < quadCount; ++quad)
        binding.Quads[quad].Reset();
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        int32_t track = -1;
        const bool found = SinewFindTrackByName(group, skeleton->Bones.Items[bone].Name, &track);
        binding.TrackForBone[bone] = found ? &group->TransformTracks.Items[track] : nullptr;
        // Cleared for every bone, because a bone without a track skips the binding call while its
        // Bound entry is still handed to the quad.
        std::memset(&binding.Bound[bone], 0, sizeof binding.Bound[bone]);
        if (found)
            SinewBindTransformTrack(binding.TrackForBone[bone], &binding.Bound[bone]);
        binding.Quads[bone / LaneCount].Bind(bone % LaneCount, binding.TrackForBone[bone], &binding.Bound[bone]);
    }
    return true;
}

// Takes the binding out of its instance's list and frees its arrays, but not the binding itself,
// which lies in the control's array. The freed pointers are not cleared, so call it once per
// binding. Instance is null when SinewFreeModelInstance ran first; there is then no list to leave.
void ReleaseBinding(ControlBinding& binding)
{
    if (binding.Instance) {
        // Walks the links rather than the bindings, so removing the first entry and removing a
        // later one are the same assignment.
        for (ControlBinding** link = &binding.Instance->FirstBinding; *link; link = &(*link)->NextOnInstance) {
            if (*link == &binding) {
                *link = binding.NextOnInstance;
                break;
            }
        }
    }
    Free(binding.TrackForBone);
    Free(binding.Bound);
    Free(binding.Quads);
    Free(binding.Sampled);
}

void FreeBuilder(SinewControlledAnimationBuilder* builder)
{
    Free(builder->Targets);
    Free(builder->AccumulationModes);
    Free(builder);
}

// A null builder is treated as having no groups: it logs the range [0, 0) and refuses, which turns
// the setters into no-ops.
bool ValidGroup(const SinewControlledAnimationBuilder* builder, int32_t trackGroupIndex)
{
    if (builder && trackGroupIndex >= 0 && trackGroupIndex < builder->GroupCount)
        return true;
    SINEW_LOG_ERROR(SinewControlLogMessage, "TrackGroupIndex %d is out of range [0, %d)", trackGroupIndex,
        builder ? builder->GroupCount : 0);
    return false;
}

} // namespace

// Neither wraps nor clamps; callers do that. With base raw clock 1 at clock 10 and speed 2, clock
// 10.5 gives 1 + 2 * 0.5 = 2. The clock is a parameter so that SinewUpdateModelMatrix can also ask
// about an earlier moment.
float ControlRawClockAt(const SinewControl* control, float clock)
{
    return control->RawClockAtBase + control->Speed * (clock - control->ClockAtBase);
}

SampleContext ControlSampleContextAt(const SinewControl* control, float raw)
{
    const float duration = Duration(control);
    SampleContext context = {};
    context.LocalDuration = duration;
    // Curves are sampled clamped to their own span: looping is the clock's
    // business, and a wrapped B-spline window would blend the last knots
    // into the first.
    context.UnderflowLoop = context.OverflowLoop = false;
    if (duration > 0.0f) {
        // Holding raw to the played range makes a finished control rest on its last pose. With
        // duration 2 and 3 loops, raw 7 becomes 6, the loop index is 2 and the local clock is 6 -
        // 4 = 2, the end and not the start. An inner boundary does restart: raw 4 gives local
        // clock 0.
        if (control->LoopCount > 0) {
            const float end = duration * float(control->LoopCount);
            raw = raw < 0.0f ? 0.0f : (raw > end ? end : raw);
        }
        float local = raw - float(LoopIndexOf(control, raw)) * duration;
        // An endless control subtracts the floored loops as a float, so the limits on the integer
        // index do not enter. Raw -0.5 with duration 2 gives -0.5 + 2 = 1.5.
        if (control->LoopCount == 0)
            local = raw - std::floor(raw / duration) * duration;
        context.LocalClock = local;
    }
    const float step = control->Animation ? control->Animation->TimeStep : 0.0f;
    // Adding a half before truncating picks the nearest frame: clock 0.4 at step 0.25 gives 1.6 +
    // 0.5, so frame 2.
    context.FrameIndex = step > 0.0f ? int32_t(context.LocalClock / step + 0.5f) : 0;
    return context;
}

SampleContext ControlSampleContext(const SinewControl* control)
{
    return ControlSampleContextAt(control, ControlRawClockAt(control, control->Clock));
}

// Every group starts without a target and without accumulation. The animation is kept by pointer,
// here and later in the control, so it must outlive both. Returns null for a null animation or
// when memory runs out.
SINEW_API SinewControlledAnimationBuilder* SinewBeginControlledAnimation(
    float startTime, const SinewAnimation* animation)
{
    if (animation == nullptr) {
        SINEW_LOG_ERROR(SinewControlLogMessage, "Animation is not allowed to be 0");
        return nullptr;
    }
    auto* builder
        = static_cast<SinewControlledAnimationBuilder*>(AllocateSize(sizeof(SinewControlledAnimationBuilder)));
    if (builder == nullptr)
        return nullptr;
    const int32_t groups = animation->TrackGroups.Count > 0 ? animation->TrackGroups.Count : 0;
    *builder = { startTime, animation, groups, nullptr, nullptr };
    // The extra entry keeps the requested size above zero for an animation without track groups,
    // so a null result can be read as failure.
    builder->Targets
        = static_cast<SinewModelInstance**>(AllocateSize(sizeof(SinewModelInstance*) * size_t(groups + 1)));
    builder->AccumulationModes
        = static_cast<SinewAccumulationMode*>(AllocateSize(sizeof(SinewAccumulationMode) * size_t(groups + 1)));
    if (!builder->Targets || !builder->AccumulationModes) {
        FreeBuilder(builder);
        return nullptr;
    }
    std::memset(builder->Targets, 0, sizeof(SinewModelInstance*) * size_t(groups + 1));
    std::fill_n(builder->AccumulationModes, groups + 1, SinewNoAccumulation);
    return builder;
}

// A later call for the same group replaces the earlier one, and a null instance takes the group
// out again.
SINEW_API void SinewSetTrackGroupTarget(
    SinewControlledAnimationBuilder* builder, int32_t trackGroupIndex, SinewModelInstance* instance)
{
    if (ValidGroup(builder, trackGroupIndex))
        builder->Targets[trackGroupIndex] = instance;
}

SINEW_API void SinewSetTrackGroupAccumulation(
    SinewControlledAnimationBuilder* builder, int32_t trackGroupIndex, SinewAccumulationMode accumulationMode)
{
    if (ValidGroup(builder, trackGroupIndex))
        builder->AccumulationModes[trackGroupIndex] = accumulationMode;
}

SINEW_API SinewControl* SinewEndControlledAnimation(SinewControlledAnimationBuilder* builder)
{
    if (builder == nullptr)
        return nullptr;
    // Counted first because the bindings share one array that must not move afterwards: instances
    // keep pointers into it.
    int32_t bindingCount = 0;
    for (int32_t group = 0; group < builder->GroupCount; ++group)
        bindingCount += builder->Targets[group] != nullptr;
    auto* control = static_cast<SinewControl*>(AllocateSize(sizeof(SinewControl)));
    auto* bindings = static_cast<ControlBinding*>(AllocateSize(sizeof(ControlBinding) * size_t(bindingCount + 1)));
    if (control == nullptr || bindings == nullptr) {
        Free(control);
        Free(bindings);
        FreeBuilder(builder);
        return nullptr;
    }
    std::memset(control, 0, sizeof *control);
    // Zeroed so that a binding whose setup stops early holds null for the arrays it never got when
    // ReleaseBinding reaches it.
    std::memset(bindings, 0, sizeof(ControlBinding) * size_t(bindingCount + 1));
    control->Animation = builder->Animation;
    control->ClockAtBase = builder->StartTime;
    control->Speed = 1.0f;
    control->Weight = 1.0f;
    // Plays once by default; 0 would mean endless looping.
    control->LoopCount = 1;
    control->Active = true;
    control->Bindings = bindings;
    bool bound = true;
    for (int32_t group = 0; group < builder->GroupCount; ++group) {
        SinewModelInstance* instance = builder->Targets[group];
        if (instance == nullptr)
            continue;
        // Counted before it is bound, so that SinewFreeControl also releases a binding whose setup
        // failed.
        ControlBinding& binding = bindings[control->BindingCount++];
        binding.Control = control;
        binding.AccumulationMode = builder->AccumulationModes[group];
        // BindGroup stands left of the && so that it still runs after an earlier group failed;
        // otherwise a counted binding would lack its Instance and could not be unlinked.
        bound = BindGroup(binding, builder->Animation->TrackGroups.Items[group], instance) && bound;
        binding.NextOnInstance = instance->FirstBinding;
        instance->FirstBinding = &binding;
        // With several targets, the clock of the one with the highest group index stays.
        control->Clock = instance->Clock;
    }
    FreeBuilder(builder);
    control->Next = allControls;
    if (allControls)
        allControls->Previous = control;
    allControls = control;
    // Failure is handled only after the control has joined the list, because SinewFreeControl
    // unlinks it. For an unlinked control, the null Previous would make that function set
    // allControls to null and lose the other controls.
    if (!bound) {
        SinewFreeControl(control);
        return nullptr;
    }
    return control;
}

SINEW_API void SinewFreeControl(SinewControl* control)
{
    if (control == nullptr)
        return;
    // Must come before the array is freed, since the instances' lists run through these bindings.
    for (int32_t index = 0; index < control->BindingCount; ++index)
        ReleaseBinding(control->Bindings[index]);
    Free(control->Bindings);
    if (control->Previous)
        control->Previous->Next = control->Next;
    else
        allControls = control->Next;
    if (control->Next)
        control->Next->Previous = control->Previous;
    Free(control);
}

// Shifts every stored time alike, so raw clocks and ease positions, being differences, keep their
// values up to rounding. With offset -100, clock 110 and base 108 become 10 and 8, still 2 apart.
// The instances' own clocks are not moved, so the next SinewSetModelClock must already be given a
// shifted time.
SINEW_API void SinewRecenterAllControlClocks(float offset)
{
    for (SinewControl* control = allControls; control; control = control->Next) {
        control->Clock += offset;
        control->ClockAtBase += offset;
        control->EaseIn.StartClock += offset;
        control->EaseIn.EndClock += offset;
        control->EaseOut.StartClock += offset;
        control->EaseOut.EndClock += offset;
    }
}

SINEW_API void SinewSetControlActive(SinewControl* control, bool active)
{
    control->Active = active;
}

SINEW_API bool SinewControlIsActive(const SinewControl* control)
{
    return control->Active;
}

SINEW_API float SinewGetControlClock(const SinewControl* control)
{
    return control->Clock;
}

SINEW_API float SinewGetControlRawLocalClock(const SinewControl* control)
{
    return ControlRawClockAt(control, control->Clock);
}

// Rebases the control: its raw clock has this value at the present clock and runs on from there at
// the unchanged speed.
SINEW_API void SinewSetControlRawLocalClock(SinewControl* control, float rawLocalClock)
{
    control->RawClockAtBase = rawLocalClock;
    control->ClockAtBase = control->Clock;
}

SINEW_API float SinewGetControlLocalClock(const SinewControl* control)
{
    return ControlSampleContext(control).LocalClock;
}

SINEW_API int32_t SinewGetControlLoopIndex(const SinewControl* control)
{
    return LoopIndexOf(control, SinewGetControlRawLocalClock(control));
}

// Moves the raw clock by whole loops, which keeps the place within the loop. With duration 2 and
// raw 3 (index 1), asking for index 2 gives raw 5; the local clock stays 1. The index is not
// checked against the loop count.
SINEW_API void SinewSetControlLoopIndex(SinewControl* control, int32_t loopIndex)
{
    const float raw = SinewGetControlRawLocalClock(control);
    SinewSetControlRawLocalClock(control, raw + float(loopIndex - LoopIndexOf(control, raw)) * Duration(control));
}

SINEW_API int32_t SinewGetControlLoopCount(const SinewControl* control)
{
    return control->LoopCount;
}

SINEW_API void SinewSetControlLoopCount(SinewControl* control, int32_t loopCount)
{
    control->LoopCount = loopCount < 0 ? 0 : loopCount;
}

SINEW_API float SinewGetControlSpeed(const SinewControl* control)
{
    return control->Speed;
}

// Rebases before the speed changes; otherwise the new speed would also count for time already
// played. Going from speed 1 to 2 ten seconds after the base would make the raw clock jump from 10
// to 20.
SINEW_API void SinewSetControlSpeed(SinewControl* control, float speed)
{
    SinewSetControlRawLocalClock(control, SinewGetControlRawLocalClock(control));
    control->Speed = speed;
}

SINEW_API float SinewGetControlWeight(const SinewControl* control)
{
    return control->Weight;
}

SINEW_API void SinewSetControlWeight(SinewControl* control, float weight)
{
    control->Weight = weight;
}

// Both ease curves may apply at once and then multiply. They are read at the control's Clock, not
// its local clock, and nothing here limits the result to the range 0 to 1.
SINEW_API float SinewGetControlEffectiveWeight(const SinewControl* control)
{
    if (!control->Active)
        return 0.0f;
    float weight = control->Weight;
    if (control->EaseInEnabled)
        weight *= EaseValue(control->EaseIn, control->Clock);
    if (control->EaseOutEnabled)
        weight *= EaseValue(control->EaseOut, control->Clock);
    return weight;
}

SINEW_API float SinewGetControlLocalDuration(const SinewControl* control)
{
    return Duration(control);
}

SINEW_API float SinewGetControlDuration(const SinewControl* control)
{
    if (control->LoopCount == 0 || control->Speed == 0.0f)
        return kForever;
    return Duration(control) * float(control->LoopCount) / std::fabs(control->Speed);
}

// Forward play is measured to the end of the last loop, backward play to raw clock 0. With
// duration 2, 3 loops and raw 5, speed 2 leaves (6 - 5) / 2 = 0.5 and speed -2 leaves 5 / 2 = 2.5.
// Past the end the result is held at 0.
SINEW_API float SinewGetControlDurationLeft(const SinewControl* control)
{
    if (control->LoopCount == 0 || control->Speed == 0.0f)
        return kForever;
    const float raw = SinewGetControlRawLocalClock(control);
    const float left = control->Speed > 0.0f ? (Duration(control) * float(control->LoopCount) - raw) / control->Speed
                                             : raw / -control->Speed;
    return left > 0.0f ? left : 0.0f;
}

// Set the curve as well: a new control's curve is all zeros and evaluates to 0, so enabling it
// alone brings the effective weight to 0.
SINEW_API void SinewSetControlEaseIn(SinewControl* control, bool enabled)
{
    control->EaseInEnabled = enabled;
}

SINEW_API void SinewSetControlEaseOut(SinewControl* control, bool enabled)
{
    control->EaseOutEnabled = enabled;
}

// Start and end are on the same time line as the control's Clock, not on the local clock, so
// looping and speed do not affect the ease.
SINEW_API void SinewSetControlEaseInCurve(SinewControl* control, float startClock, float endClock, float startValue,
    float startTangent, float endTangent, float endValue)
{
    control->EaseIn = { startClock, endClock, startValue, startTangent, endTangent, endValue };
}

SINEW_API void SinewSetControlEaseOutCurve(SinewControl* control, float startClock, float endClock, float startValue,
    float startTangent, float endTangent, float endValue)
{
    control->EaseOut = { startClock, endClock, startValue, startTangent, endTangent, endValue };
}

} // namespace sinew
