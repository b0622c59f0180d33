// Sampling an instance's controls into a local pose, and the accelerated
// path that samples and builds the world pose in one pass. The blending rule
// is ModelFile/Api/SinewRuntime.h's: each bone is the weight-normalised blend
// of the contributing controls that have a track for it, else its rest pose.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Runtime/PoseBlending.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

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

void SampleBone(
    const SinewSkeleton* skeleton, const Contributor* contributors, int32_t count, int32_t bone, SinewTransform* result)
{
    if (count == 1) {
        if (!SampleBindingBone(contributors[0].Binding, contributors[0].Context, bone, result))
            *result = skeleton->Bones.Items[bone].Transform;
        return;
    }
    TransformBlend blend;
    for (int32_t index = 0; index < count; ++index) {
        SinewTransform sampled;
        if (SampleBindingBone(contributors[index].Binding, contributors[index].Context, bone, &sampled))
            blend.Add(sampled, contributors[index].Weight);
    }
    if (blend.Weight > 0.0f)
        blend.Finish(result);
    else
        *result = skeleton->Bones.Items[bone].Transform;
}

void SampleRange(const SinewModelInstance* instance, const Contributor* contributors, int32_t count, int32_t firstBone,
    int32_t end, SinewLocalPose* localPose)
{
    for (int32_t bone = firstBone; bone < end; ++bone)
        SampleBone(instance->Skeleton, contributors, count, bone, &localPose->Transforms[bone]);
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
    const SinewSkeleton* skeleton = instance->Skeleton;
    const int32_t end = ClampedBoneEnd(skeleton, 0, boneCount, localPose->BoneCount, worldPose->BoneCount);
    if (count != 1) {
        SampleRange(instance, contributors, count, 0, end, localPose);
        SinewBuildWorldPose(skeleton, 0, end, localPose, offset4x4, worldPose);
        return;
    }
    // One control: its samplers build each bone's matrices straight from the
    // track, skipping the local pose.
    float identity[16];
    IdentityMatrix(identity);
    const float* rootParent = offset4x4 ? offset4x4 : identity;
    const ControlBinding* binding = contributors[0].Binding;
    const SampleContext& context = contributors[0].Context;
    for (int32_t bone = 0; bone < end; ++bone) {
        const SinewBone& record = skeleton->Bones.Items[bone];
        const float* parent = ParentWorld(record, bone, worldPose, rootParent);
        float* world = worldPose->World + bone * 16;
        float* composite = worldPose->Composite + bone * 16;
        if (bone == 0 && binding->AccumulationMode == SinewRootMotionAccumulation) {
            SampleBone(skeleton, contributors, 1, 0, &localPose->Transforms[0]);
            SinewBuildWorldMatrix4x4(&localPose->Transforms[0], record.InverseWorldTransform, parent, world, composite);
        } else if (bone < binding->BoneCount) {
            binding->Samplers[bone](&context, binding->TrackForBone[bone], &binding->Bound[bone],
                &binding->Cursors[bone], &record.Transform, record.InverseWorldTransform, parent, world, composite);
        } else {
            SinewBuildWorldMatrix4x4(&record.Transform, record.InverseWorldTransform, parent, world, composite);
        }
    }
}

} // namespace sinew
