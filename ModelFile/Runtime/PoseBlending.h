// The arithmetic of poses that sampling, layering and world-pose building
// share: blending transforms by weight, 4x4 products, and the bone range and
// parent matrix rules that keep a damaged skeleton inside its arrays.
#pragma once

#include "ModelFile/Api/SinewRuntime.h"

#include <cstdint>

namespace sinew {

// Moves a towards b by t: positions and scale-shear linearly, orientations
// by the normalised linear blend in a's hemisphere. Absent parts count as
// the identity; the result carries every part.
void LerpTransform(SinewTransform& a, const SinewTransform& b, float t);

// Accumulates weighted transforms into a blend and finishes it.
struct TransformBlend
{
    float Weight = 0.0f;
    SinewTransform Sum;

    void Add(const SinewTransform& transform, float weight);
    void Finish(SinewTransform* result) const;
};

void MultiplyMatrices(const float* a, const float* b, float* result);

// The end of the bone range [firstBone, firstBone + boneCount) cut to the
// skeleton and the two arrays.
int32_t ClampedBoneEnd(const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount, int32_t firstArrayCount,
    int32_t secondArrayCount);

// The parent's world matrix of a bone among the world matrices (16 floats a
// bone), or the root's parent matrix for a root and for a parent index that
// does not come before the bone.
const float* ParentWorld(const SinewBone& bone, int32_t boneIndex, const float* worlds, const float* rootParent);

} // namespace sinew
