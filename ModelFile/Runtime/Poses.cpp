// Local poses, track masks, world poses and the blending of a layer pose
// into a base pose.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Runtime/PoseBlending.h"
#include "ModelFile/Runtime/RuntimeObjects.h"
#include "ModelFile/Runtime/WorldMatrices.h"

#include <cstring>

namespace sinew {

namespace {

// Allocates the pose and mask objects, hands out bounds-checked access to their per-bone data, and
// turns local transforms into world and composite matrices. A frame fills a local pose, may blend
// layer poses into it, and then builds the world matrices; composites come last because they are
// multiplied from the world matrices already stored. Constructors return null on a bad count or
// failed allocation and release what they had already obtained. Lookups by bone answer null or
// zero outside the range, while the pose or mask pointer itself must not be null.
bool ValidBoneCount(int32_t boneCount)
{
    // Zero bones are accepted. The upper limit also keeps boneCount * 16 within int32_t: 1048576 *
    // 16 is 16777216 floats.
    if (boneCount >= 0 && boneCount <= (1 << 20))
        return true;
    SINEW_LOG_ERROR(SinewPoseLogMessage, "BoneCount %d is out of range [0, %d]", boneCount, 1 << 20);
    return false;
}

// On a cache line: a 4x4 matrix then fills one line, and the skinning loop's
// wide loads of its rows never straddle two (at 16 bytes, every matrix of an
// unlucky array did, and its vertices took a tenth longer).
template <typename T> T* AllocateArray(int32_t count)
{
    // A count of zero still asks for one element, so the callers can read a null result as a
    // failed allocation and nothing else.
    return static_cast<T*>(AllocateAligned(64, sizeof(T) * size_t(count > 0 ? count : 1)));
}

} // namespace

SINEW_API SinewLocalPose* SinewNewLocalPose(int32_t boneCount)
{
    if (!ValidBoneCount(boneCount))
        return nullptr;
    auto* pose = static_cast<SinewLocalPose*>(AllocateSize(sizeof(SinewLocalPose)));
    if (pose == nullptr)
        return nullptr;
    pose->BoneCount = boneCount;
    pose->Transforms = AllocateArray<SinewTransform>(boneCount);
    if (pose->Transforms == nullptr) {
        Free(pose);
        return nullptr;
    }
    for (int32_t bone = 0; bone < boneCount; ++bone)
        SinewMakeIdentityTransform(&pose->Transforms[bone]);
    return pose;
}

SINEW_API void SinewFreeLocalPose(SinewLocalPose* pose)
{
    if (pose) {
        Free(pose->Transforms);
        Free(pose);
    }
}

SINEW_API int32_t SinewGetLocalPoseBoneCount(const SinewLocalPose* pose)
{
    return pose->BoneCount;
}

SINEW_API SinewTransform* SinewGetLocalPoseTransform(SinewLocalPose* pose, int32_t boneIndex)
{
    // The pointer leads into the pose's own array, so writes through it change the pose and it
    // dies with SinewFreeLocalPose.
    return boneIndex >= 0 && boneIndex < pose->BoneCount ? &pose->Transforms[boneIndex] : nullptr;
}

SINEW_API SinewTrackMask* SinewNewTrackMask(float defaultWeight, int32_t boneCount)
{
    if (!ValidBoneCount(boneCount))
        return nullptr;
    auto* mask = static_cast<SinewTrackMask*>(AllocateSize(sizeof(SinewTrackMask)));
    if (mask == nullptr)
        return nullptr;
    mask->BoneCount = boneCount;
    mask->Weights = AllocateArray<float>(boneCount);
    if (mask->Weights == nullptr) {
        Free(mask);
        return nullptr;
    }
    for (int32_t bone = 0; bone < boneCount; ++bone)
        mask->Weights[bone] = defaultWeight;
    return mask;
}

SINEW_API void SinewFreeTrackMask(SinewTrackMask* mask)
{
    if (mask) {
        Free(mask->Weights);
        Free(mask);
    }
}

SINEW_API float SinewGetTrackMaskBoneWeight(const SinewTrackMask* mask, int32_t boneIndex)
{
    // A bone outside the mask weighs 0, which SinewModulationCompositeLocalPose turns into
    // maskZeroWeight.
    return boneIndex >= 0 && boneIndex < mask->BoneCount ? mask->Weights[boneIndex] : 0.0f;
}

SINEW_API void SinewSetTrackMaskBoneWeight(SinewTrackMask* mask, int32_t boneIndex, float weight)
{
    if (boneIndex >= 0 && boneIndex < mask->BoneCount)
        mask->Weights[boneIndex] = weight;
}

SINEW_API void SinewModulationCompositeLocalPose(SinewLocalPose* basePose, float maskZeroWeight, float maskOneWeight,
    const SinewTrackMask* mask, const SinewLocalPose* layerPose)
{
    // Base bones past the shorter pose keep their transforms.
    const int32_t count = basePose->BoneCount < layerPose->BoneCount ? basePose->BoneCount : layerPose->BoneCount;
    for (int32_t bone = 0; bone < count; ++bone) {
        // The mask value slides between the two weights: with 0.2 and 1.0, a mask value of 0.5
        // gives 0.2 + 0.5 * 0.8 = 0.6. Without a mask the bone takes maskOneWeight. Nothing is
        // clamped here.
        const float weight = mask
            ? maskZeroWeight + SinewGetTrackMaskBoneWeight(mask, bone) * (maskOneWeight - maskZeroWeight)
            : maskOneWeight;
        LerpTransform(basePose->Transforms[bone], layerPose->Transforms[bone], weight);
    }
}

SINEW_API SinewWorldPose* SinewNewWorldPose(int32_t boneCount)
{
    if (!ValidBoneCount(boneCount))
        return nullptr;
    auto* pose = static_cast<SinewWorldPose*>(AllocateSize(sizeof(SinewWorldPose)));
    if (pose == nullptr)
        return nullptr;
    pose->BoneCount = boneCount;
    pose->World = AllocateArray<float>(boneCount * 16);
    pose->Composite = AllocateArray<float>(boneCount * 16);
    // Both pointers are assigned before this test, so SinewFreeWorldPose never reads an unset one
    // when just one allocation failed.
    if (pose->World == nullptr || pose->Composite == nullptr) {
        SinewFreeWorldPose(pose);
        return nullptr;
    }
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        IdentityMatrix(pose->World + bone * 16);
        IdentityMatrix(pose->Composite + bone * 16);
    }
    return pose;
}

