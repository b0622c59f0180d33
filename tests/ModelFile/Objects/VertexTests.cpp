/*
 * Tests the operations on vertices whose layout is known only from a member list: normalising bone
 * weights, transforming, converting between layouts, and reading or setting single components.
 * Most tests lay out vertices as plain floats or a packed struct, pass the matching definition
 * with them, and check both the values that should change and the neighbours that should not.
 * Misuse is checked through the captured log, as these calls return no result to test.
 */
#include "ModelFile/Api/SinewVertices.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

SinewDataTypeMember Member(uint32_t kind, const char* name, int32_t width)
{
    return SinewDataTypeMember { kind, name, nullptr, width, { 0, 0, 0 }, nullptr };
}

class ModelFileVertices : public SinewLogCapture
{
};

#pragma pack(push, 1)
// 12 + 3 + 3 = 18 bytes, as the definition below adds up to. Without the packing the struct would
// grow to 20 and the second vertex would be read from the wrong place.
struct Weighted3
{
    float Position[3];
    uint8_t Weights[3];
    uint8_t Indices[3];
};
#pragma pack(pop)

// The weights are named in lower case, so the lookup has to ignore case. The empty last entry ends
// the list.
const SinewDataTypeMember kWeighted3[] = { Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "boneweights", 3), Member(SinewUInt8Member, "BoneIndices", 3), {} };

TEST_F(ModelFileVertices, WeightsAreScaledToSumToExactlyOne)
{
    Weighted3 vertices[2] = { { { 1, 2, 3 }, { 128, 64, 0 }, { 7, 3, 9 } }, { { 0, 0, 0 }, { 0, 0, 0 }, { 4, 5, 6 } } };
    SinewOneNormalizeWeights(2, kWeighted3, vertices);
    // The weights sum to 192, so they are scaled by 255 / 192: 128 becomes 170 and 64 becomes 85,
    // together exactly 255.
    EXPECT_EQ(vertices[0].Weights[0], 170);
    EXPECT_EQ(vertices[0].Weights[1], 85);
    EXPECT_EQ(vertices[0].Weights[2], 0);
    EXPECT_EQ(vertices[0].Indices[2], 7); // a zero slot takes the first slot's bone
    EXPECT_EQ(vertices[0].Position[2], 3.0f);
    // All zero: no scaling, and the correction raises the first slots.
    EXPECT_EQ(vertices[1].Weights[0] + vertices[1].Weights[1] + vertices[1].Weights[2], 255);
    EXPECT_EQ(vertices[1].Weights[0], 85);
    // The slots end at 85 each but still take bone 4, because they were zero before the
    // correction. The whole weight therefore falls on the first slot's bone.
    EXPECT_EQ(vertices[1].Indices[1], 4);
    EXPECT_EQ(vertices[1].Indices[2], 4);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ModelFileVertices, ExactOneNormCorrectsRoundingPerKind)
{
    struct Case
    {
        uint32_t kind;
        std::vector<int32_t> before, after;
    };
    // Each kind has its own whole: 255, 127, 65535 or 32767. The difference is shared out and the
    // first slots take any extra when raising: 60 + 60 is 7 short of 127, so they gain 4 and 3.
    // Three times 100 is 45 too much, so each loses 15.
    const Case cases[] = {
        { SinewNormalUInt8Member, { 127, 127 }, { 128, 127 } },
        { SinewNormalUInt8Member, { 100, 100, 100 }, { 85, 85, 85 } },
        { SinewNormalUInt8Member, { 0 }, { 255 } },
        { SinewNormalUInt8Member, { 0, 0 }, { 128, 127 } },
        { SinewBinormalInt8Member, { 60, 60 }, { 64, 63 } },
        { SinewNormalUInt16Member, { 65535, 1 }, { 65535, 0 } },
        { SinewBinormalInt16Member, { 32767, 0 }, { 32767, 0 } },
    };
    for (const Case& c : cases) {
        const SinewDataTypeMember member = Member(c.kind, "BoneWeights", int32_t(c.before.size()));
        const int32_t unit = SinewGetMemberUnitSize(&member);
        std::vector<uint8_t> data(c.before.size() * size_t(unit));
        // Copies the low bytes of each int32, which come first on a little-endian machine.
        for (size_t i = 0; i < c.before.size(); ++i)
            std::memcpy(&data[i * size_t(unit)], &c.before[i], size_t(unit));
        SinewEnsureExactOneNorm(&member, data.data());
        for (size_t i = 0; i < c.after.size(); ++i) {
            int32_t value = 0;
            std::memcpy(&value, &data[i * size_t(unit)], size_t(unit));
            // A value of one or two bytes was read into a zeroed int32, so a negative one would
            // look positive. The cast brings its sign back.
            if (unit < 4 && (c.kind == SinewBinormalInt8Member || c.kind == SinewBinormalInt16Member))
                value = unit == 1 ? int8_t(value) : int16_t(value);
            EXPECT_EQ(value, c.after[i]) << c.kind << " element " << i;
        }
    }
    uint8_t untouched = 3;
    // A width of 0 means there is no slot to correct, so the byte must not be touched.
    const SinewDataTypeMember empty = Member(SinewNormalUInt8Member, "BoneWeights", 0);
    SinewEnsureExactOneNorm(&empty, &untouched);
    EXPECT_EQ(untouched, 3);
    // The buffer is a single byte although the member describes four, so the call must refuse the
    // kind before it reads any data.
    const SinewDataTypeMember indices = Member(SinewUInt32Member, "BoneWeights", 1);
    SinewEnsureExactOneNorm(&indices, &untouched);
    EXPECT_TRUE(Logged("EnsureExactOneNorm called on unsupported type 20\n"));
    EXPECT_EQ(Messages().back().origin, SinewMeshLogMessage);
}

