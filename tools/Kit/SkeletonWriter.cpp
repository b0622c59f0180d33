/*
 * Collects bones and completes them in Build, which adds the inverse rest matrices, estimates the
 * level-of-detail errors and reorders the bones. The skeleton record points into the bone array,
 * so add every bone before Build.
 */
#include "tools/Kit/SkeletonWriter.h"

#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Objects/SkeletonLevelOfDetail.h"

#include <cstddef>

namespace Kit {

SkeletonWriter::SkeletonWriter(const char* name)
{
    skeleton.Name = name;
}

// The returned index serves as the parent of later bones and holds until Build reorders them.
int32_t SkeletonWriter::AddBone(const char* name, int32_t parent, const SinewTransform& local, float lodError)
{
    SinewBone bone {};
    bone.Name = name;
    bone.ParentIndex = parent;
    bone.Transform = local;
    bone.LODError = lodError;
    bones.push_back(bone);
    return int32_t(bones.size()) - 1;
}

// The rest world matrix of every bone from the parents' down (the rig's order
// has parents first), inverted by inverting the composed transform.
void SkeletonWriter::StoreInverseWorldTransforms()
{
    std::vector<SinewTransform> world(bones.size());
    SinewBuildSkeletonRelativeTransforms(int32_t(sizeof(SinewBone)), &bones[0].Transform, int32_t(sizeof(SinewBone)),
        &bones[0].ParentIndex, int32_t(bones.size()), int32_t(sizeof(SinewTransform)), world.data());
    for (size_t b = 0; b < bones.size(); ++b) {
        SinewTransform inverse;
        SinewBuildInverse(&inverse, &world[b]);
        SinewBuildCompositeTransform4x4(&inverse, bones[b].InverseWorldTransform);
    }
}

bool SkeletonWriter::Build(int32_t* remapTable, int32_t remapCount)
{
    const auto count = int32_t(bones.size());
    // With no bones there is no first element to take the address of.
    if (count > 0)
        StoreInverseWorldTransforms();
    skeleton.LODType = sinew::EstimateSkeletonLevelOfDetail(bones.data(), count);
    skeleton.Bones = { count, bones.data() };
    // Ordering comes last, as it sorts by the errors estimated above and the matrices were built
    // with parents first.
    return sinew::OrderBonesByLevelOfDetail(bones.data(), count, remapTable, remapCount);
}

} // namespace Kit
