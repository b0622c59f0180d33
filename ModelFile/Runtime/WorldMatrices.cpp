#include "ModelFile/Runtime/WorldMatrices.h"

#include "ModelFile/Base/Lanes.h"
#include "ModelFile/Objects/Rotation.h"
#include "ModelFile/Runtime/PoseBlending.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sinew {

namespace {

// A transform is read as five groups of four floats, the last three
// overlapping: flags and position, orientation, and the scale-shear matrix
// from its elements 0, 3 and 5 on.
static_assert(offsetof(SinewTransform, Position) == 4 && offsetof(SinewTransform, Orientation) == 16
    && offsetof(SinewTransform, ScaleShear) == 32 && sizeof(SinewTransform) == 68);
constexpr size_t GroupOffsets[5] = { 0, 16, 32, 44, 52 };

// Stands in for the missing bones of a last group of fewer than four.
constexpr SinewTransform NoTransform = { 0, { 0, 0, 0 }, { 0, 0, 0, 1 }, { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };

// Four bones' local matrices, lane by lane: rows 0 to 2 of the rotation
// times scale-shear (for row vectors), and the position row. Their last
// column is 0, 0, 0, 1.
struct LocalMatrices
{
    Lanes Rows[3][3];
    Lanes Position[3];
};

LaneMask HasPart(Lanes flagBits, uint32_t flag)
{
    return (BitsOf(flagBits) & static_cast<int32_t>(flag)) != 0;
}

// What SinewBuildCompositeTransform4x4 builds, for four transforms at once.
LocalMatrices FourLocalMatrices(const SinewTransform* const transforms[LaneCount])
{
    Lanes groups[5][LaneCount];
    for (int32_t g = 0; g < 5; ++g) {
        for (int32_t lane = 0; lane < LaneCount; ++lane)
            groups[g][lane]
                = LoadLanes(reinterpret_cast<const float*>(
                    reinterpret_cast<const unsigned char*>(transforms[lane]) + GroupOffsets[g]));
        Transpose(groups[g][0], groups[g][1], groups[g][2], groups[g][3]);
    }
    const LaneMask hasPosition = HasPart(groups[0][0], SinewHasPosition);
    const LaneMask hasOrientation = HasPart(groups[0][0], SinewHasOrientation);
    const LaneMask hasScaleShear = HasPart(groups[0][0], SinewHasScaleShear);
    Lanes orientation[4];
    for (int32_t c = 0; c < 4; ++c)
        orientation[c] = Select(hasOrientation, groups[1][c], Splat(c == 3 ? 1.0f : 0.0f));
    Lanes rotation[3][3];
    RotationMatrix(orientation, rotation);

    LocalMatrices local;
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 3; ++column)
            local.Rows[row][column] = rotation[column][row];
    if (MaskBits(hasScaleShear) != 0) {
        const Lanes scaleShear[3][3] = {
            { groups[2][0], groups[2][1], groups[2][2] },
            { groups[3][0], groups[3][1], groups[3][2] },
            { groups[4][1], groups[4][2], groups[4][3] },
        };
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                Lanes sum = {};
                for (int32_t k = 0; k < 3; ++k)
                    sum += rotation[column][k] * scaleShear[k][row];
                local.Rows[row][column] = Select(hasScaleShear, sum, local.Rows[row][column]);
            }
        }
    }
    for (int32_t c = 0; c < 3; ++c)
        local.Position[c] = Select(hasPosition, groups[0][c + 1], Lanes {});
    return local;
}

Lanes RowTimes(Lanes a0, Lanes a1, Lanes a2, Lanes a3, const Lanes* b)
{
    return a0 * b[0] + a1 * b[1] + a2 * b[2] + a3 * b[3];
}

// result = a x b for row vectors, b's rows already in lanes.
void MultiplyRows(const float* a, const Lanes* b, float* result)
{
    for (int32_t row = 0; row < 4; ++row)
        StoreLanes(result + row * 4,
            RowTimes(Splat(a[row * 4]), Splat(a[row * 4 + 1]), Splat(a[row * 4 + 2]), Splat(a[row * 4 + 3]), b));
}

// One bone of the group: world = local x parent, composite = inverse world x
// world, each term in SinewBuildWorldMatrix4x4's order (the zero terms too).
template <int Lane>
void BuildBone(const LocalMatrices& local, const float* parent, const float* inverseWorld, float* world,
    float* composite)
{
    const Lanes parentRows[4]
        = { LoadLanes(parent), LoadLanes(parent + 4), LoadLanes(parent + 8), LoadLanes(parent + 12) };
    const Lanes zero = {}, one = Splat(1.0f);
    Lanes worldRows[4];
    for (int32_t row = 0; row < 3; ++row)
        worldRows[row] = RowTimes(Broadcast<Lane>(local.Rows[row][0]), Broadcast<Lane>(local.Rows[row][1]),
            Broadcast<Lane>(local.Rows[row][2]), zero, parentRows);
    worldRows[3] = RowTimes(Broadcast<Lane>(local.Position[0]), Broadcast<Lane>(local.Position[1]),
        Broadcast<Lane>(local.Position[2]), one, parentRows);
    for (int32_t row = 0; row < 4; ++row)
        StoreLanes(world + row * 4, worldRows[row]);
    if (composite)
        MultiplyRows(inverseWorld, worldRows, composite);
}

struct Group
{
    const SinewSkeleton* Skeleton;
    const float* RootParent;
    SinewWorldPose* Pose;
    bool Composites;
};

template <int Lane> void BuildLane(const Group& group, const LocalMatrices& local, int32_t bone)
{
    const SinewBone& record = group.Skeleton->Bones.Items[bone];
    BuildBone<Lane>(local, ParentWorld(record, bone, group.Pose, group.RootParent), record.InverseWorldTransform,
        group.Pose->World + bone * 16, group.Composites ? group.Pose->Composite + bone * 16 : nullptr);
}

} // namespace

void BuildWorldMatrices(const SinewSkeleton* skeleton, int32_t firstBone, int32_t end, const SinewTransform* locals,
    const float* rootParent4x4, SinewWorldPose* pose, bool composites)
{
    const Group group = { skeleton, rootParent4x4, pose, composites };
    for (int32_t base = firstBone; base < end; base += LaneCount) {
        const int32_t lanes = std::min(LaneCount, end - base);
        const SinewTransform* transforms[LaneCount];
        for (int32_t lane = 0; lane < LaneCount; ++lane)
            transforms[lane] = lane < lanes ? &locals[base + lane] : &NoTransform;
        const LocalMatrices local = FourLocalMatrices(transforms);
        // In order: a bone's parent may be an earlier lane of the group.
        BuildLane<0>(group, local, base);
        if (lanes > 1)
            BuildLane<1>(group, local, base + 1);
        if (lanes > 2)
            BuildLane<2>(group, local, base + 2);
        if (lanes > 3)
            BuildLane<3>(group, local, base + 3);
    }
}

} // namespace sinew
