/*
 * Loads small model files assembled in memory and checks what the reader restores, refuses and
 * logs. A hand-built file is turned into bytes, read in one call, and its root object is viewed as
 * a HandRoot. Damage is done by overwriting words of the finished bytes at offsets counted from
 * the header and the section table. Other tests go through a temporary file on disk, read section
 * by section with a reader of their own, or convert an older file-info layout.
 */
#include "tests/ModelFile/Support/HandFile.h"

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class ModelFileRead : public SinewLogCapture
{
protected:
    static SinewLoadedFile* Load(const std::vector<uint8_t>& bytes)
    {
        return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    }

    static const HandRoot* Root(SinewLoadedFile* file)
    {
        SinewDataTree tree;
        SinewGetDataTreeFromFile(file, &tree);
        return static_cast<const HandRoot*>(tree.RootObject);
    }

    static std::string WriteTemporary(const std::vector<uint8_t>& bytes)
    {
        // The path depends on the seed and the running test alone, so a second call in one test
        // overwrites the first file; use a path before asking for the next. The name of a
        // parameterized test holds a slash, which would be taken for a directory.
        const std::string path = (std::filesystem::temp_directory_path()
            / ("sinew-read-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sn2"))
                                     .string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    static void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
    {
        // Copies in the byte order of the host, which has to match that of the file being damaged.
        // The offset may be unaligned, and nothing checks that four bytes are left.
        std::memcpy(bytes.data() + offset, &value, 4);
    }
};

constexpr size_t kHeader = 32;
constexpr size_t kTable = 104;

// Offset of a word of a section entry in a built file.
size_t EntryWord(int section, int word)
{
    // Counts from the start of the file, with 44 bytes or eleven words to an entry: the alignment
    // word of section 1 is at 104 + 44 + 16 = 164.
    return kTable + 44 * size_t(section) + 4 * size_t(word);
}

class ModelFileReadByteOrder : public ModelFileRead, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(ModelFileReadByteOrder, HandAssembledFileLoadsWithEveryPointerRestored)
{
    const bool bigEndian = GetParam();
    SinewLoadedFile* file = Load(HandFile(bigEndian).file.Build());
    ASSERT_NE(file, nullptr);
    const HandRoot* root = Root(file);
    EXPECT_EQ(root->id, 42u);
    EXPECT_STREQ(root->name, "thing");
    ASSERT_EQ(root->shortCount, 3);
    EXPECT_EQ(root->shorts[0], 0x1234);
    EXPECT_EQ(root->shorts[1], 0xBEEF);
    ASSERT_EQ(root->mixedCount, 2);
    EXPECT_EQ(root->mixed[0].w, 0xA1B2C3D4u);
    EXPECT_EQ(root->mixed[0].h, 0x0102);
    EXPECT_EQ(root->mixed[0].b[1], 10);
    EXPECT_EQ(root->mixed[1].w, 5u);
    EXPECT_TRUE(root->missing == nullptr);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, root->shorts), 1);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, root), 0);
    // The address of a local variable lies in no section, which gives -1 instead of an index.
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, &file), -1);
    // The hand file fills sections 0 and 1 alone; the empty ones get no memory.
    for (int s = 2; s < 8; ++s)
        EXPECT_EQ(file->SectionMemory[s], nullptr);
    EXPECT_TRUE(file->SectionMarshallingDone[1]);
    EXPECT_EQ(file->ByteReversed, bigEndian);
    EXPECT_EQ(
        Logged("Endian mismatch between current platform and source.  File will be endian marshalled."), bigEndian);
    EXPECT_EQ(ErrorCount(), 0);
    SinewFreeFile(file);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ModelFileReadByteOrder, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BigEndian" : "LittleEndian"; });

TEST_F(ModelFileRead, OlderRevisionLoadsWithItsWarning)
{
    HandFile hand(false);
    hand.file.header.formatRevision = 6;
    SinewLoadedFile* file = Load(hand.file.Build());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(Logged("File is file format revision 6 (current version is 7)"));
    SinewFreeFile(file);
}

