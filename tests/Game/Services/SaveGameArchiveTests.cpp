/*
 * Writes save files into memory, reads them back and changes single bytes to pin down the format.
 * The same Serialize calls save or load, depending on whether BeginSave or BeginLoad came first,
 * and they name no value, so both sides must make them in the same order. Errors gather in a flag
 * that is read after the work. The helpers build one sample file and load it again, so a test can
 * damage the bytes in between.
 */
#include "Game/Services/SaveGameArchive.h"
#include "Support/ConsoleCapture.h"

#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int FileBytes = 5088;

// Reads four bytes, lowest first: 58 02 00 00 gives 0x258, or 600. Each byte is widened to
// unsigned before its shift, because it would otherwise become a signed int and a high byte of
// 0x80 or more would reach the sign bit.
uint32_t WordAt(const std::vector<uint8_t>& bytes, int at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
        | uint32_t(bytes[at + 3]) << 24;
}

std::vector<uint8_t> Deciphered(std::vector<uint8_t> bytes)
{
    SaveCipher(SaveGameArchive::DefaultKey, bytes.data(), int(bytes.size()));
    return bytes;
}

// A file with a chunk "Horse" of an int, a float, a bool and a name, then an
// int outside any chunk.
std::vector<uint8_t> SavedFile()
{
    std::vector<uint8_t> file(FileBytes);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), FileBytes);
    int age = 600;
    float speed = 2.5f;
    bool shod = true;
    String name = "Blaze";
    int loose = -7;
    archive.BeginChunk("Horse");
    archive.SerializeInt(age);
    archive.SerializeFloat(speed);
    archive.SerializeBool(shod);
    archive.SerializeString(name);
    archive.EndChunk();
    archive.SerializeInt(loose);
    archive.EndSave();
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_FALSE(archive.HasError());
    return file;
}

struct Loaded
{
    int age = 0;
    float speed = 0.0f;
    bool shod = false;
    String name;
    int loose = 0;
    bool error = true;
};

// The file comes by value, so the caller's bytes stay as they were. The error flag is read last
// and so covers the checks at the chunk's end and in EndLoad.
Loaded Load(std::vector<uint8_t> file, const char* chunk = "Horse")
{
    Loaded values;
    SaveGameArchive archive;
    archive.BeginLoad(file.data(), int(file.size()));
    archive.BeginChunk(chunk);
    archive.SerializeInt(values.age);
    archive.SerializeFloat(values.speed);
    archive.SerializeBool(values.shod);
    archive.SerializeString(values.name);
    archive.EndChunk();
    archive.SerializeInt(values.loose);
    archive.EndLoad();
    values.error = archive.HasError();
    return values;
}

} // namespace

TEST(SaveGameArchive, ChunkTagsAndChecksumsOfTheFormat)
{
    EXPECT_EQ(SaveChunkTag("Game"), 0x042A);
    EXPECT_EQ(SaveChunkTag("Volumes"), 0x7F24);
    EXPECT_EQ(SaveChunkTag("Graphics"), 0x182D);
    EXPECT_EQ(uint16_t(~SaveChunkTag("Volumes")), 0x80DB);
    const uint8_t abc[] = { 'a', 'b', 'c' };
    // The low half is the start value plus the bytes, 1 + 97 + 98 + 99 = 295 or 0x127; the high
    // half is 0x126, the 294 without the start value.
    EXPECT_EQ(SaveChecksumUpdate(abc, 3, 1), 0x01260127u);
    const uint8_t six[] = { 0x58, 0x02, 0x00, 0x00 };
    EXPECT_EQ(SaveChecksumUpdate(six, 4, 1), 0x005A005Bu);
}

