// A file's verdict must follow from its bytes alone: read with the library's
// blocks packed end to end and again spaced apart, every file gets the same
// answer. The damaged files here are the ways a verdict used to depend on
// where the sections lay.
#include "tests/ModelFile/Support/FileAssembler.h"
#include "tests/ModelFile/Support/HandFile.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/PlacingAllocator.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using assembler::FileAssembler;
using assembler::Place;
using Layout = PlacingAllocator::Layout;

class ModelFileLayout : public SinewLogCapture
{
protected:
    // The verdict under both layouts, which must agree.
    static bool Accepted(const std::vector<uint8_t>& bytes)
    {
        const bool packed = PlacingAllocator::Accepts(Layout::Packed, bytes.data(), bytes.size());
        const bool spaced = PlacingAllocator::Accepts(Layout::Spaced, bytes.data(), bytes.size());
        EXPECT_EQ(packed, spaced);
        return packed && spaced;
    }
};

// Section 1 holds two numbers; section 2, read right after it, holds more.
struct TwoDataSections
{
    FileAssembler file { false, 3 };
    Place int32Type = file.Type(0, { { SinewInt32Member, "i", {} } });
    Place first = file.Begin(1, assembler::Words).U32(1).U32(2).End();
    Place second = file.Begin(2, assembler::Words).U32(3).U32(4).U32(5).U32(6).End();
};

} // namespace

TEST_F(ModelFileLayout, SoundFilesLoadUnderEitherLayout)
{
    EXPECT_TRUE(Accepted(sample::Model().Write()));
    EXPECT_TRUE(Accepted(sample::Model().Write(SinewSquash1Compression)));
    EXPECT_TRUE(Accepted(sample::Animation().Write()));
    for (const bool bigEndian : { false, true }) {
        EXPECT_TRUE(Accepted(HandFile(bigEndian).file.Build())) << bigEndian;
        EXPECT_TRUE(Accepted(HandFile(bigEndian, 8, 32).file.Build())) << bigEndian;
    }
}

TEST_F(ModelFileLayout, DamagedFilesGetOneVerdictWhereverTheirSectionsLie)
{
    struct Case
    {
        const char* name;
        void (*build)(TwoDataSections&);
        const char* logged;
    };
    const Case cases[] = {
        // Packed, the end of section 1 is the start of section 2.
        { "object at the end of its section",
            [](TwoDataSections& f) {
                const Place type = f.file.Type(0, { { SinewReferenceToArrayMember, "a", f.int32Type } });
                f.file.SetRoot(type, f.file.Begin(0, assembler::Words).U32(1).Pointer(f.first.At(8)).End());
            },
            "an object or array" },
        // An address written over a definition's width would make its size.
        { "fix-up over a definition's width",
            [](TwoDataSections& f) {
                const Place wide = f.file.Type(0, { { SinewInt32Member, "i", {}, 1 } });
                f.file.Fixup(wide.At(20), f.second);
                const Place type = f.file.Type(0, { { SinewReferenceMember, "r", wide } });
                f.file.SetRoot(type, f.file.Begin(0, assembler::Words).Pointer(f.first).End());
            },
            "a type definition's numbers" },
        // An address written over an array's count would make its length.
        { "fix-up over a count",
            [](TwoDataSections& f) {
                const Place type = f.file.Type(0,
                    { { SinewReferenceToArrayMember, "a", f.int32Type }, { SinewInt32Member, "n", {} },
                        { SinewInt32Member, "m", {} } });
                const Place root = f.file.Begin(0, assembler::Words).U32(2).Pointer(f.first).U32(0).U32(0).End();
                f.file.Fixup(root.At(12), f.second);
                f.file.SetRoot(type, root);
            },
            "an object's numbers" },
        { "fix-up inside an array of numbers",
            [](TwoDataSections& f) {
                const Place type = f.file.Type(0, { { SinewReferenceToArrayMember, "a", f.int32Type } });
                f.file.SetRoot(type, f.file.Begin(0, assembler::Words).U32(4).Pointer(f.second).End());
                f.file.Fixup(f.second, f.first);
            },
            "an object or array without pointers" },
        { "fix-up inside a string",
            [](TwoDataSections& f) {
                const Place type = f.file.Type(0, { { SinewStringMember, "s", {} } });
                const Place text = f.file.Begin(1, assembler::Bytes).Text("a string of some length").End();
                f.file.SetRoot(type, f.file.Begin(0, assembler::Words).Pointer(text).End());
                f.file.Fixup(text.At(4), f.second);
            },
            "a string" },
    };
    for (const Case& c : cases) {
        Messages().clear();
        TwoDataSections built;
        c.build(built);
        EXPECT_FALSE(Accepted(built.file.Build())) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
    }
}

// Fields written by two fix-ups would hold parts of two addresses: neither
// is applied, and the field keeps what the file stored.
TEST_F(ModelFileLayout, FixUpsThatWriteOverOneAnotherAreBothSkipped)
{
    TwoDataSections built;
    const Place type = built.file.Type(0, { { SinewReferenceMember, "r", built.int32Type } });
    const Place root = built.file.Begin(0, assembler::Words).Pointer(built.first).U32(0).U32(0).End();
    built.file.Fixup(root.At(4), built.second);
    built.file.SetRoot(type, root);
    const std::vector<uint8_t> bytes = built.file.Build();
    EXPECT_TRUE(Accepted(bytes));
    EXPECT_TRUE(Logged("Skipped 2 pointer fix-ups of section 0 that write over one another"));
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    ASSERT_NE(file, nullptr);
    SinewDataTree tree;
    SinewGetDataTreeFromFile(file, &tree);
    const void* stored = nullptr;
    std::memcpy(&stored, tree.RootObject, sizeof stored);
    EXPECT_EQ(stored, nullptr);
    SinewFreeFile(file);
}
