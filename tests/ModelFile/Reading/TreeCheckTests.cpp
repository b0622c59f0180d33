/*
 * Feeds the loader files whose contents would lead a later user outside the file or into endless
 * work, and checks that they are refused with a logged reason. FileAssembler or OneObjectFile lays
 * out types and a root object, often with one deliberate flaw, and the load result is compared
 * with null. Bad pointer fix-ups are skipped with a message, while bad marshalling fix-ups fail
 * the read. Sound inputs stand beside the flawed ones: a long ring of nodes, aligned arrays and an
 * undamaged animation have to load.
 */
#include "tests/ModelFile/Support/HandFile.h"

#include "ModelFile/Format/MemberIterator.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/SampleAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ModelFileTreeCheck : public SinewLogCapture
{
protected:
    static SinewLoadedFile* Load(const FileAssembler& file)
    {
        const std::vector<uint8_t> bytes = file.Build();
        return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    }
};

// A file whose root type has the given members and whose root object is
// written by the given function.
struct OneObjectFile
{
    FileAssembler file;

    // writeRoot runs while the root's chunk in section 0 is still open; the callbacks below put
    // their target data in section 1.
    OneObjectFile(bool bigEndian, const std::vector<Record>& members,
        const std::function<void(FileAssembler&, assembler::Chunk&)>& writeRoot)
        : file(bigEndian, 2)
    {
        const Place type = file.Type(0, members);
        assembler::Chunk root = file.Begin(0, assembler::Words);
        writeRoot(file, root);
        file.SetRoot(type, root.End());
    }
};

} // namespace

TEST_F(ModelFileTreeCheck, TreesThatReachOutsideTheSectionsAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<Record> members;
        std::function<void(FileAssembler&, assembler::Chunk&)> writeRoot;
        const char* message;
    };
    // A fix-up is what turns a stored pointer into a real address, so a nonzero value without one
    // would stay in memory as a wild pointer.
    const std::vector<Case> cases = {
        { "pointer stored without a fix-up", { { SinewReferenceMember, "p", {} } },
            [](FileAssembler&, assembler::Chunk& root) { root.RawPointer(0x12345678); },
            "a pointer without its fix-up" },
        { "string stored without a fix-up", { { SinewStringMember, "s", {} } },
            [](FileAssembler&, assembler::Chunk& root) { root.RawPointer(0x1000); }, "a pointer without its fix-up" },
        { "string without its zero", { { SinewStringMember, "s", {} } },
            [](FileAssembler& file, assembler::Chunk& root) {
                root.Pointer(file.Begin(1, assembler::Bytes).U8('a').U8('b').U8('c').U8('d').End());
            },
            "terminating zero" },
        { "negative count", { { SinewReferenceToArrayMember, "a", {} } },
            [](FileAssembler& file, assembler::Chunk& root) {
                // Stored as 0xFFFFFFFE with a sound array behind it, so the sign of the count is
                // what gets refused.
                root.U32(uint32_t(-2)).Pointer(file.Begin(1, assembler::Words).U32(1).End());
            },
            "a negative count" },
        { "count without elements", { { SinewArrayOfReferencesMember, "a", {} } },
            [](FileAssembler&, assembler::Chunk& root) { root.U32(3).Pointer(Place {}); }, "a count but no elements" },
        { "pointer array beyond the section", { { SinewArrayOfReferencesMember, "a", {} } },
            [](FileAssembler& file, assembler::Chunk& root) {
                // Fifty 8-byte pointers need 400 bytes and the chunk has 8.
                root.U32(50).Pointer(file.Begin(1, assembler::Words).U32(0).U32(0).End());
            },
            "an array of pointers" },
        { "member of unknown kind", { { 99, "x", {} } }, [](FileAssembler&, assembler::Chunk& root) { root.U32(0); },
            "a member of unknown kind" },
        { "variant type without a fix-up", { { SinewVariantReferenceMember, "v", {} } },
            [](FileAssembler& file, assembler::Chunk& root) {
                root.RawPointer(0x4000).Pointer(file.Begin(1, assembler::Words).U32(1).End());
            },
            "a pointer without its fix-up" },
    };
    for (const Case& c : cases) {
        Messages().clear();
        OneObjectFile built(false, c.members, c.writeRoot);
        EXPECT_EQ(Load(built.file), nullptr) << c.name;
        EXPECT_TRUE(Logged(c.message)) << c.name;
        EXPECT_TRUE(Logged("File refused; nothing of it is kept")) << c.name;
    }
}

