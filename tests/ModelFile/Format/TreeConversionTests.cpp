/*
 * Converts whole trees of objects from one type to another and checks that sharing, cycles, null
 * references and texts survive. A conversion first measures the new tree, then writes it into one
 * block that begins with the root; parts whose type does not change may stay in the source, which
 * must therefore outlive the result. Rebasing, tested beside it, moves the pointers of a tree in
 * place. Both must visit an object once, however many references lead to it. The records are
 * matched by hand to their member lists, so a change to one needs the same change to the other.
 */
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/Memory.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr SinewDataTypeMember Member(
    uint32_t kind, const char* name, const SinewDataTypeMember* reference = nullptr, int32_t width = 0)
{
    return SinewDataTypeMember { kind, name, reference, width, { 0, 0, 0 }, nullptr };
}
// Carries the end kind explicitly, which CopyOf looks for to know where a definition stops.
constexpr SinewDataTypeMember kEnd = Member(SinewEndMember, nullptr);

#pragma pack(push, 1)
struct SourceLeaf
{
    int32_t value;
    float scale;
};
struct TargetLeaf
{
    // Both numbers of the source turn into strings, so the converted tree also needs room for
    // their characters. Extra has no source and tests the default.
    const char* value;
    const char* scale;
    int16_t extra;
};
struct Plain
{
    uint32_t x;
};
struct SourceRoot
{
    const SourceLeaf* a;
    const SourceLeaf* b;
    const Plain* same;
    int32_t listCount;
    const SourceLeaf** list;
    int32_t arrayCount;
    const SourceLeaf* array;
};
struct TargetRoot
{
    // The order of a and b is swapped against the source, so matching by position instead of by
    // name would go unnoticed only because both point to one leaf; the lists below name them
    // accordingly.
    const TargetLeaf* b;
    const TargetLeaf* a;
    const Plain* same;
    int32_t listCount;
    const TargetLeaf** list;
    int32_t arrayCount;
    const TargetLeaf* array;
};
#pragma pack(pop)

const SinewDataTypeMember kSourceLeaf[]
    = { Member(SinewInt32Member, "Value"), Member(SinewReal32Member, "Scale"), kEnd };
const SinewDataTypeMember kTargetLeaf[] = { Member(SinewStringMember, "Value"), Member(SinewStringMember, "Scale"),
    Member(SinewInt16Member, "Extra"), kEnd };
const SinewDataTypeMember kPlain[] = { Member(SinewUInt32Member, "X"), kEnd };
// Five members describe seven fields: List and Array each stand for a count followed by a pointer.
const SinewDataTypeMember kSourceRoot[]
    = { Member(SinewReferenceMember, "A", kSourceLeaf), Member(SinewReferenceMember, "B", kSourceLeaf),
          Member(SinewReferenceMember, "Same", kPlain), Member(SinewArrayOfReferencesMember, "List", kSourceLeaf),
          Member(SinewReferenceToArrayMember, "Array", kSourceLeaf), kEnd };
const SinewDataTypeMember kTargetRoot[]
    = { Member(SinewReferenceMember, "b", kTargetLeaf), Member(SinewReferenceMember, "a", kTargetLeaf),
          Member(SinewReferenceMember, "Same", kPlain), Member(SinewArrayOfReferencesMember, "List", kTargetLeaf),
          Member(SinewReferenceToArrayMember, "Array", kTargetLeaf), kEnd };

bool Inside(const void* address, const std::vector<uint8_t>& block, size_t size)
{
    // The size is passed separately because the block is longer than the tree; the guard bytes at
    // its end do not count as inside.
    return address >= block.data() && address < block.data() + size;
}

// A copy of a library definition, as a file stores it: the same layout at
// another address, with the references named in the table swapped for copies.
std::vector<SinewDataTypeMember> CopyOf(const SinewDataTypeMember* type,
    const std::vector<std::pair<const SinewDataTypeMember*, const SinewDataTypeMember*>>& swaps = {})
{
    std::vector<SinewDataTypeMember> copy;
    // The test comes after the copy, so the end entry is copied too and the result is a complete
    // definition. The caller must keep the vector alive while types refer to its data.
    do {
        copy.push_back(*type);
        for (const auto& [from, to] : swaps) {
            if (copy.back().ReferenceType == from)
                copy.back().ReferenceType = to;
        }
    } while ((type++)->Type != SinewEndMember);
    return copy;
}

} // namespace

class ModelFileTreeConversionLog : public SinewLogCapture
{
};

