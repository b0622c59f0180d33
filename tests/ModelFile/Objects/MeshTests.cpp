/*
 * Checks the mesh accessors and index tools, the arithmetic on transforms, and the lookup,
 * composition and level of detail of skeletons. Meshes, topologies and bones are built on the
 * stack with just the fields a case needs, and the calls then read or rewrite them in place.
 * Transforms are compared through their 4x4 matrices, and bad input is checked by the messages the
 * log fixture has captured. The global fading factor is shared state that outlasts the test
 * setting it.
 */
#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Api/SinewVertices.h"
#include "ModelFile/Objects/SkeletonLevelOfDetail.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

class ModelFileMeshes : public SinewLogCapture
{
};

// Builds a transform from a position, a turn about z in radians and a uniform scale. The
// quaternion takes the sine and cosine of half the angle. All three flags are set even when a part
// equals the identity, so no part is left out of the matrix.
SinewTransform Moved(float x, float y, float z, float turnAboutZ = 0.0f, float scale = 1.0f)
{
    SinewTransform transform;
    SinewMakeIdentityTransform(&transform);
    transform.Flags = SinewHasPosition | SinewHasOrientation | SinewHasScaleShear;
    transform.Position[0] = x;
    transform.Position[1] = y;
    transform.Position[2] = z;
    transform.Orientation[2] = std::sin(turnAboutZ / 2);
    transform.Orientation[3] = std::cos(turnAboutZ / 2);
    for (int i = 0; i < 3; ++i)
        transform.ScaleShear[i][i] = scale;
    return transform;
}

// Compares what two transforms do rather than their fields, since the same matrix can come from
// different flags or from a quaternion and its negative.
void ExpectSameMatrix(const SinewTransform& a, const SinewTransform& b)
{
    float ma[16], mb[16];
    SinewBuildCompositeTransform4x4(&a, ma);
    SinewBuildCompositeTransform4x4(&b, mb);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ma[i], mb[i], 1e-5f) << i;
}

TEST_F(ModelFileMeshes, IndexAccessorsPreferThe32BitIndices)
{
    // The two arrays differ in width and in address, so the results show which one was chosen.
    std::vector<int32_t> wide(300, 1);
    std::vector<int16_t> narrow(300, 2);
    SinewTriTopology topology = {};
    topology.Indices = { 300, wide.data() };
    topology.Indices16 = { 300, narrow.data() };
    SinewMesh mesh = {};
    mesh.PrimaryTopology = &topology;
    EXPECT_EQ(SinewGetMeshBytesPerIndex(&mesh), 4);
    EXPECT_EQ(SinewGetMeshIndexCount(&mesh), 300);
    EXPECT_EQ(SinewGetMeshIndices(&mesh), wide.data());

    // With no 32-bit indices the 16-bit ones take over: 6 indices at 2 bytes each make 2
    // triangles.
    topology.Indices = { 0, nullptr };
    topology.Indices16 = { 6, narrow.data() };
    EXPECT_EQ(SinewGetMeshBytesPerIndex(&mesh), 2);
    EXPECT_EQ(SinewGetMeshTriangleCount(&mesh), 2);

    // This mesh has neither a topology nor vertices. The queries answer 0 or null without a
    // message, while the copy functions below do log. The check for an empty log therefore has to
    // come before them.
    SinewMesh bare = {};
    EXPECT_EQ(SinewGetMeshBytesPerIndex(&bare), 0);
    EXPECT_EQ(SinewGetMeshIndices(&bare), nullptr);
    EXPECT_EQ(SinewGetMeshVertexType(&bare), nullptr);
    EXPECT_EQ(SinewGetMeshTriangleGroupCount(&bare), 0);
    EXPECT_TRUE(Messages().empty());
    uint16_t out[2] = {};
    SinewCopyMeshIndices(&bare, 2, out);
    SinewCopyMeshVertices(&bare, SinewP3VertexType, out);
    // The mesh has no name, and the message shows a null name as an empty one.
    EXPECT_TRUE(Logged("Mesh \"\" has no indices."));
    EXPECT_TRUE(Logged("Mesh \"\" has no vertices."));
}

TEST_F(ModelFileMeshes, RigidMeansFewerThanTwoBones)
{
    SinewBoneBinding bindings[2] = {};
    SinewMesh mesh = {};
    // The array holds two bindings, so the largest count tried still stays inside it.
    for (int32_t count : { 0, 1, 2 }) {
        mesh.BoneBindings = { count, bindings };
        EXPECT_EQ(SinewMeshIsRigid(&mesh), count < 2) << count;
    }
}

