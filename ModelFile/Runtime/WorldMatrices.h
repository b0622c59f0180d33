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

#include <cstdint>

namespace sinew {

// Bones [firstBone, end) of the skeleton, from their local transforms
// (indexed by bone); the world pose holds at least end bones, and the
// bones' parents below firstBone are built already. Composite matrices only
// when asked for.
void BuildWorldMatrices(const SinewSkeleton* skeleton, int32_t firstBone, int32_t end, const SinewTransform* locals,
    const float* rootParent4x4, SinewWorldPose* pose, bool composites);

} // namespace sinew
