// The world matrices of a local pose, built four bones at a time: the four
// local matrices (rotation times scale-shear, and the position) in the
// lanes of ModelFile/Base/Lanes.h, then each bone's world matrix as its
// local matrix times its parent's world matrix, parents first, and its
// composite (skinning) matrix as its inverse world (bind) matrix times its
// world matrix.
//
// Every matrix has, bit for bit, what SinewBuildWorldMatrix4x4 gives for the
// bone: the lanes run the same formulas in the same order. Bones whose
// parent index does not come before them hang from the root's parent.
#pragma once

#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Objects/TransformLanes.h"

#include <cstdint>

namespace sinew {

// Where the matrices go: the world pose holds the bones built, and their
// parents that come before them are built first.
struct WorldBuild
{
    const SinewSkeleton* Skeleton;
    const float* RootParent4x4;
    SinewWorldPose* Pose;
    bool Composites; // the composite matrices too
};

// Bones [firstBone, end) from their local transforms (indexed by bone).
void BuildWorldMatrices(const WorldBuild& build, int32_t firstBone, int32_t end, const SinewTransform* locals);

// Bones [from, to) of the group of four from bone base (a multiple of
// four): from the lanes when given, which must hold every one of them, else
// from their local transforms.
void BuildWorldGroup(const WorldBuild& build, int32_t base, int32_t from, int32_t to, const SinewTransform* locals,
    const TransformLanes* lanes);

} // namespace sinew
