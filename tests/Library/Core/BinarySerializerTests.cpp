/*
 * Checks that an object written in the binary format reads back equal, that the bytes in between
 * are the expected ones, and that bad input or a full buffer is flagged. Horse and Saddle list
 * their fields once in Serialize, and the same calls serve for writing and for reading. The stream
 * holds no field names, so both passes must ask for the same fields in the same order. A writer is
 * flushed before its bytes are looked at or handed to a reader.
 */
#include "Library/Core/BinarySerializer.h"
#include "Library/Core/MemFile.h"
#include "Library/Core/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Sits inside Horse and opens a group of its own, so the round trip also covers a group within a
// group.
class Saddle : public Object
{
public:
    const char* GetClassName() const override { return "Saddle"; }
    void Serialize(Serializer& s, const char* name) override
    {
        s.BeginGroup("Saddle", name);
        s.SerializeFloat("Weight", weight);
        s.EndGroup();
    }
    float weight = 0.0f;
};

// Every kind of field, and an object inside.
class Horse : public Object
{
public:
    const char* GetClassName() const override { return "Horse"; }
    void Serialize(Serializer& s, const char* name) override
    {
        // Must stay paired with EndGroup, which puts two marker bytes into the stream that a
        // reader has to step over at the same place.
        s.BeginGroup("Horse", name);
        s.SetOptions("combobox [Low][High]", nullptr);
        s.SerializeInt("Age", age);
        s.SerializeFloat("Speed", speed);
        s.SerializeBool("Saddled", saddled);
        s.SerializeString("Breed", breed);
        s.SerializeString("Nickname", nickname);
        s.SerializeVector2("Gait", gait);
        s.SerializeVector3("Position", position);
        s.SerializeQuaternion("Heading", heading);
        s.SerializeColor("Coat", coat);
        s.SerializeMatrix3("Pose", pose);
        s.SerializeMatrix4("Transform", transform);
        s.SerializeObject("Saddle", saddle);
        s.EndGroup();
    }

    int age = 0;
    float speed = 0.0f;
    bool saddled = false;
    String breed;
    String nickname;
    Vector2 gait;
    Vector3 position;
    Quaternion heading;
    Color coat;
    Matrix3 pose;
    Matrix4 transform;
    Saddle saddle;
};

Horse FilledHorse()
{
    // Numbers such as 3.25 and 0.125 have exact binary forms, so the tests can compare them with
    // plain equality. The nickname stays empty, which sends an empty string through the round trip
    // too.
    Horse horse;
    horse.age = -7;
    horse.speed = 3.25f;
    horse.saddled = true;
    horse.breed = "Hannoverian";
    horse.gait = Vector2(1.0f, 2.0f);
    horse.position = Vector3(3.0f, 4.0f, 5.0f);
    horse.heading = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    horse.coat = Color(0.25f, 0.5f, 0.75f, 0.125f);
    horse.pose = Matrix3::Scaling(2.0f, 3.0f, 4.0f);
    horse.transform = Matrix4::Translation(6.0f, 7.0f, 8.0f);
    horse.saddle.weight = 12.5f;
    return horse;
}

// A memory file over bytes that a writer fills and a reader then reads.
class Bytes
{
public:
    // The parentheses give the vector its size in zero bytes. The file works on that storage
    // directly, so the vector must not be resized while the file is in use.
    explicit Bytes(int size)
        : data(size)
    {
        file.setBuffer(data.data(), size, nullptr);
    }
    MemFile& File() { return file; }
    // The file position marks the end of what was written, so this gives the right bytes only
    // after Flush and before anything else moves the position.
    std::vector<uint8_t> Written() { return { data.begin(), data.begin() + file.tell() }; }

private:
    std::vector<uint8_t> data;
    MemFile file;
};

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
std::vector<uint8_t> Write(void (*fill)(Serializer&))
{
    Bytes bytes(BinarySerializer::BufferBytes);
    BinarySerializer writer(bytes.File(), true);
    fill(writer);
    // EXPECT and not ASSERT, because the ASSERT macros of gtest return without a value and do not
    // compile in a function that has a result.
    EXPECT_TRUE(writer.Flush());
    return bytes.Written();
}

} // namespace