TEST(ModelFileTreeConversion, SharedObjectsStaySharedAndNumbersBecomeTexts)
{
    const SourceLeaf leaf { 7, 2.5f };
    const SourceLeaf elements[2] = { { -3, -0.25f }, { 4, 0.0f } };
    const Plain plain { 99 };
    // The same leaf is reached four times, through a, b and two slots, and must be converted once.
    // The null slot has to keep its place.
    const SourceLeaf* list[3] = { &leaf, nullptr, &leaf };
    const SourceRoot root { &leaf, &leaf, &plain, 3, list, 2, elements };

    const int32_t size = SinewGetConvertedTreeSize(kSourceRoot, &root, kTargetRoot);
    // A size of 0 reports failure, and the buffer below is sized from this result.
    ASSERT_GT(size, 0);
    // The writing run must hand out exactly what was measured: the bytes
    // after the block stay untouched.
    std::vector<uint8_t> block(size_t(size) + 16, 0xCD);
    const auto* converted
        = static_cast<const TargetRoot*>(SinewConvertTreeInPlace(kSourceRoot, &root, kTargetRoot, block.data()));
    ASSERT_EQ(static_cast<const void*>(converted), block.data());
    for (size_t i = size_t(size); i < block.size(); ++i)
        ASSERT_EQ(block[i], 0xCD);

    // The unary plus makes a copy of the pointer. The check macros bind references to their
    // arguments, which the fields of a packed record do not allow.
    EXPECT_EQ(+converted->a, +converted->b);
    ASSERT_TRUE(Inside(converted->a, block, size_t(size)));
    EXPECT_STREQ(converted->a->value, "7");
    EXPECT_STREQ(converted->a->scale, "2.500000");
    EXPECT_EQ(converted->a->extra, 0);
    EXPECT_EQ(+converted->same, &plain); // equal types: kept in the source
    ASSERT_EQ(converted->listCount, 3);
    EXPECT_EQ(+converted->list[0], +converted->a);
    EXPECT_EQ(+converted->list[1], nullptr);
    EXPECT_EQ(+converted->list[2], +converted->a);
    ASSERT_EQ(converted->arrayCount, 2);
    EXPECT_STREQ(converted->array[0].value, "-3");
    EXPECT_STREQ(converted->array[0].scale, "-0.250000");
    EXPECT_STREQ(converted->array[1].scale, "0.000000");
}

TEST(ModelFileTreeConversion, CyclesEndAndTheAllocatedBlockHoldsTheRoot)
{
    struct Node
    {
        // Left unpacked: the pointer and the integer lie at the same offsets either way, and no
        // array of nodes is stepped through, so the padding at the end does no harm.
        const Node* next;
        int32_t id;
    };
    static SinewDataTypeMember node[3];
    node[0] = Member(SinewReferenceMember, "Next", node);
    node[1] = Member(SinewInt32Member, "Id");
    node[2] = kEnd;
    static SinewDataTypeMember wider[3];
    wider[0] = Member(SinewReferenceMember, "Next", wider);
    wider[1] = Member(SinewReal32Member, "Id");
    wider[2] = kEnd;
    Node first { nullptr, 1 }, second { &first, 2 };
    // Closes the ring only now, since second needs the address of first and first that of second.
    first.next = &second;
#pragma pack(push, 1)
    struct Wide
    {
        const Wide* next;
        float id;
    };
#pragma pack(pop)
    auto* converted = static_cast<Wide*>(SinewConvertTree(node, &first, wider));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->id, 1.0f);
    EXPECT_EQ(converted->next->id, 2.0f);
    // Going round the new ring must lead back to the new root, neither to the source nor to a
    // second copy.
    EXPECT_EQ(+converted->next->next, converted);
    // The tree is a single block starting at the root, so one call frees all of it.
    sinew::Deallocate(__FILE__, __LINE__, converted);
}

