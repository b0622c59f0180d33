/*
 * Builds model files in memory for a foreign platform, loads them and checks that the reader turns
 * them into native objects with 64-bit pointers. RichFile writes one object graph for a chosen
 * byte order and pointer size, the fixture loads the bytes, and ExpectRichTree walks the result
 * through packed structs that mirror the stored layout. The native file and its 32-bit twin take
 * the same walk, so a difference in values, nulls or sharing fails an expectation. Further tests
 * hand the conversion files it has to refuse and look for the logged message.
 */
#include "tests/ModelFile/Support/HandFile.h"

#include "ModelFile/Api/SinewFiles.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

#pragma pack(push, 1)
// Packed to 12 bytes because loaded objects are read through this struct and have no padding.
// Natural alignment would put label at offset 8 instead of 4.
struct Leaf
{
    uint32_t value;
    const char* label;
};

// Every pointer kind, an inline object and an array shared by two members.
struct Rich
{
    // The fields keep the order of richType in RichFile. An array member there covers a count and
    // a pointer here, a variant a type and a pointer, and a variant array all three, so eight
    // members become fourteen fields.
    Leaf inlined;
    int32_t refCount;
    Leaf** refs;
    int32_t firstCount;
    int16_t* first;
    int32_t secondCount;
    int16_t* second;
    const void* variantType;
    const Leaf* variant;
    const void* variantArrayType;
    int32_t variantArrayCount;
    const Leaf* variantArray;
    float scale;
    const Leaf* self;
};
#pragma pack(pop)

struct RichFile
{
    FileAssembler file;

    RichFile(bool bigEndian, int32_t pointerSize)
        : file(bigEndian, 8)
    {
        file.header.pointerSize = pointerSize;
        // Pointer arrays of the native file are read in place.
        for (int s = 0; s < 2; ++s)
            file.SectionAt(s).alignment = 8;
        const Place int16Type = file.Type(0, { { SinewInt16Member, "v", {} } });
        const Place leafType = file.Type(0, { { SinewUInt32Member, "Value", {} }, { SinewStringMember, "Label", {} } });
        const Place richType = file.Type(0,
            { { SinewInlineMember, "Inlined", leafType }, { SinewArrayOfReferencesMember, "Refs", leafType },
                { SinewReferenceToArrayMember, "First", int16Type },
                { SinewReferenceToArrayMember, "Second", int16Type }, { SinewVariantReferenceMember, "Variant", {} },
                { SinewReferenceToVariantArrayMember, "VariantArray", {} }, { SinewReal32Member, "Scale", {} },
                { SinewReferenceMember, "Self", leafType } });
        // First and Second both point at this array. 0xFEDC is -292 as an int16_t, so the check
        // has to cast back to uint16_t.
        const Place shared = file.Begin(1, assembler::HalfWords).U16(0x1234).U16(0xFEDC).End();
        const Place leafA = file.Begin(0, assembler::Words).U32(7).Pointer(file.String(0, "seven")).End();
        const Place leafB = file.Begin(0, assembler::Words).U32(8).Pointer(file.String(0, "eight")).End();
        const Place leaves
            = file.Begin(0, assembler::Words).U32(9).Pointer(file.String(0, "nine")).U32(10).Pointer(Place {}).End();
        // The empty middle slot puts a null inside an array of pointers, while the outer two name
        // leaves that the root also points at directly.
        const Place slots = file.Begin(0, assembler::Bytes).Pointer(leafA).Pointer(Place {}).Pointer(leafB).End();
        const Place root = file.Begin(0, assembler::Words)
                               .U32(5)
                               .Pointer(file.String(0, "inline"))
                               .U32(3)
                               .Pointer(slots)
                               .U32(2)
                               .Pointer(shared)
                               .U32(2)
                               .Pointer(shared)
                               .Pointer(leafType)
                               .Pointer(leafB)
                               .Pointer(leafType)
                               .U32(2)
                               .Pointer(leaves)
                               .F32(1.5f)
                               .Pointer(leafA)
                               .End();
        file.SetRoot(richType, root);
    }
};

class ModelFilePlatformConversion : public SinewLogCapture
{
protected:
    // Callers pass a temporary vector that is gone before they look at the objects, so the loaded
    // file has to stand without it. The result is null on refusal; otherwise the caller frees it.
    static SinewLoadedFile* Load(const std::vector<uint8_t>& bytes)
    {
        return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    }

