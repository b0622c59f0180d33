/*
 * Checks the file-level pieces a loader needs before it can use an object: recognising the magic
 * block, reversing section bytes, turning section references into pointers and computing the
 * checksum. Foreign files are imitated by swapping the words of known magic blocks. The expected
 * platform values hold only on a 64-bit little-endian host.
 */
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Format/FileLayout.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ModelFileLayout : public SinewLogCapture
{
};

SinewMagicBlock WordReversed(const SinewMagicBlock& magic)
{
    // Swaps the magic words only. HeaderSize stays as it was, so a caller that needs a fully
    // foreign block must swap it too.
    SinewMagicBlock reversed = magic;
    for (uint32_t& word : reversed.MagicValue)
        word = __builtin_bswap32(word);
    return reversed;
}

} // namespace

TEST_F(ModelFileLayout, MagicValuesClassifyAsStoredAndWordReversed)
{
    struct Row
    {
        const SinewMagicBlock* magic;
        bool reversed;
        int32_t pointerSize;
        bool littleEndian;
    };
    // The Old value reveals byte order by how it arrives: as stored it means little-endian,
    // reversed it means big-endian. The 32-bit big-endian value names its order itself and gives
    // the same answer both ways.
    const Row rows[] = {
        { &SinewSNWFileMV_Old, false, 32, true },
        { &SinewSNWFileMV_Old, true, 32, false },
        { &SinewSNWFileMV_32Bit_BigEndian, false, 32, false },
        { &SinewSNWFileMV_32Bit_BigEndian, true, 32, false },
        { &SinewSNWFileMV_64Bit_LittleEndian, false, 64, true },
        { &SinewSNWFileMV_64Bit_BigEndian, true, 64, false },
    };
    for (const Row& row : rows) {
        const SinewMagicBlock magic = row.reversed ? WordReversed(*row.magic) : *row.magic;
        int32_t pointerSize = 0;
        // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails.
        bool littleEndian = !row.littleEndian;
        ASSERT_TRUE(SinewGetMagicValueProperties(magic.MagicValue, &pointerSize, &littleEndian));
        EXPECT_EQ(pointerSize, row.pointerSize);
        EXPECT_EQ(littleEndian, row.littleEndian);
    }
    const uint8_t bytesOnDisk[4] = { 0xe5, 0x9b, 0x49, 0x5e };
    // Compared as bytes in memory, which pins the order in which they reach a file; comparing
    // words would not.
    EXPECT_EQ(std::memcmp(&SinewSNWFileMV_ThisPlatform, bytesOnDisk, 4), 0);

    const uint32_t zeros[4] = {};
    EXPECT_FALSE(SinewGetMagicValueProperties(zeros, nullptr, nullptr));
    EXPECT_TRUE(Logged("Magic value (0x0, 0x0, 0x0, 0x0) doesn't match any known file format"));
}

TEST_F(ModelFileLayout, SinewFileReportsByteOrderPointerSizeAndHeaderSize)
{
    SinewMagicBlock native = SinewSNWFileMV_ThisPlatform;
    native.HeaderSize = 456;
    uint32_t headerSize = 1;
    bool reversed = true, sizeDiffers = true;
    ASSERT_TRUE(SinewIsSinewFile(&native, &headerSize, &reversed, &sizeDiffers));
    EXPECT_EQ(headerSize, 456u);
    EXPECT_FALSE(reversed);
    EXPECT_FALSE(sizeDiffers);

    SinewMagicBlock big32 = WordReversed(SinewSNWFileMV_32Bit_BigEndian);
    // The header size is stored in the file's byte order and must come back in the host's, as 456
    // again.
    big32.HeaderSize = __builtin_bswap32(456u);
    ASSERT_TRUE(SinewIsSinewFile(&big32, &headerSize, &reversed, &sizeDiffers));
    EXPECT_EQ(headerSize, 456u);
    EXPECT_TRUE(reversed);
    EXPECT_TRUE(sizeDiffers);

    SinewMagicBlock block;
    ASSERT_TRUE(SinewGetMagicValueForPlatform(64, false, &block));
    EXPECT_EQ(std::memcmp(&block, &SinewSNWFileMV_64Bit_BigEndian, sizeof block), 0);
    EXPECT_FALSE(SinewGetMagicValueForPlatform(16, true, &block));
    int32_t pointerSize = 0;
    bool littleEndian = false;
    SinewGetThisPlatformProperties(&pointerSize, &littleEndian);
    EXPECT_EQ(pointerSize, 64);
    EXPECT_TRUE(littleEndian);
}

TEST_F(ModelFileLayout, StandardSectionNamesAndOutOfRangeIndexes)
{
    EXPECT_STREQ(SinewGetStandardSectionName(7), "7 - StandardUnloadedSection");
    EXPECT_STREQ(SinewGetStandardSectionName(8), "(non-standard section)");
    EXPECT_STREQ(SinewGetStandardSectionName(-1), "(non-standard section)");
    EXPECT_TRUE(Logged("SectionIndex -1 is out of range [0, 8)"));
    // Indexes 8 and -1 each log an error; the valid 7 logs none.
    EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(ModelFileLayout, FixUpsPointIntoSectionsOrAtNull)
{
    uint8_t owner[24] = {};
    uint8_t other[16] = {};
    void* bases[3] = { owner, other, nullptr };
    // The first entry writes the address of section 1 plus 8 at offset 4 of the owner. The second
    // refers to section 2, whose base is null, and must write null over the 0xFF bytes set
    // beforehand.
    const SinewPointerFixup fixups[] = { { 4, { 1, 8 } }, { 12, { 2, 0 } } };
    std::memset(owner + 12, 0xFF, 8);
    SinewSNWFixUp(2, fixups, bases, owner);
    void* first;
    void* second;
    // The slots lie at offsets 4 and 12, which need not be aligned for a pointer, so they are
    // copied out.
    std::memcpy(&first, owner + 4, 8);
    std::memcpy(&second, owner + 12, 8);
    EXPECT_EQ(first, other + 8);
    EXPECT_EQ(second, nullptr);
    // A null base gives null whatever the offset, not the address 4.
    EXPECT_EQ(SinewDecodeSNWReference(bases, SinewSNWReference { 2, 4 }), nullptr);
}

TEST_F(ModelFileLayout, SectionReversalTreatsWordsHalfWordsAndBytes)
{
    uint8_t data[14] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };
    // Words end at 6, half-words at 11, and bytes run on to 14. Leftovers too short for a swap
    // stay as they are: bytes 4 and 5 after the one full word, and byte 10 after the half-words at
    // 6 and 8.
    SinewReverseSection(6, 11, 14, data);
    const uint8_t expected[14] = { 4, 3, 2, 1, 5, 6, 8, 7, 10, 9, 11, 12, 13, 14 };
    EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0);
}

TEST_F(ModelFileLayout, Crc32IsTheZlibCrcInPieces)
{
    const char text[] = "123456789";
    EXPECT_EQ(SinewComputeCRC32(text, 9), 0xCBF43926u);
    // The running value is only a checksum after EndCRC32, so the pieces must be chained before
    // that call.
    uint32_t running = sinew::AddToCRC32(sinew::BeginCRC32, text, 4);
    running = sinew::AddToCRC32(running, text + 4, 5);
    EXPECT_EQ(sinew::EndCRC32(running), 0xCBF43926u);
}
