// Sampling an instance's controls into a local pose, and the accelerated
// path that also builds the world pose. The blending rule is
// ModelFile/Api/SinewRuntime.h's: each bone is the weight-normalised blend
// of the contributing controls that have a track for it, else its rest pose.
// Each control's binding samples its bones four at a time (TrackQuad);
// with one control they go straight into the pose, with several into each
// binding's own samples, which are then blended bone by bone.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Runtime/PoseBlending.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

#include <algorithm>
#include <cstring>

namespace sinew {

namespace {

// Controls beyond this many contributing at once are left out of a frame's
// blend; the game never plays more than a handful on one model.
constexpr int32_t kMaximumContributors = 32;

struct Contributor
{
    const ControlBinding* Binding;
    SampleContext Context;
    float Weight;
};

int32_t GatherContributors(const SinewModelInstance* instance, Contributor* contributors)
{
    int32_t count = 0;
    for (const ControlBinding* binding = instance->FirstBinding; binding && count < kMaximumContributors;
         binding = binding->NextOnInstance) {
        const float weight = SinewGetControlEffectiveWeight(binding->Control);
        if (weight > 0.0f)
            contributors[count++] = { binding, ControlSampleContext(binding->Control), weight };
    }
    return count;
}

bool HasTrack(const ControlBinding& binding, int32_t bone)
{
    return bone < binding.BoneCount && binding.TrackForBone[bone] != nullptr;
}

// The bones of [firstBone, end) that the binding has a track for, into
// transforms (indexed by bone), with mode-2 root motion taken out.
void SampleBinding(
    const ControlBinding& binding, const SampleContext& context, int32_t firstBone, int32_t end, SinewTransform* transforms)
{
    end = std::min(end, binding.BoneCount);
    for (int32_t base = firstBone - firstBone % LaneCount; base < end; base += LaneCount)
        binding.Quads[base / LaneCount].Sample(
            context, transforms + base, std::max(firstBone - base, 0), std::min(end - base, LaneCount));
    if (binding.AccumulationMode == 2 && firstBone == 0 && HasTrack(binding, 0) && end > 0) {
        // The root's movement is the model matrix's now; the pose keeps the
        // root where the animation starts.
        std::memcpy(transforms[0].Position, binding.Bound[0].KnotZeroTransform.Position, sizeof transforms[0].Position);
        transforms[0].Flags |= SinewHasPosition;
    }
}

void SampleRange(const SinewModelInstance* instance, const Contributor* contributors, int32_t count, int32_t firstBone,
    int32_t end, SinewLocalPose* localPose)
{
    SinewTransform* pose = localPose->Transforms;
    if (count == 1) {
        const ControlBinding& binding = *contributors[0].Binding;
        SampleBinding(binding, contributors[0].Context, firstBone, end, pose);
        for (int32_t bone = firstBone; bone < end; ++bone)
            if (!HasTrack(binding, bone))
                pose[bone] = instance->Skeleton->Bones.Items[bone].Transform;
        return;
    }
    for (int32_t index = 0; index < count; ++index)
        SampleBinding(*contributors[index].Binding, contributors[index].Context, firstBone, end,
            contributors[index].Binding->Sampled);
    for (int32_t bone = firstBone; bone < end; ++bone) {
        TransformBlend blend;
        for (int32_t index = 0; index < count; ++index)
            if (HasTrack(*contributors[index].Binding, bone))
                blend.Add(contributors[index].Binding->Sampled[bone], contributors[index].Weight);
        if (blend.Weight > 0.0f)
            blend.Finish(&pose[bone]);
        else
            pose[bone] = instance->Skeleton->Bones.Items[bone].Transform;
    }
}

} // namespace

SINEW_API void SinewSampleModelAnimations(
    const SinewModelInstance* instance, int32_t firstBone, int32_t boneCount, SinewLocalPose* localPose)
{
    Contributor contributors[kMaximumContributors];
    const int32_t count = GatherContributors(instance, contributors);
    const int32_t end
        = ClampedBoneEnd(instance->Skeleton, firstBone, boneCount, localPose->BoneCount, localPose->BoneCount);
    SampleRange(instance, contributors, count, firstBone < 0 ? 0 : firstBone, end, localPose);
}

SINEW_API void SinewSampleModelAnimationsAccelerated(const SinewModelInstance* instance, int32_t boneCount,
    const float* offset4x4, SinewLocalPose* localPose, SinewWorldPose* worldPose)
{
    Contributor contributors[kMaximumContributors];
    const int32_t count = GatherContributors(instance, contributors);
    const int32_t end = ClampedBoneEnd(instance->Skeleton, 0, boneCount, localPose->BoneCount, worldPose->BoneCount);
    SampleRange(instance, contributors, count, 0, end, localPose);
    SinewBuildWorldPose(instance->Skeleton, 0, end, localPose, offset4x4, worldPose);
}

} // namespace sinew