TEST_F(ModelFileRead, DamagedHeadersAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    // The stored CRC is not brought up to date after the damage, yet the messages name the
    // particular fault, so loading has to get as far as that check. Numbers in them come from the
    // damaged words: 1 << 20 in word 8 of entry 0 returns as 1048576 fix-ups.
    const std::vector<Case> cases = {
        { "shorter than the magic block", [](auto& b) { b.resize(20); }, "Unable to read magic value" },
        { "zero magic", [](auto& b) { std::fill(b.begin(), b.begin() + 16, 0); }, "File is not a Sinew file" },
        { "header format", [](auto& b) { PutWord(b, 20, 1); }, "File has an unrecognized header format (1)" },
        { "truncated header", [](auto& b) { b.resize(kHeader + (104 + 44 * 8) - 1); }, "Unable to read file header" },
        { "header size past the file", [](auto& b) { PutWord(b, 16, 0x7FFFFF00); }, "Unable to read file header" },
        { "header size too small", [](auto& b) { PutWord(b, 16, 40); }, "Unable to read file header" },
        { "section count past the table", [](auto& b) { PutWord(b, kHeader + 16, 1000); }, "does not fit" },
        { "table inside the header", [](auto& b) { PutWord(b, kHeader + 12, 8); }, "does not fit" },
        { "string database", [](auto& b) { PutWord(b, kHeader + 56, 0x1234); }, "string database 0x1234" },
        { "alignment 0", [](auto& b) { PutWord(b, EntryWord(0, 4), 0); }, "alignment 0" },
        { "alignment 1", [](auto& b) { PutWord(b, EntryWord(0, 4), 1); }, "alignment 1" },
        { "alignment 2", [](auto& b) { PutWord(b, EntryWord(1, 4), 2); }, "alignment 2" },
        { "alignment 12", [](auto& b) { PutWord(b, EntryWord(1, 4), 12); }, "alignment 12" },
        { "stop past the data", [](auto& b) { PutWord(b, EntryWord(0, 6), 1 << 20); }, "stops" },
        { "plain size mismatch", [](auto& b) { PutWord(b, EntryWord(0, 2), 8); }, "stored plainly" },
        { "data past the end", [](auto& b) { PutWord(b, EntryWord(1, 1), 1 << 24); }, "Unable to read section 1" },
        { "unknown compression", [](auto& b) { PutWord(b, EntryWord(1, 0), 9); }, "Unable to read section 1" },
        { "fix-ups past the end", [](auto& b) { PutWord(b, EntryWord(0, 8), 1 << 20); },
            "Unable to read 1048576 fix-ups" },
        { "huge section",
            [](auto& b) {
                PutWord(b, EntryWord(1, 3), 0x7FFFFFFF);
                // The stored size follows the expanded one, because a plain section whose two
                // sizes differ is the separate mismatch case above.
                PutWord(b, EntryWord(1, 2), 0x7FFFFFFF);
            },
            "more than the" },
        { "root outside", [](auto& b) { PutWord(b, kHeader + 28, 6); }, "File has no root object" },
    };
    const std::vector<uint8_t> good = HandFile(false).file.Build();
    for (const Case& c : cases) {
        Messages().clear();
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(Load(bytes), nullptr) << c.name;
        EXPECT_TRUE(Logged(c.message)) << c.name;
    }
}

TEST_F(ModelFileRead, LargerPowerOfTwoAlignmentIsHonoured)
{
    SinewLoadedFile* file = Load(HandFile(false, 16).file.Build());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(file->SectionMemory[1]) % 16, 0u);
    EXPECT_EQ(Root(file)->shorts[2], 7);
    SinewFreeFile(file);
}

