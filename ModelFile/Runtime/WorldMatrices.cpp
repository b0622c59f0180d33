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

// Whether the rotation times the scale-shear may leave out the terms of
// zeros off the diagonal: every lane with a scale-shear has only zeros
// there, and a rotation whose elements are finite (below this squared
// length of the quaternion they are). A left-out term is then +0 or -0,
// which leaves a sum begun at +0 as it is, so the product keeps its bits.
bool DiagonalScaleShear(const Lanes* orientation, const Lanes* scaleShear, LaneMask hasScaleShear)
{
    constexpr float FiniteRotation = 1e37f;
    LaneMask diagonal = orientation[0] * orientation[0] + orientation[1] * orientation[1]
            + orientation[2] * orientation[2] + orientation[3] * orientation[3]
        < FiniteRotation;
    for (const int32_t offDiagonal : { 1, 2, 3, 5, 6, 7 })
        diagonal &= scaleShear[offDiagonal] == 0.0f;
    return MaskBits(diagonal | ~hasScaleShear) == (1u << LaneCount) - 1;
}

// What SinewBuildCompositeTransform4x4 builds, for four transforms at once.
LocalMatrices FourLocalMatrices(const TransformLanes& transforms)
{
    const LaneMask hasPosition = HasPart(transforms.Flags, SinewHasPosition);
    const LaneMask hasOrientation = HasPart(transforms.Flags, SinewHasOrientation);
    const LaneMask hasScaleShear = HasPart(transforms.Flags, SinewHasScaleShear);
    // A part every lane has needs no blending with its identity.
    const auto part = [](LaneMask has, Lanes value, Lanes identity) {
        return MaskBits(has) == (1u << LaneCount) - 1 ? value : Select(has, value, identity);
    };
    Lanes orientation[4];
    for (int32_t c = 0; c < 4; ++c)
        orientation[c] = part(hasOrientation, transforms.Orientation[c], Splat(c == 3 ? 1.0f : 0.0f));
    Lanes rotation[3][3];
    RotationMatrix(orientation, rotation);

    LocalMatrices local;
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 3; ++column)
            local.Rows[row][column] = rotation[column][row];
    if (MaskBits(hasScaleShear) != 0) {
        const Lanes* scaleShear = transforms.ScaleShear;
        const bool diagonal = DiagonalScaleShear(orientation, scaleShear, hasScaleShear);
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                Lanes sum = {};
                if (diagonal)
                    sum += rotation[column][row] * scaleShear[row * 4];
                else
                    for (int32_t k = 0; k < 3; ++k)
                        sum += rotation[column][k] * scaleShear[k * 3 + row];
                local.Rows[row][column] = part(hasScaleShear, sum, local.Rows[row][column]);
            }
        }
    }
    for (int32_t c = 0; c < 3; ++c)
        local.Position[c] = part(hasPosition, transforms.Position[c], Lanes {});
    return local;
}

Lanes RowTimes(Lanes a0, Lanes a1, Lanes a2, Lanes a3, const Lanes* b)
{
    return a0 * b[0] + a1 * b[1] + a2 * b[2] + a3 * b[3];
}

// result = a x b for row vectors, b's rows already in lanes.
void MultiplyRows(const float* a, const Lanes* b, float* result)
{
    for (int32_t row = 0; row < 4; ++row) {
        const Lanes aRow = LoadLanes(a + row * 4);
        StoreLanes(result + row * 4,
            RowTimes(Broadcast<0>(aRow), Broadcast<1>(aRow), Broadcast<2>(aRow), Broadcast<3>(aRow), b));
    }
}

// A row of a local matrix times the parent's first three rows.
Lanes RowTimesThree(Lanes a0, Lanes a1, Lanes a2, const Lanes* b)
{
    return a0 * b[0] + a1 * b[1] + a2 * b[2];
}

