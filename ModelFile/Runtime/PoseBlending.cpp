/*
 * Blends bone transforms, either a pair by a factor or many by weights, and provides helpers for
 * 4x4 matrices and bone ranges. Both blends first replace the parts a transform does not flag with
 * identity, then mix position, orientation and scale-shear element by element and normalise the
 * orientation. A weighted blend takes its Add calls first and Finish last; they share a running
 * sum and a total weight, which must not be zero when Finish divides by it.
 */
#include "ModelFile/Runtime/PoseBlending.h"

#include "ModelFile/Objects/Rotation.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

#include <cmath>
#include <cstring>

namespace sinew {

namespace {

void Complete(const SinewTransform& source, SinewTransform& complete)
{
    if ((source.Flags & (SinewHasPosition | SinewHasOrientation | SinewHasScaleShear))
        == (SinewHasPosition | SinewHasOrientation | SinewHasScaleShear)) {
        complete = source;
        return;
    }
    SinewMakeIdentityTransform(&complete);
    if (source.Flags & SinewHasPosition)
        std::memcpy(complete.Position, source.Position, sizeof complete.Position);
    if (source.Flags & SinewHasOrientation)
        std::memcpy(complete.Orientation, source.Orientation, sizeof complete.Orientation);
    if (source.Flags & SinewHasScaleShear)
        std::memcpy(complete.ScaleShear, source.ScaleShear, sizeof complete.ScaleShear);
}

} // namespace

void LerpTransform(SinewTransform& a, const SinewTransform& b, float t)
{
    SinewTransform from, to;
    Complete(a, from);
    Complete(b, to);
    const float dot = from.Orientation[0] * to.Orientation[0] + from.Orientation[1] * to.Orientation[1]
        + from.Orientation[2] * to.Orientation[2] + from.Orientation[3] * to.Orientation[3];
    // A quaternion and its negative are the same rotation, so the target is flipped when the two
    // point apart; otherwise the blend would turn the long way round.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i)
        from.Position[i] += t * (to.Position[i] - from.Position[i]);
    for (int i = 0; i < 4; ++i)
        from.Orientation[i] += t * (sign * to.Orientation[i] - from.Orientation[i]);
    NormaliseQuaternion(from.Orientation);
    float* scale = &from.ScaleShear[0][0];
    const float* target = &to.ScaleShear[0][0];
    for (int i = 0; i < 9; ++i)
        scale[i] += t * (target[i] - scale[i]);
    from.Flags = SinewHasPosition | SinewHasOrientation | SinewHasScaleShear;
    a = from;
}

void TransformBlend::Add(const SinewTransform& transform, float weight)
{
    SinewTransform complete;
    Complete(transform, complete);
    // A zero weight marks an empty blend, so the sum is cleared on the first Add and not before.
    if (Weight == 0.0f) {
        std::memset(&Sum, 0, sizeof Sum);
    }
    // Signs are matched against the sum so far. On the first Add the dot product is 0, so that
    // orientation keeps its own sign.
    const float dot = Sum.Orientation[0] * complete.Orientation[0] + Sum.Orientation[1] * complete.Orientation[1]
        + Sum.Orientation[2] * complete.Orientation[2] + Sum.Orientation[3] * complete.Orientation[3];
    const float orientationWeight = dot < 0.0f ? -weight : weight;
    for (int i = 0; i < 3; ++i)
        Sum.Position[i] += weight * complete.Position[i];
    for (int i = 0; i < 4; ++i)
        Sum.Orientation[i] += orientationWeight * complete.Orientation[i];
    float* sum = &Sum.ScaleShear[0][0];
    const float* add = &complete.ScaleShear[0][0];
    for (int i = 0; i < 9; ++i)
        sum[i] += weight * add[i];
    Weight += weight;
}

void TransformBlend::Finish(SinewTransform* result) const
{
    const float scale = 1.0f / Weight;
    result->Flags = SinewHasPosition | SinewHasOrientation | SinewHasScaleShear;
    for (int i = 0; i < 3; ++i)
        result->Position[i] = Sum.Position[i] * scale;
    // Copied without the scale, since normalising removes the total weight from the orientation
    // anyway.
    std::memcpy(result->Orientation, Sum.Orientation, sizeof result->Orientation);
    NormaliseQuaternion(result->Orientation);
    float* out = &result->ScaleShear[0][0];
    const float* sum = &Sum.ScaleShear[0][0];
    for (int i = 0; i < 9; ++i)
        out[i] = sum[i] * scale;
}

void MultiplyMatrices(const float* a, const float* b, float* result)
{
    // The product is built aside so that result may be the same array as a or b.
    float product[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product[row * 4 + column] = a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column]
                + a[row * 4 + 2] * b[8 + column] + a[row * 4 + 3] * b[12 + column];
    std::memcpy(result, product, sizeof product);
}

int32_t ClampedBoneEnd(const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount, int32_t firstArrayCount,
    int32_t secondArrayCount)
{
    // Added in 64 bits, so a huge count meaning "all the rest" cannot overflow: first 10 and count
    // 2147483647 with limits of 50 give 50. The end may lie below firstBone, which callers must
    // treat as an empty range.
    int64_t end = int64_t(firstBone < 0 ? 0 : firstBone) + (boneCount > 0 ? boneCount : 0);
    const int32_t limits[3] = { skeleton ? skeleton->Bones.Count : 0, firstArrayCount, secondArrayCount };
    for (int32_t limit : limits)
        end = end < limit ? end : limit;
    return int32_t(end);
}

const float* ParentWorld(const SinewBone& bone, int32_t boneIndex, const float* worlds, const float* rootParent)
{
    const int32_t parent = bone.ParentIndex;
    // A parent is used only if it comes before its bone, since with matrices filled in bone order
    // a later one would not be ready. Any other index, such as a root's -1, takes rootParent.
    return parent >= 0 && parent < boneIndex ? worlds + parent * 16 : rootParent;
}

} // namespace sinew