TEST_F(ModelFileMeshes, MorphTargetsAreRangeChecked)
{
    float positions[3] = { 1, 2, 3 };
    SinewVertexData data = { { SinewP3VertexType, 1, positions }, { 0, nullptr }, { 0, nullptr } };
    SinewMorphTarget target = { "smile", &data };
    SinewMesh mesh = {};
    mesh.Name = "face";
    mesh.MorphTargets = { 1, &target };
    EXPECT_EQ(SinewGetMeshMorphVertices(&mesh, 0), positions);
    // Index 1 is one past the only target, the first value the range [0, 1) excludes.
    EXPECT_EQ(SinewGetMeshMorphVertexCount(&mesh, 1), 0);
    EXPECT_TRUE(Logged("MorphTargetIndex 1 is out of range [0, 1)"));
    // Room for one vertex of three position and three normal floats. The position comes first, so
    // element 2 is its z, 3.
    float copy[6] = {};
    SinewCopyMeshMorphVertices(&mesh, 0, SinewPN33VertexType, copy);
    EXPECT_EQ(copy[2], 3.0f);
    // Emptied so that the messages checked next can only come from the call with index -1. That
    // call logs twice: once for the range, and once because no vertices are left to copy.
    Messages().clear();
    SinewCopyMeshMorphVertices(&mesh, -1, SinewPN33VertexType, copy);
    EXPECT_TRUE(Logged("MorphTargetIndex -1 is out of range [0, 1)"));
    EXPECT_TRUE(Logged("Mesh \"face\" has no vertices."));
}

TEST_F(ModelFileMeshes, IndicesWidenAndNarrow)
{
    const uint16_t wide[2] = { 0x1234, 0xFFFF };
    uint8_t narrow[2] = {};
    SinewConvertIndices(2, 2, wide, 1, narrow);
    // Narrowing keeps the low byte: 0x1234 becomes 0x34.
    EXPECT_EQ(narrow[0], 0x34);
    const uint8_t bytes[1] = { 0xFF };
    uint32_t widened[1] = {};
    SinewConvertIndices(1, 1, bytes, 4, widened);
    // Widening fills with zeros: 0xFF becomes 255, not -1 as a sign extension would give.
    EXPECT_EQ(widened[0], 255u);
    SinewConvertIndices(1, 3, bytes, 4, widened);
    EXPECT_TRUE(Logged("Illegal value for FromBytesPerIndex (3)"));
    SinewConvertIndices(1, 1, bytes, 8, widened);
    EXPECT_TRUE(Logged("Illegal value for ToBytesPerIndex (8)"));
    EXPECT_EQ(widened[0], 255u);
}

TEST_F(ModelFileMeshes, InvertingWindingTwiceRestoresTheTopology)
{
    std::vector<int32_t> indices = { 0, 1, 2, 3, 4, 5, 6 };
    std::vector<int16_t> indices16 = { 7, 8, 9 };
    // An entry is 4 * triangle + side, and -1 means no neighbour. The first three entries belong
    // to triangle 0 and the last three to triangle 1.
    std::vector<int32_t> neighbours = { 4 * 1 + 0, 4 * 1 + 1, -1, 4 * 0 + 2, 4 * 0 + 1, 4 * 0 + 0 };
    // make_tuple copies the vectors. The topology points into the originals, which are changed in
    // place.
    const auto original = std::make_tuple(indices, indices16, neighbours);
    SinewTriTopology topology = {};
    topology.Indices = { 7, indices.data() };
    topology.Indices16 = { 3, indices16.data() };
    topology.SideToNeighborMap = { 6, neighbours.data() };
    SinewInvertTriTopologyWinding(&topology);
    // Reversing a triangle swaps its first and last index, so 0, 1, 2 becomes 2, 1, 0.
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[6], 6); // the incomplete triangle stays
    EXPECT_EQ(indices16[0], 9);
    // Slot 0 takes the old slot 1, which is 4 * 1 + 1, and its side number 1 turns into 0, giving
    // 4 * 1 + 0. Slot 1 changes the opposite way, so both slots read as before although their
    // entries have moved.
    EXPECT_EQ(neighbours[0], 4 * 1 + 0); // sides 0 and 1 swapped, numbers exchanged
    EXPECT_EQ(neighbours[1], 4 * 1 + 1);
    EXPECT_EQ(neighbours[2], -1);
    SinewInvertTriTopologyWinding(&topology);
    EXPECT_EQ(std::make_tuple(indices, indices16, neighbours), original);
}