// One bone of the group: world = local x parent, composite = inverse world x
// world, each term in SinewBuildWorldMatrix4x4's order (which leaves out the
// terms of the local matrix's last column, 0, 0, 0, 1: broadcasts are what
// this loop spends most on).
template <int Lane>
void BuildBone(
    const LocalMatrices& local, const float* parent, const float* inverseWorld, float* world, float* composite)
{
    const Lanes parentRows[4]
        = { LoadLanes(parent), LoadLanes(parent + 4), LoadLanes(parent + 8), LoadLanes(parent + 12) };
    Lanes worldRows[4];
    for (int32_t row = 0; row < 3; ++row)
        worldRows[row] = RowTimesThree(Broadcast<Lane>(local.Rows[row][0]), Broadcast<Lane>(local.Rows[row][1]),
            Broadcast<Lane>(local.Rows[row][2]), parentRows);
    worldRows[3] = RowTimesThree(Broadcast<Lane>(local.Position[0]), Broadcast<Lane>(local.Position[1]),
                       Broadcast<Lane>(local.Position[2]), parentRows)
        + parentRows[3];
    for (int32_t row = 0; row < 4; ++row)
        StoreLanes(world + row * 4, worldRows[row]);
    if (composite)
        MultiplyRows(inverseWorld, worldRows, composite);
}

// Where a group's bones read and write, taken once into registers: a
// matrix's stores could be to any memory as far as the compiler knows.
struct Places
{
    const SinewBone* Bones;
    const float* RootParent;
    float* Worlds;
    float* Composites; // null when composites are not built
};

template <int Lane> void BuildLane(Places places, const LocalMatrices& local, int32_t bone)
{
    const SinewBone& record = places.Bones[bone];
    BuildBone<Lane>(local, ParentWorld(record, bone, places.Worlds, places.RootParent), record.InverseWorldTransform,
        places.Worlds + bone * 16, places.Composites ? places.Composites + bone * 16 : nullptr);
}

// The bones of inRange, from base on, from their transforms in lanes; in
// order, as a bone's parent may be an earlier lane of the group.
void BuildGroup(const WorldBuild& build, int32_t base, uint32_t inRange, const TransformLanes& transforms)
{
    const LocalMatrices local = FourLocalMatrices(transforms);
    const Places places = { build.Skeleton->Bones.Items, build.RootParent4x4, build.Pose->World,
        build.Composites ? build.Pose->Composite : nullptr };
    if (inRange & 1)
        BuildLane<0>(places, local, base);
    if (inRange & 2)
        BuildLane<1>(places, local, base + 1);
    if (inRange & 4)
        BuildLane<2>(places, local, base + 2);
    if (inRange & 8)
        BuildLane<3>(places, local, base + 3);
}

TransformLanes LoadGroup(const SinewTransform* locals, int32_t base, uint32_t inRange)
{
    const SinewTransform* transforms[LaneCount];
    for (int32_t lane = 0; lane < LaneCount; ++lane)
        transforms[lane] = (inRange >> lane) & 1 ? &locals[base + lane] : &NoTransform;
    return LoadTransformLanes(transforms);
}

} // namespace

void BuildWorldGroup(const WorldBuild& build, int32_t base, int32_t from, int32_t to, const SinewTransform* locals,
    const TransformLanes* lanes)
{
    const uint32_t inRange = ((1u << (to - base)) - 1) & ~((1u << (from - base)) - 1);
    if (lanes)
        BuildGroup(build, base, inRange, *lanes);
    else
        BuildGroup(build, base, inRange, LoadGroup(locals, base, inRange));
}

void BuildWorldMatrices(const WorldBuild& build, int32_t firstBone, int32_t end, const SinewTransform* locals)
{
    for (int32_t base = firstBone - firstBone % LaneCount; base < end; base += LaneCount)
        BuildWorldGroup(build, base, std::max(base, firstBone), std::min(base + LaneCount, end), locals, nullptr);
}

} // namespace sinew
