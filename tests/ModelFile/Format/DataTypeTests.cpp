/*
 * Checks what can be computed from a member list alone (sizes, marshalling, equality, prefix
 * matches) and what needs an object beside it (empty objects, byte reversal, member walks, lookup
 * by name). The tests build small lists with Member, close them with kEnd and compare the results
 * with sizes worked out by hand. Types that refer to themselves appear in several tests, because
 * the functions must come to an end on them. The fixture captures the log, so a refusal can be
 * checked by its message as well as by its return value.
 */
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/StringComparison.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/MemberIterator.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

SinewDataTypeMember Member(
    uint32_t kind, const char* name, const SinewDataTypeMember* reference = nullptr, int32_t width = 0)
{
    return SinewDataTypeMember { kind, name, reference, width, { 0, 0, 0 }, nullptr };
}

// Member lists carry no count, so they run until this zeroed entry; a list without it would be
// read past its end.
const SinewDataTypeMember kEnd = {};

class ModelFileDataType : public SinewLogCapture
{
};

} // namespace

TEST_F(ModelFileDataType, KindSizesFollowThe64BitLayout)
{
    struct Row
    {
        SinewMemberType kind;
        int32_t size;
        uint32_t marshalling;
    };
    // Sizes are those of packed 64-bit objects. An array reference is a 4-byte count plus an
    // 8-byte pointer, 12 in all; a variant is two pointers, 16; a variant array is type pointer,
    // count and data pointer, 8 + 4 + 8 = 20. A transform is 17 words, 68 bytes.
    const Row rows[] = {
        { SinewReferenceMember, 8, 0 },
        { SinewReferenceToArrayMember, 12, 4 },
        { SinewArrayOfReferencesMember, 12, 4 },
        { SinewVariantReferenceMember, 16, 0 },
        { SinewReferenceToVariantArrayMember, 20, 4 },
        { SinewStringMember, 8, 4 },
        { SinewTransformMember, 68, 4 },
        { SinewInt8Member, 1, 1 },
        { SinewReal16Member, 2, 2 },
        { SinewUInt32Member, 4, 4 },
        { SinewEmptyReferenceMember, 8, 0 },
        { SinewRemovedMember, 0, 0 },
    };
    for (const Row& row : rows) {
        const SinewDataTypeMember member = Member(row.kind, "m");
        EXPECT_EQ(SinewGetMemberUnitSize(&member), row.size) << SinewGetMemberTypeName(row.kind);
        EXPECT_EQ(SinewGetMemberMarshalling(&member), row.marshalling) << SinewGetMemberTypeName(row.kind);
    }
    // With 4-byte pointers the same three parts take 4 + 4 + 4 = 12.
    EXPECT_EQ(sinew::GetMemberUnitSizeForPointerSize(SinewReferenceToVariantArrayMember, 32), 12);
    EXPECT_STREQ(SinewGetMemberTypeName(SinewArrayOfReferencesMember), "ArrayOfReferencesMember");
    EXPECT_STREQ(SinewGetMemberCTypeName(SinewArrayOfReferencesMember), "void **");
}