TEST_F(ModelFileTreeCheck, ArrayLongerThanItsSectionIsRefused)
{
    FileAssembler file(false, 2);
    const Place int32Type = file.Type(0, { { SinewInt32Member, "i", {} } });
    const Place type = file.Type(0, { { SinewReferenceToArrayMember, "a", int32Type } });
    const Place values = file.Begin(1, assembler::Words).U32(1).U32(2).End();
    // Three 4-byte elements need 12 bytes of a section that holds 8, one element too many.
    const Place root = file.Begin(0, assembler::Words).U32(3).Pointer(values).End();
    file.SetRoot(type, root);
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_TRUE(Logged("an object or array"));
}

TEST_F(ModelFileTreeCheck, ArraysAimedOffTheAlignmentOfTheirNumbersAreRefused)
{
    struct Case
    {
        uint32_t kind;
        uint32_t skipped; // bytes between the aligned start and the target
        bool refused;
    };
    const Case cases[] = {
        { SinewUInt16Member, 1, true },
        { SinewUInt16Member, 2, false },
        { SinewReal32Member, 2, true },
        { SinewReal32Member, 4, false },
        { SinewUInt8Member, 1, false },
        // Pointers are read without assuming more than four bytes.
        { SinewStringMember, 4, false },
    };
    for (const Case& c : cases) {
        Messages().clear();
        FileAssembler file(false, 2);
        const Place elementType = file.Type(0, { { c.kind, "n", {} } });
        const Place type = file.Type(0, { { SinewReferenceToArrayMember, "a", elementType } });
        // Sixteen bytes leave room for one element at the largest skip, 4 + 8 = 12 for a string,
        // so the refusals stem from alignment and not from the bounds. The zeros read as a null
        // string.
        const Place values = file.Begin(1, assembler::Words).U32(0).U32(0).U32(0).U32(0).End();
        file.SetRoot(type, file.Begin(0, assembler::Words).U32(1).Pointer(values.At(c.skipped)).End());
        SinewLoadedFile* loaded = Load(file);
        EXPECT_EQ(loaded == nullptr, c.refused) << c.kind << " at +" << c.skipped;
        EXPECT_EQ(Logged("off the alignment of its type"), c.refused) << c.kind << " at +" << c.skipped;
        SinewFreeFile(loaded);
    }
}

TEST_F(ModelFileTreeCheck, SelfEmbeddingTypeIsRefusedNotRecursedForEver)
{
    FileAssembler file(false, 1);
    // The member's type is the definition itself, one record back.
    const Place self = Place { 0, assembler::Words, 0 };
    // Sizing this type means sizing its inline member, which is the same type again, without end.
    const Place type = file.Type(0, { { SinewInlineMember, "again", self } });
    // self was made up before the definition existed, on the assumption that the first thing
    // written to section 0 lands at offset 0. Otherwise the member would name some other place.
    ASSERT_EQ(type.offset, 0u);
    file.SetRoot(type, file.Begin(0, assembler::Words).U32(0).End());
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_TRUE(Logged("embeds itself"));
}

TEST_F(ModelFileTreeCheck, FixUpsOutsideTheFileAreSkippedNotApplied)
{
    HandFile hand(false);
    hand.file.RawFixup(0, 1u << 20, 0, 0); // from far past section 0
    hand.file.RawFixup(1, 0, 99, 0); // to a section that does not exist
    const std::vector<uint8_t> bytes = hand.file.Build();
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    ASSERT_NE(file, nullptr);
    // Unlike a bad marshalling fix-up, this one costs just itself: the rest of the file loads, and
    // the message counts what was left out.
    EXPECT_TRUE(Logged("Skipped 1 pointer fix-ups of section 0"));
    EXPECT_TRUE(Logged("Skipped 1 pointer fix-ups of section 1"));
    SinewFreeFile(file);
}

TEST_F(ModelFileTreeCheck, MarshallingFixUpOutsideItsSectionFailsTheRead)
{
    // Big-endian, so that the sections have to be reversed on load and their marshalling fix-ups
    // come into use.
    HandFile hand(true);
    FileAssembler& file = hand.file;
    const Place wordType = file.Type(0, { { SinewUInt32Member, "w", {} }, { SinewUInt8Member, "b", {}, 4 } });
    // An object of wordType takes 4 + 4 = 8 bytes, so 1000 of them claim 8000 bytes from the start
    // of section 1, far beyond its few small arrays.
    file.Marshal(Place { 1, assembler::Bytes, 0 }, 1000, wordType);
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_TRUE(Logged("Section 1 has a marshalling fix-up that does not fit the file"));
}