TEST(BinarySerializer, TagsXorTheTextAsLittleEndianWords)
{
    // The word "ab" is 0x6261 and the odd "c" is padded with a zero to 0x0063; their XOR is
    // 0x6202.
    EXPECT_EQ(BinarySerializer::Tag("abc"), 0x6202);
    EXPECT_EQ(BinarySerializer::Tag("ab"), 0x6261);
    EXPECT_EQ(BinarySerializer::Tag(""), 0);
    // Two equal words cancel out, so a tag does not identify a text uniquely.
    EXPECT_EQ(BinarySerializer::Tag("abab"), 0);
}

TEST(BinarySerializer, AnObjectReadsBackEveryField)
{
    Horse written = FilledHorse();
    Bytes bytes(BinarySerializer::BufferBytes);
    BinarySerializer writer(bytes.File(), true);
    writer.SerializeObject("Star", written);
    ASSERT_TRUE(writer.Flush());

    Horse read;
    // A new Horse already has an empty nickname; only a filled one can show that reading an empty
    // string overwrites the old value.
    read.nickname = "not kept";
    // Nothing seeks back between writing and reading, so this passes only if the reader starts at
    // the first byte by itself.
    BinarySerializer reader(bytes.File(), false);
    reader.SerializeObject("Star", read);
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(read.age, -7);
    EXPECT_EQ(read.speed, 3.25f);
    EXPECT_TRUE(read.saddled);
    EXPECT_EQ(read.breed, "Hannoverian");
    EXPECT_EQ(read.nickname, "");
    EXPECT_EQ(read.gait, written.gait);
    EXPECT_EQ(read.position, written.position);
    EXPECT_EQ(read.heading, written.heading);
    EXPECT_EQ(read.coat.b, 0.75f);
    EXPECT_EQ(read.coat.a, 0.125f);
    EXPECT_TRUE(read.coat.HasAlpha());
    EXPECT_EQ(read.pose, written.pose);
    EXPECT_EQ(read.transform, written.transform);
    EXPECT_EQ(read.saddle.weight, 12.5f);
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
    // The tag 0x6202 with its low byte first, a four-byte length of 0, one byte for the bool, then
    // the end marker. The words "Horse", "Name" and "Saddled" leave no trace.
    EXPECT_EQ(group, (std::vector<uint8_t> { 0x02, 0x62, 0, 0, 0, 0, 1, 0xED, 0xFE }));

    const std::vector<uint8_t> object = Write([](Serializer& s) {
        Saddle saddle;
        s.SerializeObject("Saddle", saddle);
    });
    ASSERT_GE(object.size(), 2u);
    const uint16_t tag = BinarySerializer::Tag("class Saddle");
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
    // Copies each input, because the list is const and the file is given a writable pointer.
    for (std::vector<uint8_t> input : inputs) {
        MemFile file;
        file.setBuffer(input.data(), static_cast<int>(input.size()), nullptr);
        BinarySerializer reader(file, false);
        String name = "kept?";
        int number = 5;
        reader.BeginGroup("Horse", "abc");
        reader.SerializeString("Name", name);
        // Asked for after the string has already failed, to show that later fields are set to zero
        // too and do not keep the 5.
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
    // The text alone fills the whole buffer, so together with its length it cannot fit. The error
    // is flagged, yet the Flush below still succeeds.
    String text(std::string(BinarySerializer::BufferBytes, 'x').c_str());
    writer.SerializeString("Long", text);
    EXPECT_TRUE(writer.HasError());
    EXPECT_TRUE(writer.Flush());
}