SINEW_API void SinewFreeWorldPose(SinewWorldPose* pose)
{
    if (pose) {
        Free(pose->World);
        Free(pose->Composite);
        Free(pose);
    }
}

SINEW_API int32_t SinewGetWorldPoseBoneCount(const SinewWorldPose* pose)
{
    return pose->BoneCount;
}

SINEW_API float* SinewGetWorldPose4x4(SinewWorldPose* pose, int32_t boneIndex)
{
    // Sixteen floats a bone: bone 3 starts at float 48.
    return boneIndex >= 0 && boneIndex < pose->BoneCount ? pose->World + boneIndex * 16 : nullptr;
}

SINEW_API float* SinewGetWorldPoseComposite4x4(SinewWorldPose* pose, int32_t boneIndex)
{
    return boneIndex >= 0 && boneIndex < pose->BoneCount ? pose->Composite + boneIndex * 16 : nullptr;
}

SINEW_API float* SinewGetWorldPoseComposite4x4Array(SinewWorldPose* pose)
{
    return pose->Composite;
}

SINEW_API void SinewBuildWorldPose(const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount,
    const SinewLocalPose* localPose, const float* offset4x4, SinewWorldPose* worldPose)
{
    float identity[16];
    IdentityMatrix(identity);
    // The end is worked out from the unclamped firstBone, so a negative start shortens the range:
    // -2 with 5 bones ends at 3 and builds bones 0 to 2.
    const int32_t end = ClampedBoneEnd(skeleton, firstBone, boneCount, localPose->BoneCount, worldPose->BoneCount);
    // The build keeps a pointer to the offset, so the local identity matrix must stay in scope
    // until BuildWorldMatrices returns.
    const WorldBuild build = { skeleton, offset4x4 ? offset4x4 : identity, worldPose, true };
    BuildWorldMatrices(build, firstBone < 0 ? 0 : firstBone, end, localPose->Transforms);
}

SINEW_API void SinewBuildWorldPoseComposites(
    const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount, SinewWorldPose* worldPose)
{
    // One pose supplies both the matrices read and those written, hence its bone count stands for
    // both arrays.
    const int32_t end = ClampedBoneEnd(skeleton, firstBone, boneCount, worldPose->BoneCount, worldPose->BoneCount);
    // The inverse rest matrix goes first: with row vectors it takes a rest vertex into the bone's
    // space, and the world matrix then carries it to the posed place. World must already be built
    // for these bones.
    for (int32_t bone = firstBone < 0 ? 0 : firstBone; bone < end; ++bone)
        MultiplyMatrices(skeleton->Bones.Items[bone].InverseWorldTransform, worldPose->World + bone * 16,
            worldPose->Composite + bone * 16);
}

} // namespace sinew