TEST_F(ModelFileTreeCheck, MarshallingOverItsOwnTypeDefinitionFailsTheRead)
{
    // Reversing these objects would rewrite the definition that sizes them.
    FileAssembler file(true, 1);
    const Place type = file.Type(0, { { SinewUInt32Member, "w", {}, 10 } });
    ASSERT_EQ(type.offset, 0u);
    // Target and type are the same place: one object of ten words, 40 bytes, beginning on the
    // definition that describes it.
    file.Marshal(type, 1, type);
    file.SetRoot(type, type);
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_TRUE(Logged("Section 0 has a marshalling fix-up that does not fit the file"));
}

TEST_F(ModelFileTreeCheck, LongChainsAndCyclesLoadWithoutDeepRecursion)
{
    constexpr uint32_t kNodes = 200000;
    FileAssembler file(false, 2);
    // A reference to its own type is sound, unlike an inline member, since a pointer has a fixed
    // size whatever it points at.
    const Place nodeType = file.Type(0, { { SinewReferenceMember, "Next", Place { 0, assembler::Words, 0 } } });
    ASSERT_EQ(nodeType.offset, 0u);
    // Node i points at node i + 1; the last points back at the first.
    std::vector<Place> nodes(kNodes);
    assembler::Chunk chain = file.Begin(1, assembler::Words);
    for (uint32_t i = 0; i < kNodes; ++i) {
        nodes[i] = chain.Start().At(8 * i);
        // Targets are computed from the offset because later nodes are not written yet. At i =
        // 199999 the remainder is 0, which closes the ring.
        chain.Pointer(Place { 1, assembler::Words, chain.Start().offset + 8 * ((i + 1) % kNodes) });
    }
    chain.End();
    file.SetRoot(nodeType, nodes[0]);
    // A check that recursed on each pointer would go 200000 levels deep, and one without a record
    // of visited objects would go round for ever.
    SinewLoadedFile* loaded = Load(file);
    ASSERT_NE(loaded, nullptr);
    SinewDataTree tree;
    SinewGetDataTreeFromFile(loaded, &tree);
    const uint8_t* node = static_cast<const uint8_t*>(tree.RootObject);
    // Next is the first field, so the pointer is read at the node's own address; after kNodes
    // steps the walk must be back at the root.
    for (uint32_t i = 0; i < kNodes; ++i)
        node = static_cast<const uint8_t*>(sinew::ReadPointer(node));
    EXPECT_EQ(node, tree.RootObject);
    SinewFreeFile(loaded);
}

// The samplers trust every curve they are given, so a written animation whose
// curve could not be sampled is refused at load; the sound one loads.
TEST_F(ModelFileTreeCheck, AnimationWithADamagedCurveIsRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(sample::Animation&)> damage;
    };
    // The flaws are set in the animation before it is written, so they reach the loader as curve
    // or track values inside an otherwise normally written file. The first case is a control that
    // has to load.
    const std::vector<Case> cases = {
        { "sound", [](sample::Animation&) {} },
        { "unknown format",
            [](sample::Animation& a) { static_cast<SinewCurveDataHeader*>(a.rootSlide->CurveData)->Format = 19; } },
        { "degree above 3",
            [](sample::Animation& a) { static_cast<SinewCurveDataHeader*>(a.spineTurn->CurveData)->Degree = 4; } },
        { "position curve as orientation",
            [](sample::Animation& a) { a.dogTracks[2].OrientationCurve = *a.headLine; } },
        { "vector track of another dimension", [](sample::Animation& a) { a.tail.Dimension = 2; } },
        { "controls that do not fill the knots",
            [](sample::Animation& a) { SinewCurveGetContentsOfDaK32fC32f(a.rootSlide.get())->Controls.Count = 11; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().clear();
        sample::Animation animation;
        c.damage(animation);
        const std::vector<uint8_t> bytes = animation.Write();
        ASSERT_FALSE(bytes.empty());
        SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
        // The expected outcome hangs on the case name, so renaming the control would turn its
        // expectations round. The std::string makes this a comparison of text and not of pointers.
        const bool sound = std::string(c.name) == "sound";
        EXPECT_EQ(file != nullptr, sound);
        EXPECT_EQ(Logged("has a curve that cannot be sampled"), !sound);
        SinewFreeFile(file);
    }
}