TEST_F(ModelFileMeshes, MaterialRemappingWarnsAboutIndicesOutsideTheTable)
{
    // The first number of each group is its material index. The table has two entries, so 0
    // becomes 9 and 1 becomes 8, while 5 lies outside and must be left as it is.
    SinewTriMaterialGroup groups[3] = { { 0, 0, 1 }, { 1, 1, 1 }, { 5, 2, 1 } };
    SinewTriTopology topology = {};
    topology.Groups = { 3, groups };
    const int32_t table[2] = { 9, 8 };
    SinewRemapTopologyMaterials(&topology, 2, table);
    EXPECT_EQ(groups[0].MaterialIndex, 9);
    EXPECT_EQ(groups[1].MaterialIndex, 8);
    EXPECT_EQ(groups[2].MaterialIndex, 5);
    EXPECT_TRUE(Logged("tri_topology material group had out-of-range index 5 during remapping"));
    EXPECT_EQ(Messages().back().type, SinewWarningLogMessage);
}

TEST_F(ModelFileMeshes, BoundingBoxTakesAllEightCorners)
{
    float minimum[3] = { -1, -1, -1 }, maximum[3] = { 1, 2, 3 };
    const float translation[3] = { 10, 0, 0 };
    // Maps (x, y, z) to (y, -x, z) before the translation. The new x runs from 10 - 1 = 9 to 10 +
    // 2 = 12, and the new y from -1 to 1. Turning just the minimum and maximum corners would give
    // y values of 1 and -1, the wrong way round, so the extremes have to be taken again over the
    // corners.
    const float swapXY[9] = { 0, 1, 0, -1, 0, 0, 0, 0, 1 };
    SinewTransformBoundingBox(translation, swapXY, minimum, maximum);
    EXPECT_EQ(minimum[0], 9.0f);
    EXPECT_EQ(maximum[0], 12.0f);
    EXPECT_EQ(minimum[1], -1.0f);
    EXPECT_EQ(maximum[1], 1.0f);
    EXPECT_EQ(maximum[2], 3.0f);
}

TEST_F(ModelFileMeshes, TransformArithmeticMatchesMatrixProducts)
{
    const SinewTransform a = Moved(1, 2, 3, 0.7f, 2.0f);
    SinewTransform b = Moved(-4, 0.5f, 2, -1.1f, 0.5f);
    b.ScaleShear[0][1] = 0.3f; // a shear, so the scale-shear part really moves
    SinewTransform product;
    // The second operand is applied first: the product means b, then a.
    SinewMultiply(&product, &a, &b);
    float ma[16], mb[16], mp[16];
    SinewBuildCompositeTransform4x4(&a, ma);
    SinewBuildCompositeTransform4x4(&b, mb);
    SinewBuildCompositeTransform4x4(&product, mp);
    // Row vectors: applying b then a is mb x ma.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float expected = 0;
            for (int k = 0; k < 4; ++k)
                expected += mb[row * 4 + k] * ma[k * 4 + column];
            EXPECT_NEAR(mp[row * 4 + column], expected, 1e-4f);
        }
    SinewTransform inverse;
    SinewBuildInverse(&inverse, &b);
    SinewTransform identity;
    SinewMultiply(&identity, &inverse, &b);
    SinewTransform expected;
    SinewMakeIdentityTransform(&expected);
    ExpectSameMatrix(identity, expected);
    // Source and result are the same object here, so the inverse must not read fields it has
    // already overwritten.
    SinewTransform inPlace = b;
    SinewBuildInverse(&inPlace, &inPlace);
    ExpectSameMatrix(inPlace, inverse);
}

TEST_F(ModelFileMeshes, SettingATransformMarksOnlyThePartsThatDifferFromTheIdentity)
{
    const float still[3] = { 0, 0, 0 }, moved[3] = { 0, 2, 0 };
    const float upright[4] = { 0, 0, 0, 1 }, turned[4] = { 0, 0.7071068f, 0, 0.7071068f };
    const float unit[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 }, stretched[9] = { 2, 0, 0, 0, 1, 0, 0, 0, 1 };
    const struct
    {
        const float *position, *orientation, *scaleShear;
        uint32_t flags;
    } cases[] = {
        { still, upright, unit, 0 },
        { moved, upright, unit, SinewHasPosition },
        { still, turned, unit, SinewHasOrientation },
        { still, upright, stretched, SinewHasScaleShear },
        { moved, turned, stretched, SinewHasPosition | SinewHasOrientation | SinewHasScaleShear },
    };
    for (const auto& c : cases) {
        SinewTransform transform;
        // Every bit starts set, so a flag that the call merely failed to clear would show.
        transform.Flags = 0xFFFFFFFFu;
        SinewSetTransformWithIdentityCheck(&transform, c.position, c.orientation, c.scaleShear);
        EXPECT_EQ(transform.Flags, c.flags);
        // The values are stored even where they equal the identity and their flag stays clear.
        // Elements 1 and 0 are checked because they are where the moved and stretched inputs
        // differ.
        EXPECT_EQ(transform.Position[1], c.position[1]);
        EXPECT_EQ(transform.ScaleShear[0][0], c.scaleShear[0]);
    }
}