    // Nothing checks T against the stored root type, so T must be packed to the native layout. The
    // file must not be null, and the pointer is good until the file is freed.
    template <typename T> static const T* Root(SinewLoadedFile* file)
    {
        SinewDataTree tree;
        SinewGetDataTreeFromFile(file, &tree);
        return static_cast<const T*>(tree.RootObject);
    }
};

class ModelFilePlatformTwins : public ModelFilePlatformConversion, public ::testing::WithParamInterface<bool>
{
};

// The 32-bit twin and the native file must give the same objects.
void ExpectRichTree(const Rich* rich)
{
    // A failed ASSERT leaves this helper but not the calling test. The counts below are asserted
    // too, because the indexing after them relies on them.
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->inlined.value, 5u);
    EXPECT_STREQ(rich->inlined.label, "inline");
    ASSERT_EQ(rich->refCount, 3);
    EXPECT_EQ(rich->refs[0]->value, 7u);
    EXPECT_STREQ(rich->refs[0]->label, "seven");
    EXPECT_EQ(+rich->refs[1], nullptr);
    // Compares addresses, not contents: both pointers were written to leafB, so a conversion that
    // copied it once per pointer would fail here. The unary plus hands the macro a copy of the
    // pointer instead of a reference to a packed field that may be misaligned, as first is at
    // offset 28.
    EXPECT_EQ(+rich->refs[2], +rich->variant);
    ASSERT_EQ(rich->firstCount, 2);
    EXPECT_EQ(+rich->first, +rich->second);
    EXPECT_EQ(uint16_t(rich->first[1]), 0xFEDC);
    EXPECT_EQ(+rich->variantType, +rich->variantArrayType);
    EXPECT_STREQ(rich->variant->label, "eight");
    ASSERT_EQ(rich->variantArrayCount, 2);
    EXPECT_EQ(rich->variantArray[1].value, 10u);
    EXPECT_STREQ(rich->variantArray[0].label, "nine");
    EXPECT_EQ(+rich->variantArray[1].label, nullptr);
    EXPECT_EQ(rich->scale, 1.5f);
    EXPECT_EQ(+rich->self, +rich->refs[0]);
}

} // namespace

TEST_P(ModelFilePlatformTwins, ThirtyTwoBitTwinsLoadEqualToTheNativeFile)
{
    const bool bigEndian = GetParam();
    SinewLoadedFile* native = Load(RichFile(false, 64).file.Build());
    ASSERT_NE(native, nullptr);
    // Checked before the twin is loaded, since the log gathers messages and the twin brings this
    // very one.
    EXPECT_FALSE(Logged("Converting pointer size from 32 to 64.  This is EXTREMELY SLOW!"));
    ExpectRichTree(Root<Rich>(native));

    SinewLoadedFile* twin = Load(RichFile(bigEndian, 32).file.Build());
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(Logged("Converting pointer size from 32 to 64.  This is EXTREMELY SLOW!"));
    EXPECT_EQ(ErrorCount(), 0);
    // This holds for the big-endian twin as well, so the flag describes the converted objects and
    // not the bytes they came from.
    EXPECT_FALSE(twin->ByteReversed);
    ExpectRichTree(Root<Rich>(twin));
    // The converted type definitions are native records.
    SinewDataTree nativeTree, twinTree;
    SinewGetDataTreeFromFile(native, &nativeTree);
    SinewGetDataTreeFromFile(twin, &twinTree);
    EXPECT_TRUE(SinewDataTypesAreEqualWithNames(static_cast<const SinewDataTypeMember*>(nativeTree.RootType),
        static_cast<const SinewDataTypeMember*>(twinTree.RootType)));
    SinewFreeFile(native);
    SinewFreeFile(twin);
}

