/*
 * Sends files through recompression, conversion to other platforms and conversion to a raw image,
 * then checks that the objects come out equal to those that went in. Most cases write the sample
 * model, run one library call on the bytes and walk the result against the model still in memory.
 * The failure cases check that an existing destination keeps its contents and that no stray file
 * appears. Files live in a folder made for each test, and the log capture underneath lets a test
 * look for the library's messages.
 */
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Base/Memory.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/SampleModel.h"
#include "tests/ModelFile/Support/TreeCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, on top of the log capture. The base is set up first and torn
// down last, so messages are captured while the folder is made and removed.
class ModelFileRewriting : public SinewLogCapture
{
protected:
    void SetUp() override
    {
        SinewLogCapture::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. The tests that count files depend on starting with an empty one.
        folder = fs::temp_directory_path()
            / ("sinew-rewrite-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        SinewLogCapture::TearDown();
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // next library call finds the complete file.
    static void Save(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A file that can't be opened gives an empty vector, the same as an empty file.
    static std::vector<uint8_t> Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // The file's objects equal the sample model's.
    static void ExpectModel(SinewLoadedFile* file, const sample::Model& model)
    {
        // A failed ASSERT leaves this helper, not the calling test, so callers go on and must
        // still cope with a null file.
        ASSERT_NE(file, nullptr);
        const SinewFileInfo* info = SinewGetFileInfo(file);
        ASSERT_NE(info, nullptr);
        std::string where;
        EXPECT_TRUE(treecompare::ObjectsEqual(SinewFileInfoType, &model.info, info, where)) << "differs at " << where;
    }

    fs::path folder;
};

} // namespace

// Goes from plain to packed and back to plain, each time through files on disk, and checks the CRC
// and the objects after both steps.
TEST_F(ModelFileRewriting, RecompressingToSquash1AndBackKeepsTheObjectsAndAValidCrc)
{
    const sample::Model model;
    Save(Path("plain.sn2"), model.Write());
    // Three entries are passed along with the count 3, although the model is written with eight
    // sections.
    const SinewCompression toSquash1[] = { SinewSquash1Compression, SinewSquash1Compression, SinewSquash1Compression };
    ASSERT_TRUE(SinewRecompressFile(Path("plain.sn2").c_str(), Path("packed.sn2").c_str(), 3, toSquash1));
    EXPECT_TRUE(SinewFileCRCIsValid(Path("packed.sn2").c_str()));
    SinewLoadedFile* packed = SinewReadEntireFile(Path("packed.sn2").c_str());
    ExpectModel(packed, model);
    bool anyCompressed = false;
    // The test on packed guards the loop, because ExpectModel doesn't stop this test on a null
    // file. One compressed section is enough for the check.
    for (int32_t s = 0; packed && s < packed->SectionCount; ++s)
        anyCompressed |= SinewGetSNWSectionArray(packed->Header)[s].Compression == SinewSquash1Compression;
    EXPECT_TRUE(anyCompressed);
    SinewFreeFile(packed);

    const SinewCompression toPlain[] = { SinewNoCompression, SinewNoCompression, SinewNoCompression };
    ASSERT_TRUE(SinewRecompressFile(Path("packed.sn2").c_str(), Path("again.sn2").c_str(), 3, toPlain));
    EXPECT_TRUE(SinewFileCRCIsValid(Path("again.sn2").c_str()));
    SinewLoadedFile* again = SinewReadEntireFile(Path("again.sn2").c_str());
    ExpectModel(again, model);
    SinewFreeFile(again);
    // Nothing but the three files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

// Tries a source that is no valid file and then one that doesn't exist, both aimed at the same
// existing destination.
TEST_F(ModelFileRewriting, AFailedRecompressionLeavesTheDestinationAsItWas)
{
    // 64 bytes are fewer than the 104 that come before the section entries in a written file.
    Save(Path("damaged.sn2"), std::vector<uint8_t>(64, 0));
    Save(Path("kept.sn2"), { 1, 2, 3 });
    const SinewCompression toSquash1[] = { SinewSquash1Compression };
    EXPECT_FALSE(SinewRecompressFile(Path("damaged.sn2").c_str(), Path("kept.sn2").c_str(), 1, toSquash1));
    EXPECT_EQ(Contents(Path("kept.sn2")), (std::vector<uint8_t> { 1, 2, 3 }));
    EXPECT_FALSE(SinewRecompressFile(Path("missing.sn2").c_str(), Path("kept.sn2").c_str(), 1, toSquash1));
    // The two saved files are all there is: neither failure leaves a partial output behind, and
    // the missing source wasn't created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// Converts to the three other mixes of pointer size and byte order, checks the mark each file
// carries, then loads it back on this machine.
TEST_F(ModelFileRewriting, FilesWrittenForOtherPlatformsReadBackEqual)
{
    const sample::Model model;
    const std::vector<uint8_t> native = model.Write();
    for (const SinewMagicBlock* magic :
        { &SinewSNWFileMV_32Bit_BigEndian, &SinewSNWFileMV_32Bit_LittleEndian, &SinewSNWFileMV_64Bit_BigEndian }) {
        Messages().clear();
        SinewFileReader* reader
            = SinewCreateMemoryFileReader(__FILE__, __LINE__, int32_t(native.size()), native.data());
        sinew::MemoryWriter converted;
        ASSERT_TRUE(SinewPlatformConvertReaderToWriter(reader, converted.Writer(), magic, 0));
        // The converted bytes are held by the memory writer, so the reader can be closed before
        // they are used.
        reader->CloseFileReader(__FILE__, __LINE__, reader);
        const std::vector<uint8_t> bytes(converted.Bytes(), converted.Bytes() + converted.Size());
        SinewMagicBlock stored;
        // Copied out because the byte vector promises no alignment for the structure.
        std::memcpy(&stored, bytes.data(), sizeof stored);
        int32_t pointerSize = 0;
        bool littleEndian = false, wantedLittleEndian = false;
        int32_t wantedPointerSize = 0;
        ASSERT_TRUE(SinewGetMagicValueProperties(stored.MagicValue, &pointerSize, &littleEndian));
        SinewGetMagicValueProperties(magic->MagicValue, &wantedPointerSize, &wantedLittleEndian);
        // Shows that a conversion took place. Equal objects alone would also result if the native
        // bytes had been passed through unchanged.
        EXPECT_EQ(pointerSize, wantedPointerSize);
        EXPECT_EQ(littleEndian, wantedLittleEndian);
        Save(Path("other.sn2"), bytes);
        EXPECT_TRUE(SinewFileCRCIsValid(Path("other.sn2").c_str()));
        SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
        ExpectModel(file, model);
        SinewFreeFile(file);
    }
}

// Turns the file into a raw image, moves it into memory and makes its pointers usable without the
// file loader.
TEST_F(ModelFileRewriting, RawImagesRebaseIntoTheFileInfoTree)
{
    const sample::Model model;
    Save(Path("model.sn2"), model.Write());
    ASSERT_TRUE(SinewConvertFileToRaw(Path("model.sn2").c_str(), Path("model.raw").c_str()));
    std::vector<uint8_t> image = Contents(Path("model.raw"));
    ASSERT_FALSE(image.empty());
    // The image's root sits at its start; its pointers are offsets from there.
    void* block = sinew::AllocateAligned(8, image.size());
    std::memcpy(block, image.data(), image.size());
    // The block's address is the base for the offsets: a stored 16 becomes the address 16 bytes
    // into the block. The comparison below follows real pointers and needs this done first.
    ASSERT_TRUE(SinewRebasePointers(SinewFileInfoType, block, reinterpret_cast<intptr_t>(block), true));
    std::string where;
    EXPECT_TRUE(treecompare::ObjectsEqual(SinewFileInfoType, &model.info, block, where)) << "differs at " << where;
    // A missing source and a null file info are both refused; the first also names the file in the
    // log.
    EXPECT_FALSE(SinewConvertFileToRaw(Path("missing.sn2").c_str(), Path("none.raw").c_str()));
    EXPECT_TRUE(Logged("Unable to read " + Path("missing.sn2") + " for raw conversion."));
    EXPECT_FALSE(SinewConvertFileInfoToRaw(nullptr, Path("none.raw").c_str()));
    sinew::Free(block);
}