TEST(SaveGameArchive, AnEmptyFileIsHeaderEndMarkerAndFill)
{
    // Filled with 0xFF so that a byte EndSave leaves unwritten shows up in the loop below.
    std::vector<uint8_t> file(FileBytes, 0xFF);
    SaveGameArchive archive;
    ConsoleCapture console;
    archive.BeginSave(file.data(), FileBytes);
    // The 8 bytes are the header alone; the end marker stands behind it at byte 8 and the fill
    // begins at 12.
    EXPECT_EQ(archive.EndSave(), 8);
    EXPECT_TRUE(console.Contains("game saved, 8 bytes written\n"));
    const std::vector<uint8_t> plain = Deciphered(file);
    EXPECT_EQ(WordAt(plain, 0), SaveGameArchive::Magic);
    EXPECT_EQ(WordAt(plain, 4), 1u);
    EXPECT_EQ(WordAt(plain, 8), SaveGameArchive::EndMarker);
    for (int i = 12; i < FileBytes; ++i)
        ASSERT_NE(plain[i], 0xFF) << i;

    SaveGameArchive reader;
    reader.BeginLoad(file.data(), FileBytes);
    reader.EndLoad();
    EXPECT_FALSE(reader.HasError());
}

TEST(SaveGameArchive, ValuesComeBackAsTheyWentIn)
{
    const Loaded values = Load(SavedFile());
    EXPECT_FALSE(values.error);
    EXPECT_EQ(values.age, 600);
    EXPECT_FLOAT_EQ(values.speed, 2.5f);
    EXPECT_TRUE(values.shod);
    EXPECT_STREQ(values.name.CStr(), "Blaze");
    EXPECT_EQ(values.loose, -7);
}

TEST(SaveGameArchive, AnEmptyChunkHasChecksumOne)
{
    std::vector<uint8_t> file(FileBytes);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), FileBytes);
    archive.BeginChunk("Empty");
    archive.EndChunk();
    archive.EndSave();
    const std::vector<uint8_t> plain = Deciphered(file);
    EXPECT_EQ(plain[8] | plain[9] << 8, SaveGameArchive::ChunkMarker);
    EXPECT_EQ(WordAt(plain, 12), 1u);
}

TEST(SaveGameArchive, DamageIsFoundWhereItIs)
{
    // Another chunk name fails at its end, not at its start.
    EXPECT_TRUE(Load(SavedFile(), "Horses").error);

    // A fill byte may hold anything; a value byte may not.
    std::vector<uint8_t> fill = SavedFile();
    fill[FileBytes - 1] ^= 0x55;
    EXPECT_FALSE(Load(fill).error);
    std::vector<uint8_t> value = SavedFile();
    // The header takes bytes 0 to 7 and the chunk's head 8 to 15, so byte 17 belongs to the age.
    value[17] ^= 0x01;
    EXPECT_TRUE(Load(value).error);

    // The two bytes after a chunk end are never looked at.
    std::vector<uint8_t> gap = SavedFile();
    // Header, chunk head, int, float, bool, the name with its length byte, and two bytes of the
    // chunk's end: 33.
    const int afterEnd = 8 + 8 + 4 + 4 + 1 + 6 + 2;
    gap[afterEnd] ^= 0xAA;
    gap[afterEnd + 1] ^= 0x55;
    EXPECT_FALSE(Load(gap).error);

    // Cut short: the values after the cut keep what they held.
    std::vector<uint8_t> shortFile = SavedFile();
    shortFile.resize(20);
    const Loaded cut = Load(shortFile);
    EXPECT_TRUE(cut.error);
    EXPECT_STREQ(cut.name.CStr(), "");
}

TEST(SaveGameArchive, TextsUpTo255BytesFitTheirLengthByte)
{
    std::vector<uint8_t> file(FileBytes);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), FileBytes);
    String longest;
    longest.Resize(255, 'x');
    archive.SerializeString(longest);
    EXPECT_FALSE(archive.HasError());
    // The header, then one length byte and 255 characters.
    EXPECT_EQ(archive.GetUsed(), 8 + 256);
    String tooLong;
    tooLong.Resize(256, 'y');
    archive.SerializeString(tooLong);
    EXPECT_TRUE(archive.HasError());
}

TEST(SaveGameArchive, TooSmallABufferIsAnError)
{
    uint8_t tiny[6] = {};
    SaveGameArchive archive;
    // The header alone needs 8 bytes.
    archive.BeginSave(tiny, 6);
    EXPECT_TRUE(archive.HasError());
    archive.Reset(tiny, 6);
    EXPECT_FALSE(archive.HasError());
    EXPECT_TRUE(archive.CanRead(6));
    archive.Skip(7);
    EXPECT_TRUE(archive.HasError());
}
