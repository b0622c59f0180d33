#include "tools/Kit/Models/SkeletonWriter.h"

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Objects/SkeletonLevelOfDetail.h"

namespace Kit {

SkeletonWriter::SkeletonWriter(Rig& rig)
{
    bones.resize(size_t(rig.Count()));
    for (int b = 0; b < rig.Count(); ++b) {
        SinewBone& bone = bones[size_t(b)];
        bone.Name = rig.Name(b).c_str();
        bone.ParentIndex = rig.Parent(b);
        const Vector3& offset = rig.Offset(b);
        const float position[3] = { offset.x, offset.y, offset.z };
        SinewSetTransformWithIdentityCheck(
            &bone.Transform, position, SinewCurveIdentityOrientation, SinewCurveIdentityScaleShear);
        // Bones stand unturned at rest: the inverse world matrix only moves
        // back by the bone's world position (row vectors, translation last).
        const Vector3 world = rig.WorldPosition(b);
        for (int i = 0; i < 4; ++i)
            bone.InverseWorldTransform[i * 5] = 1.0f;
        bone.InverseWorldTransform[12] = -world.x;
        bone.InverseWorldTransform[13] = -world.y;
        bone.InverseWorldTransform[14] = -world.z;
        bone.ExtendedData = rig.Attributes(b).Reference();
        bone.LODError = -1.0f; // the rig gives none: estimated below
    }
    skeleton.Name = rig.RootName().c_str();
    skeleton.Bones = { int32_t(bones.size()), bones.data() };
    // As the library's skeleton builder does: errors from how far each bone's
    // children reach, and the bones stored by falling error, so that the
    // level-of-detail bone count can cut the skeleton anywhere. Meshes and
    // tracks name their bones, so the new order needs no remapping.
    skeleton.LODType = sinew::EstimateSkeletonLevelOfDetail(bones.data(), skeleton.Bones.Count);
    sinew::OrderBonesByLevelOfDetail(bones.data(), skeleton.Bones.Count, nullptr, 0);
}

} // namespace Kit