TEST_P(ModelFilePlatformTwins, HandFileTwinKeepsHalfWordsAndMixedObjects)
{
    SinewLoadedFile* file = Load(HandFile(GetParam(), 8, 32).file.Build());
    ASSERT_NE(file, nullptr);
    const HandRoot* root = Root<HandRoot>(file);
    EXPECT_EQ(root->id, 42u);
    EXPECT_STREQ(root->name, "thing");
    ASSERT_EQ(root->shortCount, 3);
    // Reversed as 32-bit words, neighbouring half words would trade places: 0x1234, 0xBEEF would
    // read as 0xBEEF, 0x1234. This value therefore catches a wrong unit as well as a missing swap.
    EXPECT_EQ(root->shorts[1], 0xBEEF);
    ASSERT_EQ(root->mixedCount, 2);
    EXPECT_EQ(root->mixed[0].w, 0xA1B2C3D4u);
    EXPECT_EQ(root->mixed[0].h, 0x0102);
    EXPECT_EQ(root->mixed[1].b[1], 8);
    EXPECT_EQ(+root->missing, nullptr);
    // Converted objects must stay in the section they were written to, and the array must still
    // start on a multiple of 8.
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, root->shorts), 1);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, root->mixed), 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(root->mixed) % 8, 0u);
    SinewFreeFile(file);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ModelFilePlatformTwins, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BigEndian" : "LittleEndian"; });

TEST_F(ModelFilePlatformConversion, EmptyRootTypeIsRefused)
{
    FileAssembler file(false, 2);
    file.header.pointerSize = 32;
    const Place empty = file.Type(0, {});
    // A root object is still supplied, so the empty type is what the refusal rests on.
    file.SetRoot(empty, file.Begin(0, assembler::Words).U32(1).End());
    EXPECT_EQ(Load(file.Build()), nullptr);
    EXPECT_TRUE(Logged("PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)"));
    EXPECT_TRUE(Logged("ReadRestOfFileFromReaderPointerSize: PlatformConversion failed"));
}

// Damaged 32-bit files: each reaches past its section and must be refused
// without reading outside it.
TEST_F(ModelFilePlatformConversion, CopiesThatWouldLeaveTheirSectionAreRefused)
{
    struct Case
    {
        const char* what;
        void (*build)(FileAssembler&);
    };
    const Case cases[] = {
        { "string without its end",
            [](FileAssembler& file) {
                const Place type = file.Type(0, { { SinewStringMember, "S", {} } });
                const Place root = file.Begin(0, assembler::Words).Pointer(Place {}).End();
                file.SetRoot(type, root);
                // The text ends exactly at the section's end, without a zero byte.
                const Place text = file.Begin(1, assembler::Bytes).U8('a').U8('b').U8('c').U8('d').End();
                file.Fixup(root, text);
            } },
        { "array count beyond the section",
            [](FileAssembler& file) {
                const Place int32Type = file.Type(0, { { SinewInt32Member, "v", {} } });
                const Place type = file.Type(0, { { SinewReferenceToArrayMember, "A", int32Type } });
                const Place array = file.Begin(1, assembler::Words).U32(1).U32(2).End();
                // Claims 4,000,000 bytes where the array has 8.
                file.SetRoot(type, file.Begin(0, assembler::Words).U32(1000000).Pointer(array).End());
            } },
        { "2^32 - 1 elements of no bytes (a copy that would run for hours)",
            [](FileAssembler& file) {
                const Place empty = file.Type(0, {});
                const Place type = file.Type(0, { { SinewReferenceToArrayMember, "A", empty } });
                const Place array = file.Begin(1, assembler::Words).U32(1).End();
                // 4294967295 times 0 bytes is 0, so a test of the byte total would pass; the count
                // itself has to be limited.
                file.SetRoot(type, file.Begin(0, assembler::Words).U32(0xFFFFFFFFu).Pointer(array).End());
            } },
        { "object larger than what is left of its section",
            [](FileAssembler& file) {
                // Sixty-four words make an object of 256 bytes, aimed below at a chunk of 4.
                const Place big = file.Type(0, { { SinewUInt32Member, "v", {}, 64 } });
                const Place type = file.Type(0, { { SinewReferenceMember, "R", big } });
                const Place small = file.Begin(1, assembler::Words).U32(1).End();
                file.SetRoot(type, file.Begin(0, assembler::Words).Pointer(small).End());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases expect the same message, so one left from the case before would hide a missing
        // refusal.
        Messages().clear();
        FileAssembler file(false, 2);
        file.header.pointerSize = 32;
        c.build(file);
        EXPECT_EQ(Load(file.Build()), nullptr);
        EXPECT_TRUE(Logged("ReadRestOfFileFromReaderPointerSize: PlatformConversion failed"));
    }
}