TEST_F(ModelFileDataType, ObjectSizesArePackedAndInlineIgnoresWidth)
{
    const SinewDataTypeMember inner[] = { Member(SinewReal32Member, "p", nullptr, 3),
        Member(SinewReferenceToArrayMember, "a", SinewInt32Type), kEnd };
    // The inline member asks for a width of 5, which must not multiply its size: the object takes
    // 1 + 24 = 25 bytes, not 1 + 5 * 24 = 121.
    const SinewDataTypeMember outer[]
        = { Member(SinewUInt8Member, "b"), Member(SinewInlineMember, "i", inner, 5), kEnd };
    // Three reals take 12 bytes and the count with its pointer another 12.
    EXPECT_EQ(SinewGetTotalObjectSize(inner), 24);
    EXPECT_EQ(SinewGetTotalObjectSize(outer), 25);
    EXPECT_EQ(SinewGetTotalObjectSize(nullptr), 0);
    // Measures the definition itself, with its end entry: two members and the end make three
    // entries of 44 bytes.
    EXPECT_EQ(SinewGetTotalTypeSize(inner), 3 * 44);
    EXPECT_EQ(SinewGetTotalTypeSize(nullptr), 0);
    // An unset width of 0 stands for a single element, which is why Member can default to it.
    const SinewDataTypeMember zeroWidth = Member(SinewInt16Member, "w");
    EXPECT_EQ(SinewGetMemberArrayWidth(&zeroWidth), 1);
    // The marshalling values of the members are combined as bits: 1 from the byte and 4 from the
    // inline object's words give 5. More than one bit set means mixed, so 4 and 0 are not.
    EXPECT_EQ(SinewGetObjectMarshalling(outer), 5u);
    EXPECT_TRUE(SinewIsMixedMarshalling(SinewGetObjectMarshalling(outer)));
    EXPECT_FALSE(SinewIsMixedMarshalling(4));
    EXPECT_FALSE(SinewIsMixedMarshalling(0));
    EXPECT_TRUE(SinewTypeHasPointers(outer));
    EXPECT_FALSE(SinewTypeHasPointers(SinewPixelLayoutType));
    // A type table ends at its null pointer, which is not counted.
    const SinewDataTypeMember* table[] = { inner, outer, nullptr };
    EXPECT_EQ(SinewGetTypeTableCount(table), 2);
}

TEST_F(ModelFileDataType, SelfInlineTypeIsRefusedNotRecursedForEver)
{
    SinewDataTypeMember selfInline[2] = { Member(SinewInlineMember, "again"), kEnd };
    // An object that contains itself has no finite size. The queries answer with 0 or false and
    // log the reason, where plain recursion would exhaust the stack.
    selfInline[0].ReferenceType = selfInline;
    EXPECT_EQ(SinewGetTotalObjectSize(selfInline), 0);
    EXPECT_FALSE(SinewTypeHasPointers(selfInline));
    EXPECT_EQ(SinewGetObjectMarshalling(selfInline), 0u);
    EXPECT_TRUE(Logged("embeds itself"));
}

TEST_F(ModelFileDataType, EmptyObjectHoldsZerosAndIdentityTransforms)
{
    const SinewDataTypeMember type[] = { Member(SinewInt32Member, "i"), Member(SinewTransformMember, "t"), kEnd };
    // The buffer starts out dirty, so each zero checked below must have been written by the call.
    // The size is 4 bytes for the integer plus 68 for the transform.
    std::vector<uint8_t> bytes(72, 0xAB);
    EXPECT_EQ(SinewMakeEmptyDataTypeObject(type, bytes.data()), 72);
    // Seen as 18 words, the integer is word 0 and the transform follows: flags in 1, position in 2
    // to 4, orientation in 5 to 8 and the 3 by 3 scale-shear in 9 to 17, with its diagonal at 9,
    // 13 and 17.
    float words[18];
    std::memcpy(words, bytes.data(), sizeof words);
    EXPECT_EQ(words[0], 0.0f);
    EXPECT_EQ(words[8], 1.0f); // orientation w
    EXPECT_EQ(words[9], 1.0f); // scale-shear diagonal
    EXPECT_EQ(words[13], 1.0f);
    EXPECT_EQ(words[17], 1.0f);
    EXPECT_EQ(words[10], 0.0f);
}

