// Sampling an instance's controls into a local pose, and the accelerated
// path that also builds the world pose. The blending rule is
// ModelFile/Api/SinewRuntime.h's: each bone is the weight-normalised blend
// of the contributing controls that have a track for it, else its rest pose.
// Each control's binding samples its bones four at a time (TrackQuad);
// with one control they go straight into the pose, and the world matrices
// of each four are built while their lanes are at hand; with several into
// each binding's own samples, which are then blended bone by bone.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Runtime/PoseBlending.h"
#include "ModelFile/Runtime/RuntimeObjects.h"
#include "ModelFile/Runtime/WorldMatrices.h"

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

// The root's movement is the model matrix's in accumulation mode 2: the
// pose keeps the root where the animation starts.
bool TakeOutRootMotion(const ControlBinding& binding, int32_t firstBone, int32_t end, SinewTransform* transforms)
{
    if (binding.AccumulationMode != SinewRootMotionAccumulation || firstBone != 0 || end <= 0 || !HasTrack(binding, 0))
        return false;
    std::memcpy(transforms[0].Position, binding.Bound[0].KnotZeroTransform.Position, sizeof transforms[0].Position);
    transforms[0].Flags |= SinewHasPosition;
    return true;
}

// The bones of [firstBone, end) that the binding has a track for, into
// transforms (indexed by bone), with root motion taken out.
void SampleBinding(const ControlBinding& binding, const SampleContext& context, int32_t firstBone, int32_t end,
    SinewTransform* transforms)
{
    end = std::min(end, binding.BoneCount);
    TransformLanes lanes;
    for (int32_t base = firstBone - firstBone % LaneCount; base < end; base += LaneCount)
        binding.Quads[base / LaneCount].Sample(
            context, transforms + base, std::max(firstBone - base, 0), std::min(end - base, LaneCount), &lanes);
    TakeOutRootMotion(binding, firstBone, end, transforms);
}

// One control: each group of four bones sampled straight into the pose, the
// bones it has no track for given their rest pose; with a world pose to
// build, the group's matrices built at once from the lanes just sampled
// when they hold the whole group.
void SampleOneControl(const SinewModelInstance* instance, const Contributor& only, int32_t firstBone, int32_t end,
    SinewTransform* pose, const WorldBuild* build)
{
    const ControlBinding& binding = *only.Binding;
    const int32_t trackedEnd = std::min(end, binding.BoneCount);
    for (int32_t base = firstBone - firstBone % LaneCount; base < end; base += LaneCount) {
        const int32_t from = std::max(base, firstBone), to = std::min(base + LaneCount, end);
        const uint32_t group = ((1u << (to - base)) - 1) & ~((1u << (from - base)) - 1);
        TransformLanes lanes;
        uint32_t sampled = 0, tracked = 0;
        if (base < trackedEnd) {
            TrackQuad& quad = binding.Quads[base / LaneCount];
            tracked = quad.TrackedLanes();
            sampled = quad.Sample(only.Context, pose + base, from - base, std::min(to, trackedEnd) - base, &lanes);
        }
        for (uint32_t untracked = group & ~tracked; untracked != 0; untracked &= untracked - 1) {
            const int32_t bone = base + __builtin_ctz(untracked);
            pose[bone] = instance->Skeleton->Bones.Items[bone].Transform;
        }
        if (base == 0 && TakeOutRootMotion(binding, from, to, pose))
            sampled &= ~1u;
        if (build == nullptr)
            continue;
        BuildWorldGroup(*build, base, from, to, pose, (sampled & group) == group ? &lanes : nullptr);
    }
}

void SampleRange(const SinewModelInstance* instance, const Contributor* contributors, int32_t count, int32_t firstBone,
    int32_t end, SinewLocalPose* localPose, const WorldBuild* build)
{
    SinewTransform* pose = localPose->Transforms;
    if (count == 1) {
        SampleOneControl(instance, contributors[0], firstBone, end, pose, build);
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
    if (build)
        BuildWorldMatrices(*build, firstBone, end, pose);
}

} // namespace

SINEW_API void SinewSampleModelAnimations(
    const SinewModelInstance* instance, int32_t firstBone, int32_t boneCount, SinewLocalPose* localPose)
{
    Contributor contributors[kMaximumContributors];
    const int32_t count = GatherContributors(instance, contributors);
    const int32_t end
        = ClampedBoneEnd(instance->Skeleton, firstBone, boneCount, localPose->BoneCount, localPose->BoneCount);
    SampleRange(instance, contributors, count, firstBone < 0 ? 0 : firstBone, end, localPose, nullptr);
}

SINEW_API void SinewSampleModelAnimationsAccelerated(const SinewModelInstance* instance, int32_t boneCount,
    const float* offset4x4, SinewLocalPose* localPose, SinewWorldPose* worldPose)
{
    Contributor contributors[kMaximumContributors];
    const int32_t count = GatherContributors(instance, contributors);
    const int32_t end = ClampedBoneEnd(instance->Skeleton, 0, boneCount, localPose->BoneCount, worldPose->BoneCount);
    float identity[16];
    IdentityMatrix(identity);
    const WorldBuild build = { instance->Skeleton, offset4x4 ? offset4x4 : identity, worldPose, true };
    SampleRange(instance, contributors, count, 0, end, localPose, &build);
}

} // namespace sinew
