#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Api/SinewVertices.h"
#include "tests/ModelFile/Support/SkinnedVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kBones = 5;

// Bone matrices that turn, stretch and move: every element matters.
std::vector<float> BoneMatrices()
{
    std::vector<float> matrices;
    for (int32_t b = 0; b < kBones; ++b) {
        const float a = 0.4f * float(b + 1), s = 1.0f + 0.1f * float(b);
        const float m[16] = { s * std::cos(a), s * std::sin(a), 0.1f * float(b), 0, -std::sin(a), std::cos(a), 0, 0,
            0.2f, 0, s, 0, float(b), -2.0f * float(b), 0.5f, 1 };
        matrices.insert(matrices.end(), m, m + 16);
    }
    return matrices;
}

// Linear blend skinning as written down: each weighted bone transforms the
// rest vertex; a slot beyond the table, or on a bone the table leaves out,
// stands for the identity; all-zero weights keep the rest values, and so
// does a normal that is not deformed.
void Reference(const SkinnedVertex& vertex, const int32_t* table, int32_t tableCount, const float* matrices,
    bool normals, RenderVertex& expected)
{
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    float position[3] = {}, normal[3] = {};
    int total = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const uint8_t index = vertex.BoneIndices[slot];
        const float* m = index < tableCount && table[index] >= 0 ? matrices + table[index] * 16 : identity;
        const float weight = vertex.BoneWeights[slot] / 255.0f;
        total += vertex.BoneWeights[slot];
        for (int c = 0; c < 3; ++c) {
            position[c] += weight
                * (vertex.Position[0] * m[c] + vertex.Position[1] * m[4 + c] + vertex.Position[2] * m[8 + c]
                    + m[12 + c]);
            normal[c] += weight * (vertex.Normal[0] * m[c] + vertex.Normal[1] * m[4 + c] + vertex.Normal[2] * m[8 + c]);
        }
    }
    for (int c = 0; c < 3; ++c) {
        expected.Position[c] = total ? position[c] : vertex.Position[c];
        expected.Normal[c] = normals && total ? normal[c] : vertex.Normal[c];
    }
    expected.TextureCoordinates0[0] = vertex.TextureCoordinates0[0];
    expected.TextureCoordinates0[1] = vertex.TextureCoordinates0[1];
}

// Enough vertices to cross the deformer's blocks and end on a part block,
// with mixed weights, all-zero weights, and slots beyond the table or on a
// bone it leaves out; deformed with and without normals.
TEST(Skinning, FourByteWeightsMatchTheReferenceOverManyVertices)
{
    const std::vector<float> matrices = BoneMatrices();
    const int32_t table[6] = { 4, 3, 2, 1, 0, -1 }; // slot 5 bound to no bone
    std::vector<SkinnedVertex> source(700);
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (size_t v = 0; v < source.size(); ++v) {
        SkinnedVertex& vertex = source[v];
        for (int c = 0; c < 3; ++c) {
            vertex.Position[c] = float(next() % 2000) / 100.0f - 10.0f;
            vertex.Normal[c] = float(next() % 200) / 100.0f - 1.0f;
        }
        for (int slot = 0; slot < 4; ++slot) {
            vertex.BoneWeights[slot] = v % 7 == 0 ? 0 : uint8_t(next());
            vertex.BoneIndices[slot] = uint8_t(next() % 8); // 6 and 7 lie beyond the table
        }
        vertex.TextureCoordinates0[0] = float(v);
        vertex.TextureCoordinates0[1] = -float(v);
    }
    for (const SinewDeformationType deformation : { SinewDeformPositionNormal, SinewDeformPosition }) {
        SinewMeshDeformer* deformer = SinewNewMeshDeformer(kSkinnedType, SinewPNT332VertexType, deformation, 0);
        ASSERT_NE(deformer, nullptr);
        std::vector<RenderVertex> out(source.size(), RenderVertex { { -7, -7, -7 }, { -7, -7, -7 }, { -7, -7 } });
        SinewDeformVertices(deformer, table, 6, matrices.data(), int32_t(source.size()), source.data(), out.data());
        for (size_t v = 0; v < source.size(); ++v) {
            RenderVertex expected;
            Reference(source[v], table, 6, matrices.data(), deformation == SinewDeformPositionNormal, expected);
            for (int c = 0; c < 3; ++c) {
                ASSERT_NEAR(out[v].Position[c], expected.Position[c], 1e-4f) << "vertex " << v;
                ASSERT_NEAR(out[v].Normal[c], expected.Normal[c], 1e-5f) << "vertex " << v;
            }
            ASSERT_EQ(out[v].TextureCoordinates0[0], expected.TextureCoordinates0[0]) << "vertex " << v;
            ASSERT_EQ(out[v].TextureCoordinates0[1], expected.TextureCoordinates0[1]) << "vertex " << v;
        }
        SinewFreeMeshDeformer(deformer);
    }
}

// A destination whose normal comes first and whose position ends the vertex:
// the position may not be written wider than its three floats, or the last
// vertex would write past the buffer (the guard after it stays untouched).
TEST(Skinning, FourByteWeightsIntoAVertexThatEndsWithItsPosition)
{
    struct NormalThenPosition
    {
        float Normal[3];
        float Position[3];
    };
    static const SinewDataTypeMember kNormalThenPosition[] = {
        { SinewReal32Member, "Normal", nullptr, 3, {}, nullptr },
        { SinewReal32Member, "Position", nullptr, 3, {}, nullptr },
        {},
    };
    const std::vector<float> matrices = BoneMatrices();
    const int32_t table[5] = { 0, 1, 2, 3, 4 };
    std::vector<SkinnedVertex> source(9);
    for (size_t v = 0; v < source.size(); ++v)
        source[v] = { { float(v), -1.5f, 0.25f * float(v) }, { uint8_t(v % 3 ? 200 : 0), 55, 0, 0 },
            { uint8_t(v % 5), uint8_t((v + 2) % 5), 0, 0 }, { 0.6f, 0.0f, 0.8f }, { 0, 0 } };
    SinewMeshDeformer* deformer = SinewNewMeshDeformer(kSkinnedType, kNormalThenPosition, SinewDeformPositionNormal, 0);
    ASSERT_NE(deformer, nullptr);
    std::vector<NormalThenPosition> out(source.size() + 1, NormalThenPosition { { -7, -7, -7 }, { -7, -7, -7 } });
    SinewDeformVertices(deformer, table, 5, matrices.data(), int32_t(source.size()), source.data(), out.data());
    for (size_t v = 0; v < source.size(); ++v) {
        RenderVertex expected;
        Reference(source[v], table, 5, matrices.data(), true, expected);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(out[v].Position[c], expected.Position[c], 1e-4f) << "vertex " << v;
            EXPECT_NEAR(out[v].Normal[c], expected.Normal[c], 1e-5f) << "vertex " << v;
        }
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(out.back().Normal[c], -7.0f) << "the guard after the last vertex";
    SinewFreeMeshDeformer(deformer);
}

} // namespace
