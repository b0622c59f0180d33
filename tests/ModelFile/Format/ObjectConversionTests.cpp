/*
 * Checks conversion on two levels: single elements read as an integer, a real or a half float, and
 * whole objects moved from one member list to another. The object tests share the records Old and
 * New with their lists kOld and kNew, and differ in what happens to a member that has no source:
 * converting resets it, merging leaves it alone.
 */
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Format/HalfFloat.h"
#include "ModelFile/Format/ValueConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

SinewDataTypeMember Member(
    uint32_t kind, const char* name, int32_t width = 0, const SinewDataTypeMember* reference = nullptr)
{
    // Here width comes before the reference, so a bare number as third argument is a width.
    return SinewDataTypeMember { kind, name, reference, width, { 0, 0, 0 }, nullptr };
}

TEST(ModelFileValueConversion, ReadsEachKindAsIntegerAndReal)
{
    struct Case
    {
        uint32_t kind;
        uint32_t bits;
        int32_t integer;
        float real;
    };
    // Integers come from the scaled real, rounded to nearest. Signed bytes are scaled by about
    // 1/127: 100 gives 0.787 and so 1, -64 gives -0.504 and so -1, 63 gives 0.496 and so 0. An
    // unsigned 32-bit value keeps its bits as an integer, so its maximum reads as -1. A kind
    // without a numeric value, such as a transform, reads as 0.
    const Case cases[] = {
        { SinewReal32Member, 0x40200000u /* 2.5 */, 2, 2.5f }, // ties to even
        { SinewReal32Member, 0x40600000u /* 3.5 */, 4, 3.5f },
        { SinewInt8Member, 0xF6u, -10, -10.0f },
        { SinewUInt32Member, 0xFFFFFFFFu, -1, 4294967296.0f },
        { SinewBinormalInt8Member, 100u, 1, 100 * 0.007874016f },
        { SinewBinormalInt8Member, uint32_t(uint8_t(-64)), -1, -64 * 0.007874016f },
        { SinewBinormalInt8Member, 63u, 0, 63 * 0.007874016f },
        { SinewNormalUInt8Member, 128u, 1, 128 * 0.003921569f },
        { SinewNormalUInt8Member, 127u, 0, 127 * 0.003921569f },
        { SinewBinormalInt16Member, 16384u, 1, 16384 * 0.00003051851f },
        { SinewNormalUInt16Member, 65535u, 1, 65535 * 0.000015259022f },
        { SinewReal16Member, 0x3E00u /* 1.5 */, 2, 1.5f },
        { SinewTransformMember, 7u, 0, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Passing the address of a 32-bit word works for the narrower kinds because their bytes
        // come first on a little-endian host.
        EXPECT_EQ(sinew::ElementAsInteger(c.kind, &c.bits), c.integer);
        EXPECT_FLOAT_EQ(sinew::ElementAsReal(c.kind, &c.bits), c.real);
    }
    const char* text = "-42";
    EXPECT_EQ(sinew::ElementAsInteger(SinewStringMember, &text), -42);
    const char* none = nullptr;
    EXPECT_EQ(sinew::ElementAsReal(SinewStringMember, &none), 0.0f);
}

TEST(ModelFileValueConversion, HalfFloatsRoundTripAndSaturate)
{
    // Includes the edges of the format: 2^-14 is the smallest normal half, 65504 the largest
    // finite one and 2^-24 the smallest subnormal. Larger values become infinity with their sign
    // kept.
    for (float value : { 0.0f, 1.0f, -2.5f, 0.000061035156f, 65504.0f, std::ldexp(1.0f, -24) })
        EXPECT_EQ(sinew::HalfToFloat(sinew::FloatToHalf(value)), value) << value;
    EXPECT_EQ(sinew::FloatToHalf(1.0e6f), 0x7C00);
    EXPECT_EQ(sinew::FloatToHalf(-1.0e6f), 0xFC00);
}

#pragma pack(push, 1)
struct Old
{
    // Weight changes kind between the records, Count becomes a real, Scale has no counterpart in
    // New, and Placement has none here.
    float Weight;
    int32_t Count;
    float Scale;
    int16_t Pair[2];
};
struct New
{
    uint8_t Weight;
    SinewTransform Placement;
    float Count;
    int8_t Pair[3];
};
#pragma pack(pop)

const SinewDataTypeMember kOld[] = { Member(SinewReal32Member, "Weight"), Member(SinewInt32Member, "Count"),
    Member(SinewReal32Member, "Scale"), Member(SinewInt16Member, "Pair", 2), {} };
const SinewDataTypeMember kNew[]
    = { Member(SinewNormalUInt8Member, "weight"), Member(SinewTransformMember, "Placement"),
          Member(SinewReal32Member, "Count"), Member(SinewInt8Member, "Pair", 3), {} };

TEST(ModelFileSingleObject, ConvertsByNameAndResetsMembersWithoutSource)
{
    const Old old = { 0.5f, 300, 9.0f, { 0x1234, -2 } };
    New converted;
    // A recognisable fill, so that a member skipped by the conversion would not pass for a reset
    // one.
    std::memset(&converted, 0x55, sizeof converted);
    SinewConvertSingleObject(kOld, &old, kNew, &converted);
    // The packed record's members are copied out before they are compared.
    const SinewTransform placement = converted.Placement;
    const float count = converted.Count;
    // Found although the names differ in case; 0.5 * 255 = 127.5.
    EXPECT_EQ(converted.Weight, 128); // 127.5 to the nearest even
    EXPECT_EQ(placement.Flags, 0u);
    EXPECT_EQ(placement.Orientation[3], 1.0f);
    EXPECT_EQ(placement.ScaleShear[1][1], 1.0f);
    EXPECT_EQ(count, 300.0f);
    EXPECT_EQ(converted.Pair[0], 0x34); // cut to 8 bits
    EXPECT_EQ(converted.Pair[1], -2);
    EXPECT_EQ(converted.Pair[2], 0); // beyond the source's width: the default
}

TEST(ModelFileSingleObject, MergeKeepsMembersWithoutSource)
{
    const Old old = { 1.0f, 7, 0.0f, { 1, 2 } };
    New merged;
    std::memset(&merged, 0, sizeof merged);
    merged.Placement.Position[0] = 3.0f;
    merged.Pair[2] = 9;
    SinewMergeSingleObject(kOld, &old, kNew, &merged);
    const SinewTransform placement = merged.Placement;
    const float count = merged.Count;
    EXPECT_EQ(merged.Weight, 255);
    EXPECT_EQ(placement.Position[0], 3.0f);
    EXPECT_EQ(count, 7.0f);
    // The source has only two elements, so the third keeps its 9, where converting would have set
    // it to 0.
    EXPECT_EQ(merged.Pair[2], 9);
}

TEST(ModelFileSingleObject, FindsMembersIgnoringCaseWithOffsetsForNullObjects)
{
    const SinewDataTypeMember vertex[]
        = { Member(SinewReal32Member, "Position", 3), Member(SinewReal32Member, "Normal", 3), {} };
    SinewVariant found;
    ASSERT_TRUE(SinewFindMatchingMember(vertex, nullptr, "normal", &found));
    EXPECT_EQ(found.Type, &vertex[1]);
    // With a null object the result is an offset: three reals of 4 bytes.
    EXPECT_EQ(reinterpret_cast<intptr_t>(found.Object), 12);
    EXPECT_FALSE(SinewFindMatchingMember(vertex, nullptr, "Tangent", &found));
    EXPECT_EQ(found.Type, nullptr);
}

} // namespace