TEST_F(ModelFileRead, CrcCoversEverythingFromTheSectionTableOn)
{
    const std::vector<uint8_t> good = HandFile(false).file.Build();
    std::vector<uint8_t> dataChanged = good;
    // Byte 461 is past the eight table entries, which end at 456, so this flips a bit of what
    // follows the table.
    dataChanged[kTable + 44 * 8 + 5] ^= 1;
    std::vector<uint8_t> tableChanged = good;
    tableChanged[kTable] ^= 1;
    std::vector<uint8_t> extraTagChanged = good;
    // Byte 84 lies in the header, ahead of the table at 104 and outside the checked range, so the
    // CRC must still hold.
    PutWord(extraTagChanged, kHeader + 40 + 4 * 3, 77);

    // The four files share one path, so each is checked before the next is written.
    EXPECT_TRUE(SinewFileCRCIsValid(WriteTemporary(good).c_str()));
    EXPECT_FALSE(SinewFileCRCIsValid(WriteTemporary(dataChanged).c_str()));
    EXPECT_FALSE(SinewFileCRCIsValid(WriteTemporary(tableChanged).c_str()));
    EXPECT_TRUE(SinewFileCRCIsValid(WriteTemporary(extraTagChanged).c_str()));
    EXPECT_FALSE(SinewFileCRCIsValid("/nonexistent/file.sn2"));
    EXPECT_TRUE(Logged("Unable to open /nonexistent/file.sn2 for reading"));
    EXPECT_FALSE(SinewFileCRCIsValid(nullptr));
    EXPECT_TRUE(Logged("FileName is not allowed to be 0"));
}

TEST_F(ModelFileRead, FilesOpenThroughTheInstalledOpenCallback)
{
    const std::string path = WriteTemporary(HandFile(false).file.Build());
    SinewLoadedFile* file = SinewReadEntireFile(path.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Root(file)->id, 42u);
    SinewFreeFile(file);

    // Static, because the callback is a plain function pointer and its lambda can capture nothing.
    // The assignment below resets it when the test is repeated in one process.
    static int opened;
    opened = 0;
    SinewSetDefaultFileReaderOpenCallback([](const char* sourceFile, int32_t sourceLine, const char* name) {
        ++opened;
        return SinewCreatePlatformFileReader(sourceFile, sourceLine, name);
    });
    file = SinewReadEntireFile(path.c_str());
    // Taken out before the expectations, so that later opens, here and in other tests, do not
    // reach the counter.
    SinewSetDefaultFileReaderOpenCallback(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(file, nullptr);
    SinewFreeFile(file);

    EXPECT_EQ(SinewReadEntireFile("/nonexistent/file.sn2"), nullptr);
    EXPECT_TRUE(Logged("Unable to open /nonexistent/file.sn2 for reading"));
    EXPECT_EQ(SinewReadEntireFile(nullptr), nullptr);
}

TEST_F(ModelFileRead, SectionsCanBeReadFixedUpAndFreedOneByOne)
{
    const std::vector<uint8_t> bytes = HandFile(false).file.Build();
    SinewFileReader* reader = SinewCreateMemoryFileReader(__FILE__, __LINE__, int32_t(bytes.size()), bytes.data());
    SinewLoadedFile* file = SinewReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->SectionCount, 8);
    EXPECT_EQ(file->SectionMemory[0], nullptr);
    ASSERT_TRUE(SinewReadFileSection(reader, file, 1));
    void* first = file->SectionMemory[1];
    // Asking again succeeds and keeps the first memory, so pointers already aimed into it stay
    // valid.
    EXPECT_TRUE(SinewReadFileSection(reader, file, 1));
    EXPECT_TRUE(Logged("Ignored request to read already populated file section 1"));
    EXPECT_EQ(file->SectionMemory[1], first);
    EXPECT_FALSE(SinewReadFileSection(reader, file, 8));
    EXPECT_TRUE(Logged("SectionIndex 8 is out of range [0, 8)"));

    // Rounds up to whole 8-byte words, which also aligns the block: 100 bytes would need 100 / 8 +
    // 1 = 13 words, or 104 bytes.
    std::vector<uint64_t> callerBlock(SinewGetSNWSectionArray(file->Header)[0].ExpandedSize / 8 + 1);
    ASSERT_TRUE(SinewReadFileSectionInPlace(reader, file, 0, callerBlock.data()));
    SinewPointerFixup* fixups = SinewLoadFixupArray(reader, &SinewGetSNWSectionArray(file->Header)[0], false);
    ASSERT_NE(fixups, nullptr);
    // Reading in place leaves the pointers unresolved, and this step aims them. Section 1 is
    // already in memory, so the pointers into it have an address to get. The fix-up array belongs
    // to the caller, who frees it once it is applied.
    SinewFixupFileSectionPhase1(file, 0, fixups);
    sinew::Free(fixups);
    EXPECT_EQ(Root(file)->shorts[0], 0x1234);
    EXPECT_TRUE(Root(file)->missing == nullptr);

    SinewFreeFileSection(file, 9);
    EXPECT_TRUE(Logged("SectionIndex 9 is out of range [0, 8)"));
    // From here on the root's pointers into section 1 dangle, so nothing follows them any more.
    SinewFreeFileSection(file, 1);
    EXPECT_EQ(file->SectionMemory[1], nullptr);
    SinewFreeFile(file); // leaves the caller's block alone
    sinew::CloseFileReader(reader);
}