TEST_F(ModelFileMeshes, SkeletonRelativeTransformsComposeUpTheParents)
{
    SinewBone bones[6] = {};
    // Each parent comes before its children. Bone 5 hangs from 2, which hangs from 0, so its chain
    // has three transforms.
    const int32_t parents[6] = { -1, 0, 0, 1, 2, 2 };
    for (int32_t b = 0; b < 6; ++b) {
        bones[b].ParentIndex = parents[b];
        bones[b].Transform = Moved(float(b), 1, 0, 0.2f * float(b), b == 2 ? 2.0f : 1.0f);
    }
    SinewTransform result;
    // The strides are the size of a whole bone, which lets the call step through the transforms
    // and parent indices where they lie inside the bone array.
    SinewBuildSkeletonRelativeTransform(
        sizeof(SinewBone), &bones[0].Transform, sizeof(SinewBone), &bones[0].ParentIndex, 5, &result);
    SinewTransform expected;
    // Bone 5 is applied first, then 2, then the root: the product is 0 x 2 x 5.
    SinewMultiply(&expected, &bones[2].Transform, &bones[5].Transform);
    SinewPreMultiplyBy(&expected, &bones[0].Transform);
    ExpectSameMatrix(result, expected);
    SinewBuildSkeletonRelativeTransform(
        sizeof(SinewBone), &bones[0].Transform, sizeof(SinewBone), &bones[0].ParentIndex, 0, &result);
    ExpectSameMatrix(result, bones[0].Transform);

    SinewTransform all[6];
    SinewBuildSkeletonRelativeTransforms(sizeof(SinewBone), &bones[0].Transform, sizeof(SinewBone),
        &bones[0].ParentIndex, 6, sizeof(SinewTransform), all);
    ExpectSameMatrix(all[5], expected);
    // In place, over the bones' own transforms.
    SinewBuildSkeletonRelativeTransforms(sizeof(SinewBone), &bones[0].Transform, sizeof(SinewBone),
        &bones[0].ParentIndex, 6, sizeof(SinewBone), &bones[0].Transform);
    // The separate results in all serve as the reference. Working in place replaces local
    // transforms with skeleton-relative ones, so mixing up the two would show in bones that have a
    // parent.
    for (int32_t b = 0; b < 6; ++b)
        ExpectSameMatrix(bones[b].Transform, all[b]);
}