TEST_F(ModelFileDataType, EqualityComparesStructureNamesOnRequestAndEndsOnCycles)
{
    const SinewDataTypeMember a[] = { Member(SinewInt32Member, "x"), Member(SinewReal32Member, "y"), kEnd };
    const SinewDataTypeMember renamed[] = { Member(SinewInt32Member, "X"), Member(SinewReal32Member, "Y"), kEnd };
    const SinewDataTypeMember prefix[] = { Member(SinewInt32Member, "x"), kEnd };
    EXPECT_TRUE(SinewDataTypesAreEqual(a, renamed));
    EXPECT_FALSE(SinewDataTypesAreEqualWithNames(a, renamed));
    EXPECT_TRUE(SinewDataTypesAreEqualWithNameCallback(a, renamed, sinew::CompareIgnoringAsciiCase));
    EXPECT_FALSE(SinewDataTypesAreEqual(a, prefix));
    // On success the result points at the first member after the prefix. For a type compared with
    // itself that is the end entry, so a non-null result does not mean that more members follow.
    EXPECT_EQ(SinewDataTypeBeginsWith(a, prefix), &a[1]);
    EXPECT_EQ(SinewDataTypeBeginsWith(a, a), &a[2]);
    EXPECT_EQ(SinewDataTypeBeginsWith(prefix, a), nullptr);

    SinewDataTypeMember list[2] = { Member(SinewReferenceMember, "next"), kEnd };
    list[0].ReferenceType = list;
    // A second self-referring list at another address: the two never share a pointer, so the
    // comparison has to notice by itself that it has come round again.
    SinewDataTypeMember copy[2] = { Member(SinewReferenceMember, "next"), kEnd };
    copy[0].ReferenceType = copy;
    EXPECT_TRUE(SinewDataTypesAreEqual(list, list));
    // A layout that leaves a target open accepts any target, not the reverse.
    const SinewDataTypeMember open[] = { Member(SinewReferenceMember, "next"), kEnd };
    EXPECT_TRUE(sinew::DataTypeHasLayoutOf(list, open));
    EXPECT_FALSE(sinew::DataTypeHasLayoutOf(open, list));
    EXPECT_FALSE(sinew::DataTypeHasLayoutOf(prefix, a));
    EXPECT_TRUE(SinewDataTypesAreEqualWithNames(list, copy));
}

// The stop type is refused wherever it turns up on the second side, even
// where the comparison would otherwise meet the same pointer on both sides.
TEST_F(ModelFileDataType, StopTypeMakesEveryComparisonThatReachesItUnequal)
{
    const SinewDataTypeMember inner[] = { Member(SinewReal32Member, "v"), kEnd };
    const SinewDataTypeMember other[] = { Member(SinewReal32Member, "v"), kEnd };
    const SinewDataTypeMember outer[] = { Member(SinewInlineMember, "in", inner), kEnd };
    const SinewDataTypeMember twin[] = { Member(SinewInlineMember, "in", inner), kEnd };
    EXPECT_TRUE(sinew::DataTypesAreEqualStoppingAt(outer, twin, nullptr, other));
    EXPECT_FALSE(sinew::DataTypesAreEqualStoppingAt(outer, twin, nullptr, inner));
    // The root counts as reached too, so the stop type must be tested before any shortcut for
    // identical pointers.
    EXPECT_FALSE(sinew::DataTypesAreEqualStoppingAt(inner, inner, nullptr, inner));
    EXPECT_FALSE(sinew::DataTypesAreEqualStoppingAt(outer, outer, nullptr, outer));
    // Only the second side stops; names still count when asked for.
    EXPECT_TRUE(sinew::DataTypesAreEqualStoppingAt(inner, other, nullptr, inner));
    const SinewDataTypeMember renamed[] = { Member(SinewReal32Member, "w"), kEnd };
    EXPECT_FALSE(sinew::DataTypesAreEqualStoppingAt(inner, renamed, sinew::CompareExactly, nullptr));
}

