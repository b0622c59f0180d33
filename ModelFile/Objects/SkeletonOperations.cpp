/*
 * Answers questions about a finished skeleton: which bone has a name, how many bones a given error
 * needs, and where bones lie relative to the skeleton instead of their parents. The bone count
 * depends on bones sorted by falling error and on one fading factor shared by all skeletons. The
 * transform functions work on plain strided arrays, in which a parent index of -1 marks a root.
 */
#include "ModelFile/Api/SinewMeshes.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StringComparison.h"

#include <type_traits>

namespace sinew {

namespace {

float fadingFactor = 0.8f;

// Scans from the front, so the first of several equal names wins. A miss sets boneIndex to the
// bone count, while a null skeleton leaves it untouched.
bool FindBone(
    const SinewSkeleton* skeleton, const char* name, int32_t* boneIndex, int32_t (*compare)(const char*, const char*))
{
    if (skeleton == nullptr)
        return false;
    const int32_t count = skeleton->Bones.Count;
    for (int32_t bone = 0; bone < count; ++bone) {
        if (compare(skeleton->Bones.Items[bone].Name, name) == 0) {
            *boneIndex = bone;
            return true;
        }
    }
    *boneIndex = count;
    return false;
}

// The stride counts bytes, not elements, so transforms and parent indices can sit inside larger
// structures. The offset is widened before multiplying to keep large arrays from overflowing 32
// bits.
template <typename T> T* Strided(T* first, int32_t stride, int32_t index)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(first) + intptr_t(stride) * index);
}

} // namespace

SINEW_API bool SinewFindBoneByName(const SinewSkeleton* skeleton, const char* name, int32_t* boneIndex)
{
    return FindBone(skeleton, name, boneIndex, CompareNamesExactly);
}

SINEW_API bool SinewFindBoneByNameLowercase(const SinewSkeleton* skeleton, const char* name, int32_t* boneIndex)
{
    return FindBone(skeleton, name, boneIndex, CompareNames);
}

SINEW_API void SinewSetGlobalLODFadingFactor(float factor)
{
    fadingFactor = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
}

SINEW_API float SinewGetGlobalLODFadingFactor()
{
    return fadingFactor;
}

SINEW_API int32_t SinewGetBoneCountForLOD(const SinewSkeleton* skeleton, float allowedError)
{
    if (skeleton == nullptr) {
        SINEW_LOG_ERROR(SinewSkeletonLogMessage, "Skeleton != NULL is not allowed to be 0");
        return 0;
    }
    const int32_t count = skeleton->Bones.Count;
    // An allowed error of 0 asks for full detail, and an LODType of 0 also keeps every bone.
    if (allowedError == 0.0f || skeleton->LODType == 0)
        return count;
    const float threshold = allowedError * fadingFactor;
    // The first bone below the threshold ends the kept prefix, which is why the errors must be
    // falling. With errors 7, 4, 2, an allowed error of 4 and a factor of 0.8, the threshold is
    // 3.2 and the result is 2.
    for (int32_t bone = 0; bone < count; ++bone) {
        if (skeleton->Bones.Items[bone].LODError < threshold)
            return bone;
    }
    return count;
}

SINEW_API void SinewBuildSkeletonRelativeTransform(int32_t transformStride, const SinewTransform* firstTransform,
    int32_t parentStride, const int32_t* firstParentIndex, int32_t boneIndex, SinewTransform* result)
{
    const SinewTransform* own = Strided(firstTransform, transformStride, boneIndex);
    int32_t ancestor = *Strided(firstParentIndex, parentStride, boneIndex);
    if (ancestor == -1) {
        *result = *own;
        return;
    }
    // The ancestor goes on the left because it applies after the bone's own transform. Offsets 1,
    // 2, 4 down a chain give 6 here for the last bone, then 7 after the root.
    SinewMultiply(result, Strided(firstTransform, transformStride, ancestor), own);
    // A damaged parent chain that loops would never reach -1; no chain is
    // longer than the bones it could visit, so the walk is bounded.
    for (int32_t steps = 0; steps < 65536; ++steps) {
        ancestor = *Strided(firstParentIndex, parentStride, ancestor);
        if (ancestor == -1)
            return;
        SinewPreMultiplyBy(result, Strided(firstTransform, transformStride, ancestor));
    }
}

// Makes one pass that reuses each parent's finished result, so parents must come before their
// children. Chained offsets 1, 2, 4 become 1, 3, 7.
SINEW_API void SinewBuildSkeletonRelativeTransforms(int32_t transformStride, const SinewTransform* firstTransform,
    int32_t parentStride, const int32_t* firstParentIndex, int32_t boneCount, int32_t resultStride,
    SinewTransform* firstResult)
{
    // In place, the local transform is read through resultStride, so both strides must then be
    // equal.
    const bool inPlace = firstResult == firstTransform;
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const int32_t parent = *Strided(firstParentIndex, parentStride, bone);
        SinewTransform* result = Strided(firstResult, resultStride, bone);
        if (parent == -1) {
            if (!inPlace)
                *result = *Strided(firstTransform, transformStride, bone);
        } else if (inPlace) {
            SinewPreMultiplyBy(result, Strided(firstResult, resultStride, parent));
        } else {
            SinewMultiply(
                result, Strided(firstResult, resultStride, parent), Strided(firstTransform, transformStride, bone));
        }
    }
}

} // namespace sinew