TEST_F(ModelFileMeshes, BoneLookupAndLevelOfDetail)
{
    SinewBone bones[4] = {};
    // "spine" and "Spine" differ only in case. The exact search has to pass over the first and
    // return 2, while the lowercase one stops at the first and returns 1.
    const char* names[4] = { "Root", "spine", "Spine", "head" };
    const float errors[4] = { 20, 9, 8.5f, 7 };
    for (int32_t b = 0; b < 4; ++b) {
        bones[b].Name = names[b];
        bones[b].LODError = errors[b];
    }
    SinewSkeleton skeleton = { "skeleton", { 4, bones }, 1 };
    int32_t index = -7;
    EXPECT_TRUE(SinewFindBoneByName(&skeleton, "Spine", &index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(SinewFindBoneByNameLowercase(&skeleton, "SPINE", &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(SinewFindBoneByName(&skeleton, "tail", &index));
    // A failed search leaves the bone count in the index, one past the last bone. Without a
    // skeleton the index is not written at all, as the -7 below shows.
    EXPECT_EQ(index, 4);
    index = -7;
    EXPECT_FALSE(SinewFindBoneByName(nullptr, "Root", &index));
    EXPECT_EQ(index, -7);

    SinewSetGlobalLODFadingFactor(0.8f);
    // The error allowed is scaled by the factor: 10 x 0.8 = 8, which 20, 9 and 8.5 exceed and 7
    // does not, so 3 bones remain. Unscaled, only the 20 would exceed 10.
    EXPECT_EQ(SinewGetBoneCountForLOD(&skeleton, 10.0f), 3);
    EXPECT_EQ(SinewGetBoneCountForLOD(&skeleton, 0.0f), 4);
    EXPECT_EQ(SinewGetBoneCountForLOD(&skeleton, 100.0f), 0);
    // With this type the errors are ignored and the whole skeleton counts.
    skeleton.LODType = 0;
    EXPECT_EQ(SinewGetBoneCountForLOD(&skeleton, 10.0f), 4);
    // A factor above 1 is clamped to 1. The next call sets 0.8 again, since the value stays in
    // force after the test.
    SinewSetGlobalLODFadingFactor(3.0f);
    EXPECT_EQ(SinewGetGlobalLODFadingFactor(), 1.0f);
    SinewSetGlobalLODFadingFactor(0.8f);
    EXPECT_EQ(SinewGetBoneCountForLOD(nullptr, 1.0f), 0);
    EXPECT_TRUE(Logged("Skeleton != NULL is not allowed to be 0"));
    EXPECT_EQ(Messages().back().origin, SinewSkeletonLogMessage);
}

} // namespace

namespace {

// Makes a bone that is only moved, never turned or scaled, so distances can be read off the
// positions. The default error of -1 stands for none given.
SinewBone LodBone(int32_t parent, float x, float y, float error = -1.0f)
{
    SinewBone bone = {};
    bone.ParentIndex = parent;
    SinewMakeIdentityTransform(&bone.Transform);
    bone.Transform.Flags = SinewHasPosition;
    bone.Transform.Position[0] = x;
    bone.Transform.Position[1] = y;
    bone.LODError = error;
    return bone;
}

TEST(ModelFileSkeletonLevelOfDetail, ErrorsAreTheReachOfTheBonesBelow)
{
    // root -> hip (3 along x) -> knee (4 along y); root -> tail (1 along x).
    SinewBone bones[4] = { LodBone(-1, 0, 0), LodBone(0, 3, 0), LodBone(1, 0, 4), LodBone(0, 1, 0) };
    EXPECT_EQ(sinew::EstimateSkeletonLevelOfDetail(bones, 4), 1);
    EXPECT_FLOAT_EQ(bones[0].LODError, 5.0f); // the knee lies at (3, 4) from the root
    EXPECT_FLOAT_EQ(bones[1].LODError, 4.0f);
    // The knee takes half of the hip's 4, and the tail half of the root's 5.
    EXPECT_FLOAT_EQ(bones[2].LODError, 2.0f); // nothing below: half its parent's
    EXPECT_FLOAT_EQ(bones[3].LODError, 2.5f);

    // An exporter's error is kept, and parents are raised to it.
    SinewBone given[2] = { LodBone(-1, 0, 0), LodBone(0, 1, 0, 7.0f) };
    EXPECT_EQ(sinew::EstimateSkeletonLevelOfDetail(given, 2), 2);
    EXPECT_FLOAT_EQ(given[0].LODError, 7.0f);
}

TEST(ModelFileSkeletonLevelOfDetail, OrderingIsStableAndRewritesParentsAndTheTable)
{
    // The errors 9, 1, 5, 1 sort downwards, so the old bones 0, 2, 1, 3 take places 0 to 3. Bones
    // 1 and 3 tie and must keep their order, which their names reveal.
    SinewBone bones[4] = { LodBone(-1, 0, 0, 9), LodBone(0, 0, 0, 1), LodBone(0, 0, 0, 5), LodBone(2, 0, 0, 1) };
    bones[1].Name = "first one";
    bones[3].Name = "second one";
    int32_t table[3] = { 3, 2, -1 };
    ASSERT_TRUE(sinew::OrderBonesByLevelOfDetail(bones, 4, table, 3));
    EXPECT_EQ(bones[1].LODError, 5.0f);
    EXPECT_STREQ(bones[2].Name, "first one");
    EXPECT_STREQ(bones[3].Name, "second one");
    // The parent was bone 2, which now stands at 1. The table follows the same renumbering: 3
    // stays 3, 2 becomes 1, and -1 refers to no bone and is kept.
    EXPECT_EQ(bones[3].ParentIndex, 1);
    EXPECT_EQ(bones[2].ParentIndex, 0);
    EXPECT_EQ(table[0], 3);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[2], -1);
}

} // namespace