TEST_F(ModelFileDataType, ReversalFollowsEachMembersClass)
{
    const SinewDataTypeMember inner[] = { Member(SinewUInt16Member, "h"), kEnd };
    const SinewDataTypeMember type[] = { Member(SinewUInt32Member, "w"), Member(SinewInlineMember, "i", inner),
        Member(SinewUInt8Member, "b", nullptr, 2), Member(SinewReferenceMember, "p"), kEnd };
    ASSERT_EQ(SinewGetTotalObjectSize(type), 16);
    // One object is 4 + 2 + 2 + 8 = 16 bytes, and the same bytes are stored twice to show that the
    // second element is found 16 bytes on.
    uint8_t data[32] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    std::memcpy(data + 16, data, 16);
    SinewReverseTypeArray(type, 2, data);
    // The word and the inline half-word are swapped. The two single bytes and the 8 bytes of the
    // reference keep their order.
    const uint8_t expected[16] = { 4, 3, 2, 1, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    EXPECT_EQ(std::memcmp(data, expected, 16), 0);
    EXPECT_EQ(std::memcmp(data + 16, expected, 16), 0);
}

TEST_F(ModelFileDataType, WalkVisitsMembersElementsAndReferencedObjects)
{
#pragma pack(push, 1)
    struct Object
    {
        // Must match the list below byte for byte, hence the packing. Each array member of the
        // list covers two fields here, a count and a pointer, so three members describe five
        // fields.
        int32_t count;
        int32_t* values;
        int32_t refCount;
        int32_t** refs;
        const char* name;
    };
#pragma pack(pop)
    const SinewDataTypeMember type[] = { Member(SinewReferenceToArrayMember, "values", SinewInt32Type),
        Member(SinewArrayOfReferencesMember, "refs", SinewInt32Type), Member(SinewStringMember, "name"), kEnd };
    int32_t values[3] = { 7, 8, 9 };
    // Points at the values out of order, so that 9 and then 7 can only come from following the
    // slots.
    int32_t* refs[2] = { &values[2], &values[0] };
    Object object = { 3, values, 2, refs, "n" };

    sinew::MemberIterator walk = sinew::IterateOverMembers(type, &object);
    ASSERT_TRUE(sinew::MemberIteratorIsValid(walk));
    EXPECT_EQ(sinew::IteratorElementCount(walk), 3);
    int32_t sum = 0;
    for (sinew::MemberIterator e = sinew::IterateOverElements(walk); sinew::MemberIteratorIsValid(e);
         sinew::AdvanceMemberIterator(e))
        sum += *reinterpret_cast<int32_t*>(sinew::IterateOverElementObject(e).Data);
    EXPECT_EQ(sum, 24);

    sinew::AdvanceMemberIterator(walk);
    std::vector<int32_t> referenced;
    for (sinew::MemberIterator e = sinew::IterateOverElements(walk); sinew::MemberIteratorIsValid(e);
         sinew::AdvanceMemberIterator(e))
        referenced.push_back(*reinterpret_cast<int32_t*>(sinew::IterateOverElementObject(e).Data));
    EXPECT_EQ(referenced, (std::vector<int32_t> { 9, 7 }));

    sinew::AdvanceMemberIterator(walk);
    EXPECT_EQ(walk.Kind, uint32_t(SinewStringMember));
    // For a string, ObjectSlot is the address of the slot that holds the pointer, so the pointer
    // has to be read out of it first.
    EXPECT_EQ(sinew::ReadPointer(walk.ObjectSlot), object.name);
    sinew::AdvanceMemberIterator(walk);
    EXPECT_FALSE(sinew::MemberIteratorIsValid(walk));
}

TEST_F(ModelFileDataType, WalkRefusesRequestsOutsideItsMode)
{
    int32_t values[2] = { 1, 2 };
    // Built by hand to be an iterator over plain array elements, which have no sub-members to
    // descend into. The refusal comes back as an invalid iterator plus a log entry.
    sinew::MemberIterator array = { sinew::IterateArray, SinewInt32Type, reinterpret_cast<uint8_t*>(values), 2,
        SinewInt32Member, 4, nullptr, nullptr, nullptr, nullptr };
    EXPECT_FALSE(sinew::MemberIteratorIsValid(sinew::IterateOverSubMembers(array)));
    EXPECT_TRUE(Logged("Illegal iterator type (2) in IterateOverSubMembers"));
}

TEST_F(ModelFileDataType, MatchingMemberIgnoresCaseAndGivesOffsetsWithoutObject)
{
    const SinewDataTypeMember vertex[]
        = { Member(SinewReal32Member, "Position", nullptr, 3), Member(SinewReal32Member, "Normal", nullptr, 3), kEnd };
    SinewVariant found;
    ASSERT_TRUE(SinewFindMatchingMember(vertex, nullptr, "normal", &found));
    EXPECT_EQ(found.Type, &vertex[1]);
    // Without an object the lookup starts from address 0, so the result is the member's offset:
    // three 4-byte reals precede Normal.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(found.Object), 12u);
    EXPECT_FALSE(SinewFindMatchingMember(vertex, nullptr, "Tangent", &found));
    // A failed lookup clears the type left by the successful one.
    EXPECT_EQ(found.Type, nullptr);

    // The callback is global to the library. It has to be reset before the test ends, or later
    // lookups that rely on ignoring case would fail.
    SinewSetStringComparisonCallback([](const char* a, const char* b) { return std::strcmp(a, b); });
    EXPECT_FALSE(SinewFindMatchingMember(vertex, nullptr, "normal", &found));
    SinewSetStringComparisonCallback(nullptr);
}
