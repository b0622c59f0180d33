// SkeletonWriter: a skeleton as the model library's skeleton builder makes
// it, for the kit programs that write model files.
//
// Bones are added in the rig's order, each after its parent, with a local
// rest transform and, where the rig knows one, its own level-of-detail
// error. Build then does what the builder does around storing the bones:
// every bone without an error gets one from how far the bones below it
// reach (no bone ends with a larger error than its parent), and the stored
// bones are ordered by falling error, so that the library's level-of-detail
// bone count can cut the skeleton at any allowed error. Parent indices, and
// a caller's table of bone indices, follow the new order. Each stored bone
// also carries the inverse of its rest world matrix, which skinning needs.
//
// The skeleton's records point into the writer: keep it alive until the
// file is written. Uses the model library's builders, so a program that
// uses it links the library's objects (target model_kit).
#pragma once

#include "ModelFile/Api/SinewObjects.h"

#include <cstdint>
#include <vector>

namespace Kit {

class SkeletonWriter
{
public:
    // A rig bone's error when the rig gives none: estimated by Build.
    static constexpr float EstimatedError = -1.0f;

    explicit SkeletonWriter(const char* name);

    // Adds a bone after its parent (-1 for a root); returns its index in the
    // rig's order.
    int32_t AddBone(const char* name, int32_t parent, const SinewTransform& local, float lodError = EstimatedError);

    // Estimates, orders and fills the stored bones; the entries of the table
    // (rig indices) become stored indices. False, with the bones left in the
    // rig's order, when the library is short of memory.
    bool Build(int32_t* remapTable = nullptr, int32_t remapCount = 0);

    // The skeleton record, over the stored bones once Build has run.
    SinewSkeleton& Skeleton() { return skeleton; }
    const std::vector<SinewBone>& Bones() const { return bones; }

private:
    void StoreInverseWorldTransforms();

    std::vector<SinewBone> bones;
    SinewSkeleton skeleton {};
};

} // namespace Kit
