// Model instances, their clock and the model matrix's root motion. The rule
// of accumulation mode 2: the pose keeps the root where the animation starts,
// and the model matrix moves by the root's change of position over the step,
// blended over the mode-2 controls by their normalised effective weights and
// turned into the model's frame; every loop passed adds the loop's whole
// movement.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

#include <cmath>
#include <cstring>

namespace sinew {

namespace {

// The root's position at a raw clock with the loops before it added on, so
// that a step across a loop's end keeps moving forward.
void UnwrappedRootPosition(const ControlBinding& binding, float raw, float* position)
{
    const SinewControl* control = binding.Control;
    // Bone 0 is taken as the root. SinewUpdateModelMatrix has already made sure that there is a
    // bone and that it has a track.
    const SinewTransformTrack* track = binding.TrackForBone[0];
    const float duration = control->Animation->Duration;
    const int32_t loopCount = SinewGetControlLoopCount(control);
    if (loopCount > 0) {
        const float end = duration * float(loopCount);
        // Outside the played range the position stands still, so a finished control gives equal
        // positions before and after a step and adds no motion.
        raw = raw < 0.0f ? 0.0f : (raw > end ? end : raw);
    }
    const SampleContext context = ControlSampleContextAt(control, raw);
    SinewTransform local;
    SinewSampleTrackUUULocal(&context, track, &binding.Bound[0], &local);
    // The difference is a whole number of durations up to rounding error, hence rounding rather
    // than truncating. With duration 2, raw 5 has local clock 1 and gives 2 loops.
    const int32_t loops = duration > 0.0f ? int32_t(std::lround((raw - context.LocalClock) / duration)) : 0;
    if (loops != 0) {
        SampleContext start = ControlSampleContextAt(control, 0.0f);
        SampleContext end = start;
        // Set by hand because asking for the context at raw clock = duration would wrap to local
        // clock 0 when the control has more than one loop.
        end.LocalClock = duration;
        end.FrameIndex
            = control->Animation->TimeStep > 0.0f ? int32_t(duration / control->Animation->TimeStep + 0.5f) : 0;
        SinewTransform first, last;
        SinewSampleTrackUUULocal(&start, track, &binding.Bound[0], &first);
        SinewSampleTrackUUULocal(&end, track, &binding.Bound[0], &last);
        // If the root travels 3 units per loop and is at 1.5 after two full loops, it ends at 1.5
        // + 2 * 3 = 7.5.
        for (int i = 0; i < 3; ++i)
            local.Position[i] += float(loops) * (last.Position[i] - first.Position[i]);
    }
    std::memcpy(position, local.Position, sizeof local.Position);
}

} // namespace

void IdentityMatrix(float* matrix4x4)
{
    std::memset(matrix4x4, 0, 16 * sizeof(float));
    matrix4x4[0] = matrix4x4[5] = matrix4x4[10] = matrix4x4[15] = 1.0f;
}

// The instance keeps pointers to the model and its skeleton, so both must outlive it.
SINEW_API SinewModelInstance* SinewInstantiateModel(const SinewModel* model)
{
    if (model == nullptr) {
        SINEW_LOG_ERROR(SinewModelLogMessage, "Model is not allowed to be 0");
        return nullptr;
    }
    auto* instance = static_cast<SinewModelInstance*>(AllocateSize(sizeof(SinewModelInstance)));
    if (instance)
        *instance = { model, model->Skeleton, 0.0f, nullptr };
    return instance;
}

SINEW_API void SinewFreeModelInstance(SinewModelInstance* instance)
{
    if (instance == nullptr)
        return;
    // Controls outlive the instance and remain the caller's to free. Clearing Instance keeps
    // ReleaseBinding from later walking a list inside freed memory.
    for (ControlBinding* binding = instance->FirstBinding; binding; binding = binding->NextOnInstance)
        binding->Instance = nullptr;
    Free(instance);
}

SINEW_API const SinewModel* SinewGetSourceModel(const SinewModelInstance* instance)
{
    return instance->Model;
}

SINEW_API const SinewSkeleton* SinewGetSourceSkeleton(const SinewModelInstance* instance)
{
    return instance->Skeleton;
}

// Passes the clock on to every control bound to this instance. A control bound to several
// instances has one clock, so the last instance set decides it.
SINEW_API void SinewSetModelClock(SinewModelInstance* instance, float clock)
{
    instance->Clock = clock;
    for (ControlBinding* binding = instance->FirstBinding; binding; binding = binding->NextOnInstance)
        binding->Control->Clock = clock;
}

SINEW_API float SinewGetModelClock(const SinewModelInstance* instance)
{
    return instance->Clock;
}

SINEW_API void SinewUpdateModelMatrix(const SinewModelInstance* instance, float secondsElapsed,
    const float* modelMatrix4x4, float* resultMatrix4x4, bool inverse)
{
    float motion[3] = { 0.0f, 0.0f, 0.0f };
    float totalWeight = 0.0f;
    for (const ControlBinding* binding = instance->FirstBinding; binding; binding = binding->NextOnInstance) {
        const float weight = SinewGetControlEffectiveWeight(binding->Control);
        // The bone count is tested before the track, because a binding without bones has no
        // TrackForBone array.
        if (binding->AccumulationMode != SinewRootMotionAccumulation || weight <= 0.0f || binding->BoneCount == 0
            || binding->TrackForBone[0] == nullptr)
            continue;
        const SinewControl* control = binding->Control;
        float now[3], before[3];
        UnwrappedRootPosition(*binding, ControlRawClockAt(control, control->Clock), now);
        // The earlier position is worked out from the control's present base and speed, so no
        // position needs to be stored between updates.
        UnwrappedRootPosition(*binding, ControlRawClockAt(control, control->Clock - secondsElapsed), before);
        for (int i = 0; i < 3; ++i)
            motion[i] += weight * (now[i] - before[i]);
        totalWeight += weight;
    }
    // Built in a local copy, so the result may be the same array as the model matrix. Without root
    // motion the matrix is passed on unchanged.
    float result[16];
    std::memcpy(result, modelMatrix4x4, sizeof result);
    if (totalWeight > 0.0f) {
        // Dividing by the total makes this an average: weights 1 and 3 with motions 4 and 0 give 4
        // / 4 = 1. The inverse flag undoes a step by negating it.
        const float scale = (inverse ? -1.0f : 1.0f) / totalWeight;
        for (int column = 0; column < 3; ++column) {
            // The motion is a row vector multiplied by the first three rows of the matrix; the
            // translation is in elements 12 to 14.
            result[12 + column] += scale
                * (motion[0] * modelMatrix4x4[column] + motion[1] * modelMatrix4x4[4 + column]
                    + motion[2] * modelMatrix4x4[8 + column]);
        }
    }
    std::memcpy(resultMatrix4x4, result, sizeof result);
}

} // namespace sinew