TEST_F(ModelFileRead, FileInfoNeedsTheCurrentTagAndLayout)
{
    // The hand file's root carries the file-info tag but not its layout.
    HandFile hand(false);
    SinewLoadedFile* file = Load(hand.file.Build());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(SinewGetFileTypeTag(file), 0x80000024u);
    // A matching tag alone is not enough: read as a SinewFileInfo, the fields of the HandRoot
    // would be taken for other members.
    EXPECT_EQ(SinewGetFileInfo(file), nullptr);
    EXPECT_TRUE(Logged("File info is not stored in the layout its type tag promises"));
    SinewFreeFile(file);
}

TEST_F(ModelFileRead, OlderLayoutConvertsOnceWithSharedObjectsKeptShared)
{
    FileAssembler file(false, 2);
    const Place oldModel = file.Type(0, { { SinewStringMember, "Name", {} }, { SinewInt32Member, "Age", {} } });
    const Place oldInfo = file.Type(0, { { SinewArrayOfReferencesMember, "Models", oldModel } });
    // One model fills both slots, so the conversion must produce one new model and not two.
    const Place model = file.Begin(0, assembler::Words).Pointer(file.String(0, "horse")).U32(3).End();
    const Place slots = file.Begin(0, assembler::Bytes).Pointer(model).Pointer(model).End();
    file.SetRoot(oldInfo, file.Begin(0, assembler::Words).U32(2).Pointer(slots).End());
    file.header.typeTag = 0x80000010;
    SinewLoadedFile* loaded = Load(file.Build());
    ASSERT_NE(loaded, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(loaded);
    ASSERT_NE(info, nullptr);
    const std::string warning = "File has run-time type tag of 0x80000010, which doesn't match this version of "
                                "Sinew (0x80000024).  Automatic conversion will be attempted.";
    EXPECT_TRUE(Logged(warning));
    ASSERT_EQ(info->Models.Count, 2);
    EXPECT_EQ(info->Models.Items[0], info->Models.Items[1]);
    EXPECT_STREQ(info->Models.Items[0]->Name, "horse");
    // The old type stores no InitialPlacement, so this 1 is a default filled in by the conversion;
    // a zeroed orientation would not be a unit rotation.
    EXPECT_EQ(info->Models.Items[0]->InitialPlacement.Orientation[3], 1.0f);
    EXPECT_EQ(info->Textures.Count, 0);
    Messages().clear();
    // The converted info is kept with the file, so the same pointer comes back without a second
    // warning. Messages were cleared because the first warning would still be found.
    EXPECT_EQ(SinewGetFileInfo(loaded), info);
    EXPECT_FALSE(Logged(warning));
    SinewFreeFile(loaded);
}
