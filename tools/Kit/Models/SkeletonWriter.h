// SkeletonWriter: turns a rig into the skeleton record a model file
// stores: each bone's name, parent, rest transform (a translation from its
// parent), the inverse of its rest world matrix and its extended data, with
// the level-of-detail errors and bone order the library's builder gives. The
// records point into the writer and the rig, which outlive the file write.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "tools/Kit/Models/Rig.h"

#include <vector>

namespace Kit {

class SkeletonWriter
{
public:
    explicit SkeletonWriter(Rig& rig);
    SkeletonWriter(const SkeletonWriter&) = delete;
    SkeletonWriter& operator=(const SkeletonWriter&) = delete;

    SinewSkeleton* Skeleton() { return &skeleton; }

private:
    std::vector<SinewBone> bones;
    SinewSkeleton skeleton = {};
};

} // namespace Kit
