// The level-of-detail data a skeleton gets when it is built: an error per
// bone estimated from how far the bones below it reach, and the order of the
// bones by falling error, which the level-of-detail bone count relies on.
// For the skeleton builder; bones must come after their parents.
#pragma once

#include "ModelFile/Api/SinewObjects.h"

#include <cstdint>

namespace sinew {

// Gives every bone whose LODError is negative (none from the exporter) the
// largest distance from its origin to any bone below it, leaves no bone with
// a larger error than its parent, and returns the skeleton's LODType: 2 when
// the exporter gave any error, else 1.
int32_t EstimateSkeletonLevelOfDetail(SinewBone* bones, int32_t boneCount);

// Sorts the bones by falling LODError, keeping the order of equal errors,
// rewrites every ParentIndex to the parent's new place, and rewrites the
// entries of the remapping table (when given) from old bone indices to new;
// entries that are not bone indices stay.
bool OrderBonesByLevelOfDetail(SinewBone* bones, int32_t boneCount, int32_t* remapTable, int32_t remapCount);

} // namespace sinew