TEST(ModelFileTreeConversion, OldStyleCurvesBecomeKnotsAndControlsCurves)
{
#pragma pack(push, 1)
    struct OldCurveObject
    {
        float weight;
        int32_t degree;
        int32_t knotCount;
        const float* knots;
        int32_t controlCount;
        const float* controls;
    };
    struct CurveObject
    {
        float weight;
        SinewCurve2 curve;
    };
#pragma pack(pop)
    static const SinewDataTypeMember oldType[] = { Member(SinewReal32Member, "Weight"),
        Member(SinewInt32Member, "Degree"), Member(SinewReferenceToArrayMember, "Knots", SinewReal32Type),
        Member(SinewReferenceToArrayMember, "Controls", SinewReal32Type), kEnd };
    // The old type has no member called CurveData. The curve has to be put together from Degree,
    // Knots and Controls, while Weight is matched by name as usual.
    static const SinewDataTypeMember newType[]
        = { Member(SinewReal32Member, "Weight"), Member(SinewVariantReferenceMember, "CurveData"), kEnd };
    const float knots[2] = { 0.0f, 1.0f };
    const float controls[6] = { 1, 2, 3, 4, 5, 6 };
    const OldCurveObject old { 0.5f, 1, 2, knots, 6, controls };
    auto* converted = static_cast<CurveObject*>(SinewConvertTree(oldType, &old, newType));
    ASSERT_NE(converted, nullptr);
    // The packed record's members are copied out before they are compared.
    const SinewCurve2 curve = converted->curve;
    EXPECT_EQ(curve.CurveDataType, SinewCurveDataDaK32fC32fType);
    const auto* data = static_cast<const SinewCurveDataDaK32fC32f*>(curve.CurveData);
    EXPECT_EQ(data->CurveDataHeader.Format, 1);
    EXPECT_EQ(data->CurveDataHeader.Degree, 1);
    EXPECT_EQ(data->Knots.Count, 2);
    // The knots are not copied: the new curve points at the caller's array.
    EXPECT_EQ(+data->Knots.Items, knots);
    EXPECT_EQ(data->Controls.Count, 6); // two knots of dimension 3
    EXPECT_EQ(data->Controls.Items[5], 6.0f);
    sinew::Deallocate(__FILE__, __LINE__, converted);
}

TEST(ModelFileTreeConversion, RebasingTurnsOffsetsIntoAddresses)
{
#pragma pack(push, 1)
    struct Item
    {
        const char* name;
        const Item* next;
        int32_t childCount;
        const Item** children;
    };
#pragma pack(pop)
    static SinewDataTypeMember itemType[4];
    // The type is filled in by assignment because two of its members refer back to the array that
    // holds them.
    itemType[0] = Member(SinewStringMember, "Name");
    itemType[1] = Member(SinewReferenceMember, "Next", itemType);
    itemType[2] = Member(SinewArrayOfReferencesMember, "Children", itemType);
    itemType[3] = kEnd;
    // An image whose pointers are offsets from its start: two items, a slot
    // array and a name.
    // (Offset 0 would read as a null pointer: nothing lives there.)
    struct Image
    {
        uint64_t unused;
        char name[8];
        Item items[2];
        const Item* slots[2];
    } image {};
    // Gives the distance from the start of the image. With 28-byte packed items the name lies at
    // 8, the items at 16 and 44, and the slots at 72.
    auto offset = [&](const void* at) {
        return uintptr_t(reinterpret_cast<const uint8_t*>(at) - reinterpret_cast<uint8_t*>(&image));
    };
    std::strcpy(image.name, "root");
    image.items[0].name = reinterpret_cast<const char*>(offset(image.name));
    image.items[0].next = reinterpret_cast<const Item*>(offset(&image.items[1]));
    image.items[0].childCount = 2;
    image.items[0].children = reinterpret_cast<const Item**>(offset(image.slots));
    image.items[1].next = reinterpret_cast<const Item*>(offset(&image.items[0]));
    image.slots[0] = reinterpret_cast<const Item*>(offset(&image.items[1]));
    image.slots[1] = nullptr;
    // Adds the image's address to each offset; the last argument asks for strings to be moved as
    // well. The second item is reached both through next and through the first slot.
    ASSERT_TRUE(SinewRebasePointers(itemType, &image.items[0], reinterpret_cast<intptr_t>(&image), true));
    EXPECT_STREQ(image.items[0].name, "root");
    EXPECT_EQ(+image.items[0].next, &image.items[1]);
    EXPECT_EQ(+image.items[1].next, &image.items[0]); // visited once: not moved twice
    EXPECT_EQ(+image.items[0].children[0], &image.items[1]);
    EXPECT_EQ(+image.items[0].children[1], nullptr);
    // A null pointer stays null instead of turning into the address of the image.
    EXPECT_EQ(+image.items[1].name, nullptr);

    // Strings through a callback, null ones included.
    static int calls;
    calls = 0;
    auto rename = [](void*, char* string) -> char* {
        ++calls;
        return string ? string + 1 : nullptr;
    };
    // The pointers are real addresses by now, so they are moved by 0 and only the strings change.
    ASSERT_TRUE(SinewRebasePointersStringCallback(itemType, &image.items[0], 0, rename, nullptr));
    EXPECT_STREQ(image.items[0].name, "oot");
    // One call for each item, the one with the null name included, although the second item is
    // referred to twice.
    EXPECT_EQ(calls, 2);
}

