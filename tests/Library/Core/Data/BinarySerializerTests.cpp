/*
 * Tests the binary format with the horse and saddle that the settings tests share. To compare two
 * horses, SettingsText writes each one as settings text and the two texts are compared, so a
 * mismatch shows the differing field by name. Bytes lends one block of memory to a writer and then
 * to a reader, and Write returns the flushed bytes for tests that look at single values. The
 * remaining tests cover tags, damaged input and a text too long for the buffer.
 */
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/BinarySerializer.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Support/SettingsTestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace SettingsTestObjects;

namespace {

// A memory file over bytes that a writer fills and a reader then reads.
class Bytes
{
public:
    // The file keeps pointing into the vector, which therefore has its full size from the start
    // and is not resized later.
    explicit Bytes(int size)
        : data(size)
    {
        file.setBuffer(data.data(), size, nullptr);
    }
    MemFile& File() { return file; }
    // Ends at the file position, so it must be called after Flush and before a reader uses the
    // file.
    std::vector<uint8_t> Written() { return { data.begin(), data.begin() + file.tell() }; }

private:
    std::vector<uint8_t> data;
    MemFile file;
};

// Every field of the horse, as the settings text shows it.
std::string SettingsText(Horse horse)
{
    // The horse comes in by value: the serializer needs an object it may change, and a temporary
    // such as BlankHorse() can then be passed as well.
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("Star", horse);
    return text.Text();
}

std::vector<uint8_t> Write(void (*fill)(Serializer&))
{
    Bytes bytes(BinarySerializer::BufferBytes);
    BinarySerializer writer(bytes.File(), true);
    fill(writer);
    EXPECT_TRUE(writer.Flush());
    return bytes.Written();
}

} // namespace

TEST(BinarySerializer, TagsXorTheTextAsLittleEndianWords)
{
    // The third letter forms a word of its own with a zero high byte: 0x6261 XOR 0x0063 is 0x6202.
    EXPECT_EQ(BinarySerializer::Tag("abc"), 0x6202);
    EXPECT_EQ(BinarySerializer::Tag("ab"), 0x6261);
    EXPECT_EQ(BinarySerializer::Tag(""), 0);
    EXPECT_EQ(BinarySerializer::Tag("abab"), 0);
}

TEST(BinarySerializer, AnObjectReadsBackEveryField)
{
    Horse written;
    Bytes bytes(BinarySerializer::BufferBytes);
    BinarySerializer writer(bytes.File(), true);
    writer.SerializeObject("Star", written);
    ASSERT_TRUE(writer.Flush());

    // Starts from other values than the written horse has, so a field that the reader skipped
    // would stand out.
    Horse read = BlankHorse();
    BinarySerializer reader(bytes.File(), false);
    reader.SerializeObject("Star", read);
    EXPECT_FALSE(reader.HasError());
    // Guards the next check: if the blank and the written horse gave the same text, equal texts
    // would prove nothing. Differences beyond the six decimals of the text are not seen.
    EXPECT_NE(SettingsText(BlankHorse()), SettingsText(written));
    EXPECT_EQ(SettingsText(read), SettingsText(written));
    EXPECT_TRUE(read.coat.HasAlpha());
}

TEST(BinarySerializer, TheBytesOfTagsMarkersAndStrings)
{
    const std::vector<uint8_t> group = Write([](Serializer& s) {
        s.BeginGroup("Horse", "abc");
        String empty;
        s.SerializeString("Name", empty);
        bool yes = true;
        s.SerializeBool("Saddled", yes);
        s.EndGroup();
    });
    // The empty string takes only its four length bytes and the bool takes one. The last two are
    // the end marker, 0xFEED with the low byte first.
    EXPECT_EQ(group, (std::vector<uint8_t> { 0x02, 0x62, 0, 0, 0, 0, 1, 0xED, 0xFE }));

    const std::vector<uint8_t> object = Write([](Serializer& s) {
        Saddle saddle;
        s.SerializeObject("Saddle", saddle);
    });
    ASSERT_GE(object.size(), 2u);
    const uint16_t tag = BinarySerializer::Tag("class Saddle");
    // The shift binds tighter than the OR, so this puts the second byte above the first and
    // rebuilds the 16-bit tag.
    EXPECT_EQ(object[0] | object[1] << 8, tag);
    // The object's own group carries the name given to SerializeObject.
    EXPECT_EQ(object[2] | object[3] << 8, BinarySerializer::Tag("Saddle"));
}

TEST(BinarySerializer, ShortOrDamagedInputReadsAsZeroAndIsFlagged)
{
    const std::vector<std::vector<uint8_t>> inputs = {
        {}, { 0x02, 0x62, 0xFF, 0xFF, 0xFF, 0x7F, 'a' }, // a string longer than the file
        { 0x02, 0x62, 0xFF, 0xFF, 0xFF, 0xFF }, // a negative length
    };
    for (std::vector<uint8_t> input : inputs) {
        MemFile file;
        file.setBuffer(input.data(), static_cast<int>(input.size()), nullptr);
        BinarySerializer reader(file, false);
        String name = "kept?";
        int number = 5;
        reader.BeginGroup("Horse", "abc");
        reader.SerializeString("Name", name);
        // By now the string has failed in one input after the other; the number must come out as 0
        // even where a byte is left over.
        reader.SerializeInt("Age", number);
        EXPECT_TRUE(reader.HasError());
        EXPECT_EQ(name, "");
        EXPECT_EQ(number, 0);
    }
}

TEST(BinarySerializer, AWriterNeverGoesPastItsBuffer)
{
    Bytes bytes(BinarySerializer::BufferBytes);
    BinarySerializer writer(bytes.File(), true);
    // As long as the whole buffer, so there is no room left for its length as well.
    String text(std::string(BinarySerializer::BufferBytes, 'x').c_str());
    writer.SerializeString("Long", text);
    EXPECT_TRUE(writer.HasError());
    EXPECT_TRUE(writer.Flush());
}
