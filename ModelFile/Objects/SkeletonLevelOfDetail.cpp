/*
 * Fills in missing per-bone errors from the reach of the bones below, then sorts the bones so that
 * larger errors come first. The estimate has to run before the sort: it needs parents at lower
 * indices than their children, and it leaves no parent with a smaller error than its child, so the
 * stable sort keeps parents in front. Both steps change the caller's array in place and free their
 * scratch buffer before returning.
 */
#include "ModelFile/Objects/SkeletonLevelOfDetail.h"

#include "ModelFile/Base/Memory.h"

#include <cmath>
#include <utility>

namespace sinew {

namespace {

// Passing a bone's own index as boneCount asks for an earlier bone, which also rejects the -1 of a
// root.
bool IsBone(int32_t index, int32_t boneCount)
{
    return index >= 0 && index < boneCount;
}

// The point carried from a bone's space into its parent's.
void IntoParentSpace(const SinewTransform& local, float* point)
{
    float matrix[16];
    SinewBuildCompositeTransform4x4(&local, matrix);
    // The coordinates are copied first because the loop overwrites point while later columns still
    // need them.
    const float x = point[0], y = point[1], z = point[2];
    for (int column = 0; column < 3; ++column)
        point[column] = x * matrix[column] + y * matrix[4 + column] + z * matrix[8 + column] + matrix[12 + column];
}

float Length(const float* point)
{
    return std::sqrt(point[0] * point[0] + point[1] * point[1] + point[2] * point[2]);
}

} // namespace

int32_t EstimateSkeletonLevelOfDetail(SinewBone* bones, int32_t boneCount)
{
    float* radius = static_cast<float*>(AllocateSize(sizeof(float) * size_t(boneCount > 0 ? boneCount : 1)));
    if (radius == nullptr)
        return 1;
    // A radius of -1 marks a bone with nothing below it; a child at distance 0 still raises it to
    // 0.
    for (int32_t bone = 0; bone < boneCount; ++bone)
        radius[bone] = -1.0f;
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const SinewTransform& own = bones[bone].Transform;
        float point[3] = { 0.0f, 0.0f, 0.0f };
        if (own.Flags & SinewHasPosition) {
            for (int i = 0; i < 3; ++i)
                point[i] = own.Position[i];
        }
        // Parents come before their bones, so the walk ends within boneCount steps.
        int32_t ancestor = bones[bone].ParentIndex;
        // In a chain with offsets 3 and 4 along one axis, the last bone gives its parent 4 and the
        // root 7.
        for (int32_t steps = 0; IsBone(ancestor, bone) && steps < boneCount; ++steps) {
            const float length = Length(point);
            if (length > radius[ancestor])
                radius[ancestor] = length;
            IntoParentSpace(bones[ancestor].Transform, point);
            ancestor = bones[ancestor].ParentIndex;
        }
    }
    bool exporterGaveErrors = false;
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        if (bones[bone].LODError < 0.0f)
            bones[bone].LODError = radius[bone];
        else
            exporterGaveErrors = true;
    }
    Free(radius);
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const int32_t parent = bones[bone].ParentIndex;
        // Still negative here means no bone lies below. Such a bone takes half its parent's error,
        // already filled in at a lower index, so the 7, 4 chain ends in 2.
        if (bones[bone].LODError < 0.0f)
            bones[bone].LODError = IsBone(parent, bone) ? bones[parent].LODError * 0.5f : 0.0f;
        int32_t child = bone;
        // Each step must reach a lower index, so the climb ends even on a damaged parent chain.
        for (int32_t up = parent; IsBone(up, child); child = up, up = bones[up].ParentIndex) {
            if (bones[up].LODError < bones[child].LODError)
                bones[up].LODError = bones[child].LODError;
        }
    }
    return exporterGaveErrors ? 2 : 1;
}

bool OrderBonesByLevelOfDetail(SinewBone* bones, int32_t boneCount, int32_t* remapTable, int32_t remapCount)
{
    int32_t* order = static_cast<int32_t*>(AllocateSize(sizeof(int32_t) * size_t(boneCount > 0 ? boneCount : 1) * 2));
    if (order == nullptr)
        return false;
    int32_t* newIndexOf = order + boneCount;
    for (int32_t bone = 0; bone < boneCount; ++bone)
        order[bone] = bone;
    // Only a strictly smaller error moves back, so ties never swap and the loop ends after a pass
    // without swaps.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t i = 0; i + 1 < boneCount; ++i) {
            if (bones[i].LODError < bones[i + 1].LODError) {
                std::swap(bones[i], bones[i + 1]);
                std::swap(order[i], order[i + 1]);
                swapped = true;
            }
        }
    }
    // Inverts order: errors 2, 5, 3 give order 1, 2, 0 and therefore newIndexOf 2, 0, 1.
    for (int32_t place = 0; place < boneCount; ++place)
        newIndexOf[order[place]] = place;
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        if (IsBone(bones[bone].ParentIndex, boneCount))
            bones[bone].ParentIndex = newIndexOf[bones[bone].ParentIndex];
    }
    for (int32_t entry = 0; remapTable && entry < remapCount; ++entry) {
        if (IsBone(remapTable[entry], boneCount))
            remapTable[entry] = newIndexOf[remapTable[entry]];
    }
    Free(order);
    return true;
}

} // namespace sinew