// A file's track array has the library's layout, but its curves may carry a
// Format byte their data type does not name: conversion walks every object
// that holds a curve, so each curve leaves with the index of its data type.
TEST(ModelFileTreeConversion, ObjectsHoldingCurvesAreWalkedAndTheirCurvesGetTheirFormat)
{
    // These vectors must stay alive until the conversion is done, as each definition points into
    // the one before. The curve definition has a new address, so the track's reference to it is
    // swapped to match.
    const std::vector<SinewDataTypeMember> storedCurve = CopyOf(SinewCurve2Type);
    const std::vector<SinewDataTypeMember> storedTrack
        = CopyOf(SinewTransformTrackType, { { SinewCurve2Type, storedCurve.data() } });
    const std::vector<SinewDataTypeMember> storedList
        = { Member(SinewReferenceToArrayMember, "Tracks", storedTrack.data()), kEnd };
    static const SinewDataTypeMember list[]
        = { Member(SinewReferenceToArrayMember, "Tracks", SinewTransformTrackType), kEnd };
    // The layouts are equal, so without the curves inside this array could simply have stayed in
    // the source.
    ASSERT_TRUE(SinewDataTypesAreEqual(storedTrack.data(), SinewTransformTrackType));

    // Stale bytes: 9 on an identity curve, 0 on a constant position.
    SinewCurveDataDaIdentity identity = { { 9, 0 }, 4 };
    SinewCurveDataD3Constant32f position = { { 0, 0 }, 0, { 1, 2, 3 } };
    // One identity object serves two of the three curves.
    SinewTransformTrack track = { "spine", 0, { SinewCurveDataDaIdentityType, &identity },
        { SinewCurveDataD3Constant32fType, &position }, { SinewCurveDataDaIdentityType, &identity } };
#pragma pack(push, 1)
    struct TrackList
    {
        int32_t count;
        SinewTransformTrack* tracks;
    } source { 1, &track };
#pragma pack(pop)
    auto* converted = static_cast<TrackList*>(SinewConvertTree(storedList.data(), &source, list));
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(+converted->tracks, &track); // walked, not shared with the source
    EXPECT_STREQ(converted->tracks[0].Name, "spine");
    // The corrected byte is read from the source's own curve data: converting writes into it, so
    // the curve data handed in must be writable.
    EXPECT_EQ(identity.CurveDataHeader.Format, SinewCurveFormatDaIdentity);
    EXPECT_EQ(position.CurveDataHeader.Format, SinewCurveFormatD3Constant32f);
    sinew::Deallocate(__FILE__, __LINE__, converted);
}

// One element that widens to 2^30 elements of 4 bytes: more than a 32-bit
// size can count, refused while measuring, before anything is allocated.
TEST_F(ModelFileTreeConversionLog, TreesLargerThanInt32AreRefused)
{
    static const SinewDataTypeMember integer[] = { Member(SinewInt32Member, "V"), kEnd };
    static const SinewDataTypeMember real[] = { Member(SinewReal32Member, "V"), kEnd };
    static const SinewDataTypeMember narrow[] = { Member(SinewReferenceToArrayMember, "Items", integer), kEnd };
    // The width multiplies the element size: 2^30 * 4 is 2^32 bytes, which a 32-bit product would
    // wrap to 0 and take for a tiny tree.
    static const SinewDataTypeMember wide[] = { Member(SinewReferenceToArrayMember, "Items", real, 1 << 30), kEnd };
    int32_t value = 5;
#pragma pack(push, 1)
    struct Items
    {
        int32_t count;
        int32_t* items;
    } source { 1, &value };
#pragma pack(pop)
    // Measuring and converting both refuse, one with 0 and the other with null.
    EXPECT_EQ(SinewGetConvertedTreeSize(narrow, &source, wide), 0);
    EXPECT_EQ(SinewConvertTree(narrow, &source, wide), nullptr);
    EXPECT_TRUE(Logged("Converted tree would take more than 2147483647 bytes"));
    EXPECT_EQ(Messages().back().origin, SinewDataTypeLogMessage);
    // A width that fits is measured as usual.
    static const SinewDataTypeMember fits[] = { Member(SinewReferenceToArrayMember, "Items", real, 1 << 20), kEnd };
    // 2^20 elements of 4 bytes make exactly 2^22; the root comes on top, so the total must be
    // greater.
    EXPECT_GT(SinewGetConvertedTreeSize(narrow, &source, fits), 1 << 22);
}