TEST_F(ModelFileVertices, WeightsWiderThanTheWorkingRecordAreRefused)
{
    const SinewDataTypeMember wide[] = { Member(SinewNormalUInt8Member, "BoneWeights", 300), {} };
    std::vector<uint8_t> vertex(300, 1);
    SinewOneNormalizeWeights(1, wide, vertex.data());
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(Messages().back().origin, SinewMeshLogMessage);
    // The refusal must come before any write, so the weights keep their old values.
    EXPECT_EQ(vertex[0], 1);
}

TEST_F(ModelFileVertices, TransformMovesPositionsTurnsDirectionsAndRenormalises)
{
    const float translation[3] = { 1, 2, 3 };
    const float linear[9] = { 2, 0, 0, 0, 2, 0, 0, 0, 2 };
    const float inverse[9] = { 0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f };
    float pn[2][6] = { { 1, 1, 1, 0, 0, 4 }, { 0, 0, 0, 0, 0, 0 } };
    SinewTransformVertices(2, SinewPN33VertexType, pn, translation, linear, inverse, true);
    // Positions are scaled and then moved: 1 * 2 + 1 = 3 for x and 1 * 2 + 3 = 5 for z. The normal
    // takes no translation: 4 * 0.5 = 2, which renormalising brings to 1.
    EXPECT_EQ(pn[0][0], 3.0f);
    EXPECT_EQ(pn[0][2], 5.0f);
    EXPECT_EQ(pn[0][5], 1.0f);
    EXPECT_EQ(pn[1][3] + pn[1][4] + pn[1][5], 0.0f); // a zero normal stays zero, not NaN
    EXPECT_FALSE(std::isnan(pn[1][5]));

    // A skewed inverse shows the normal goes through its transpose.
    const float skew[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const float skewInverse[9] = { 1, 2, 0, 0, 1, 0, 0, 0, 1 };
    float normalOnly[6] = { 0, 0, 0, 1, 0, 0 };
    // Renormalising is off so the raw result shows. Taken as rows, the inverse turns the normal
    // (1, 0, 0) into its first row (1, 2, 0); without the transpose it would be the first column
    // (1, 0, 0).
    SinewTransformVertices(1, SinewPN33VertexType, normalOnly, translation, skew, skewInverse, false);
    EXPECT_EQ(normalOnly[3], 1.0f);
    EXPECT_EQ(normalOnly[4], 2.0f);

    float positionOnly[5] = { 1, 0, 0, 7, 8 };
    SinewTransformVertices(1, SinewPT32VertexType, positionOnly, translation, linear, inverse, true);
    EXPECT_EQ(positionOnly[0], 3.0f);
    // Texture coordinates are neither position nor direction, so they pass through even with
    // renormalising on.
    EXPECT_EQ(positionOnly[3], 7.0f);
}

TEST_F(ModelFileVertices, NormaliseLeavesPositions)
{
    // Both triples have length 5, so a position normalised by mistake would show as 1 instead of
    // 5.
    float pn[6] = { 5, 0, 0, 0, 3, 4 };
    SinewNormalizeVertices(1, SinewPN33VertexType, pn);
    EXPECT_EQ(pn[0], 5.0f);
    EXPECT_FLOAT_EQ(pn[4], 0.6f);
    EXPECT_FLOAT_EQ(pn[5], 0.8f);
}

TEST_F(ModelFileVertices, ComponentQueries)
{
    struct Case
    {
        const SinewDataTypeMember* type;
        int32_t components, channels, bones;
    };
    const Case cases[] = {
        { SinewPWN343VertexType, 3, 0, 4 },
        { SinewPWN313VertexType, 3, 0, 1 },
        { SinewPNT332VertexType, 3, 1, 0 },
        { SinewPWNGBT343332VertexType, 6, 1, 4 },
        { SinewGBX333VertexType, 3, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SinewGetVertexComponentCount(c.type), c.components);
        EXPECT_EQ(SinewGetVertexChannelCount(c.type), c.channels);
        EXPECT_EQ(SinewGetVertexBoneCount(c.type), c.bones);
    }
    // No layout counts as a layout without components, not as an error.
    EXPECT_EQ(SinewGetVertexComponentCount(nullptr), 0);
    EXPECT_EQ(SinewGetTotalObjectSize(SinewPWNGT31332VertexType),
        12 + 4 + 12 + 12 + 12); // one UInt32 index, three texture coordinates
    EXPECT_EQ(SinewGetTotalObjectSize(SinewVertexWeightArraysType), 2048);
    // The index counts members, with weights and bone indices apart: position 0, weights 1,
    // indices 2, normal 3. The component count above gives only 3 for SinewPWN343VertexType, so
    // the two numbers must not be mixed.
    EXPECT_EQ(SinewGetVertexComponentIndex("normal", SinewPWN323VertexType), 3);
    EXPECT_EQ(SinewGetVertexComponentIndex("Normal", nullptr), -1);
    EXPECT_TRUE(SinewIsSpatialVertexMember("TangentBinormalCross"));
    EXPECT_FALSE(SinewIsSpatialVertexMember("position"));
    char name[64];
    SinewGetVertexTextureCoordinatesName(3, name);
    EXPECT_STREQ(name, "TextureCoordinates3");
    SinewGetVertexSpecularColorName(12, name);
    EXPECT_STREQ(name, "SpecularColor12");

    const char* toolNames[2] = { "pos", "nrm" };
    // The tool names run parallel to the layout's members: the normal is member 1 and so gets the
    // second name. A component the layout lacks gives null.
    const SinewVertexData data = { { SinewPN33VertexType, 0, nullptr }, { 2, toolNames }, { 0, nullptr } };
    EXPECT_STREQ(SinewGetVertexComponentToolName("NORMAL", &data), "nrm");
    EXPECT_EQ(SinewGetVertexComponentToolName("TextureCoordinates0", &data), nullptr);
}

TEST_F(ModelFileVertices, SingleVerticesAndSetters)
{
    float vertices[2][8] = { { 1, 2, 3, 0, 1, 0, 0.25f, 0.5f }, { 4, 5, 6, 1, 0, 0, 1, 1 } };
    const SinewVertexData data = { { SinewPNT332VertexType, 2, vertices }, { 0, nullptr }, { 0, nullptr } };
    float position[3] = {};
    SinewGetSingleVertex(&data, 1, SinewP3VertexType, position);
    EXPECT_EQ(position[2], 6.0f);
    float pn[6] = { 9, 9, 9, 9, 9, 9 };
    // Vertex 2 is one past the end. The destination is still written, with zeros in place of the
    // 9s, so a caller does not go on with old data.
    SinewGetSingleVertex(&data, 2, SinewPN33VertexType, pn);
    EXPECT_TRUE(Logged("VertexIndex 2 is out of range [0, 2)"));
    EXPECT_EQ(Messages().back().origin, SinewVertexLayoutLogMessage);
    EXPECT_EQ(pn[0], 0.0f);
    SinewGetSingleVertex(&data, 0, nullptr, pn);
    EXPECT_TRUE(Logged("As is not allowed to be 0"));

    const float uvw[3] = { 0.75f, 0.125f, 9.0f };
    // The layout holds two texture coordinates, so the third value is dropped. Written anyway, it
    // would land in the next vertex's position, which follows directly.
    SinewSetVertexUVW(SinewPNT332VertexType, vertices[0], 0, uvw);
    EXPECT_EQ(vertices[0][6], 0.75f);
    EXPECT_EQ(vertices[0][7], 0.125f);
    EXPECT_EQ(vertices[1][0], 4.0f); // only the one component of the one vertex
    const float colour[3] = { 1, 1, 1 };
    float before[8];
    std::memcpy(before, vertices[0], sizeof before);
    // The layout has no colour, so the setter leaves all eight floats as they were.
    SinewSetVertexColor(SinewPNT332VertexType, vertices[0], 0, colour);
    EXPECT_EQ(std::memcmp(before, vertices[0], sizeof before), 0);
    const float up[3] = { 0, 0, 1 };
    SinewSetVertexNormal(SinewPNT332VertexType, vertices[0], up);
    EXPECT_EQ(vertices[0][5], 1.0f);
    const float moved[3] = { -7, 8, 9.5f };
    SinewSetVertexPosition(SinewPNT332VertexType, vertices[1], moved);
    const float expected[8] = { -7, 8, 9.5f, 1, 0, 0, 1, 1 }; // the rest of the vertex as it was
    EXPECT_EQ(std::memcmp(vertices[1], expected, sizeof expected), 0);
    // A layout whose position is 16-bit halves gets the values converted.
    const SinewDataTypeMember halves[] = { { SinewReal16Member, "Position", nullptr, 3, { 0, 0, 0 }, nullptr }, {} };
    uint16_t half[3] = {};
    SinewSetVertexPosition(halves, half, moved);
    // The sign bit 0x8000, the exponent 15 + 2 = 17 as 0x4400 and the fraction of 1.75 as 0x300
    // make 0xC700. Likewise 9.5 = 1.1875 * 8 gives 0x4800 + 0xC0.
    EXPECT_EQ(half[0], 0xC700); // -7
    EXPECT_EQ(half[2], 0x48C0); // 9.5
}

TEST_F(ModelFileVertices, LayoutConversionZeroesWhatTheSourceLacks)
{
    const float source[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
    float destination[2][6];
    // The filler makes every float non-zero, so the zero normal below must have been written by
    // the conversion.
    std::memset(destination, 0x7F, sizeof destination);
    SinewConvertVertexLayouts(2, SinewP3VertexType, source, SinewPN33VertexType, destination);
    EXPECT_EQ(destination[1][0], 4.0f);
    EXPECT_EQ(destination[1][5], 0.0f);
}

} // namespace
