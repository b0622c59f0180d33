/*
 * Feeds short settings texts to the reader and checks the fields it fills, then compares the
 * writer's output character by character. Read wraps a text in a memory file, lets the object ask
 * for its fields by name and tells whether the text was damaged. Lookups go by name, so the order
 * of the lines does not matter and a field without a line keeps the value it had. For that reason
 * the starting values matter: tests begin with BlankHorse or preset a field to see what the reader
 * changed or left alone.
 */
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/NamedMatrix4.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Support/ConsoleCapture.h"
#include "Support/SettingsTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace SettingsTestObjects;

namespace {

// Reads text into the object as a settings file would; answers whether the
// reader found the text damaged.
bool Read(const std::string& text, Object& object)
{
    MemFile view;
    // The cast only drops const to suit setBuffer; the text is read here and not written. The size
    // is passed along, so the end of the text does not depend on a terminating zero.
    view.setBuffer(const_cast<char*>(text.data()), static_cast<int>(text.size()), nullptr);
    // The clone is a separate object that the caller must delete, hence the unique_ptr. It is
    // declared before the reader, so it is destroyed after it.
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "test.txt");
    // Lets the group match whatever name the text gives it, such as "Blaze", "a" or "x" in the
    // tests below.
    reader.SerializeObject(AsciiSerializer::AnyObjectName, object);
    // Asked only after the object has been read, because some damage, such as an unquoted text
    // value, shows up when a field is fetched.
    return reader.IsDamaged();
}

// One field asked for in the horse's group.
class HeightProbe : public Object
{
public:
    // No text below holds -1, so this value would show that the field was not found.
    float height = -1.0f;
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Horse", name);
        serializer.SerializeFloat("Height", height);
        serializer.EndGroup();
    }
};

} // namespace

TEST(AsciiSerializer, FindsFieldsInAnyOrderAndKeepsMissingOnes)
{
    Horse horse = BlankHorse();
    // The text has no "Age" line, so this 3 must survive the reading.
    horse.age = 3;
    EXPECT_FALSE(Read("class type: \"class Horse\"\n"
                      "[Horse] \"Blaze\"\n"
                      "{\n"
                      "    \"Shod\" 1\n"
                      "    [Saddle] \"Saddle\"\n"
                      "    {\n"
                      "        \"Maker\" \"Crane\"\n"
                      "        \"Height\" 2.5\n"
                      "    }\n"
                      "    \"Position\" 7 8 9\n"
                      "    \"Perfect Moving Speed\" 4.75\n"
                      "    \"Name\" \"Blaze\"\n"
                      "}\n",
        horse));
    EXPECT_TRUE(horse.shod);
    EXPECT_EQ(horse.position, Vector3(7, 8, 9));
    EXPECT_FLOAT_EQ(horse.speed, 4.75f);
    EXPECT_STREQ(horse.name.CStr(), "Blaze");
    EXPECT_FLOAT_EQ(horse.saddle.height, 2.5f);
    EXPECT_STREQ(horse.saddle.maker.CStr(), "Crane");
    EXPECT_EQ(horse.age, 3);
    EXPECT_EQ(horse.mapPosition, Vector2());
}

TEST(AsciiSerializer, AValueOfANestedGroupIsFoundFromTheEnclosingGroup)
{
    HeightProbe probe;
    // "Height" stands only in the Saddle group, while the probe asks for it in the Horse group.
    // The search therefore goes down into nested groups.
    Read("[Horse] \"x\"\n{\n\"Age\" 1\n[Saddle] \"s\"\n{\n\"Height\" 0.75\n}\n}\n", probe);
    EXPECT_FLOAT_EQ(probe.height, 0.75f);
}

TEST(AsciiSerializer, OneReaderSeesOnlyTheFirstTopLevelGroup)
{
    Horse horse = BlankHorse();
    Read("[Horse] \"a\"\n{\n\"Age\" 1\n}\n\n[Horse] \"b\"\n{\n\"Age\" 2\n\"Shod\" 1\n}\n", horse);
    EXPECT_EQ(horse.age, 1);
    // Only the second group has a "Shod" line, so a reader that went on past the first group would
    // set this to true.
    EXPECT_FALSE(horse.shod);
}

TEST(AsciiSerializer, ValuesAreReadAsTheFormatSays)
{
    Horse horse = BlankHorse();
    // Presets all three parts because the text supplies only two; the third must stay 0.3.
    horse.coat.Set(0.1f, 0.2f, 0.3f);
    Read("[Horse] \"a\"\n{\n"
         "\"Name\" \"Star \"the\" Bright\" trailing\n"
         "\"Age\" 4 5\n"
         "\"Shod\" no number\n"
         "\"Coat\" 0.5 2\n"
         "\"Turn\" 1 2 3 4 5 6\n"
         "\"Perfect Moving Speed\" -1,5e1\n"
         "}\n",
        horse);
    EXPECT_STREQ(horse.name.CStr(), "Star \"the\" Bright"); // up to the last quote
    // The first number counts and the rest of the line is ignored. In the same way "Turn" takes
    // four of its six numbers.
    EXPECT_EQ(horse.age, 4);
    EXPECT_FALSE(horse.shod);
    EXPECT_FLOAT_EQ(horse.coat.r, 0.5f);
    EXPECT_FLOAT_EQ(horse.coat.g, 1.0f); // clamped
    EXPECT_FLOAT_EQ(horse.coat.b, 0.3f); // not supplied
    EXPECT_TRUE(horse.coat.HasAlpha());
    EXPECT_EQ(horse.turn, Quaternion(1, 2, 3, 4));
    // A comma is accepted as the decimal point and the exponent is applied: -1,5e1 is -1.5 times
    // 10.
    EXPECT_FLOAT_EQ(horse.speed, -15.0f);
}

TEST(AsciiSerializer, AMissingGroupKeepsItsFieldsAndTheRestAreStillRead)
{
    Horse horse = BlankHorse();
    ConsoleCapture console;
    Read("[Horse] \"a\"\n{\n\"Name\" \"Star\"\n\"Shod\" 1\n\"Age\" 9\n}\n", horse);
    // Leaving out the Saddle group gives a message but does not stop the reading. "Shod" and "Age"
    // come after the saddle in the order the writer uses, so they show that the fields behind it
    // are still reached.
    EXPECT_TRUE(console.Contains("AsciiSerializer::FindEntry: section not valid"));
    EXPECT_STREQ(horse.saddle.maker.CStr(), "");
    EXPECT_TRUE(horse.shod);
    EXPECT_EQ(horse.age, 9);
}

TEST(AsciiSerializer, DamagedTextIsReportedAndNeverReadPastTheTable)
{
    const struct
    {
        const char* text;
        // A part of the expected message. An empty one means that the text must count as
        // undamaged, as with the stray closing braces and the empty text.
        const char* line;
    } cases[] = {
        { "[Horse] \"a\"\n{\n\"Age\" 1\n", "test.txt ends inside a group" },
        { "[Horse] \"a\"\n{\n\"Age\" 1\n[Saddle] \"s\"\n{\n\"Height\" 3\n", "ends inside a group" },
        { "[Horse \"a\"\n{\n\"Age\" 1\n}\n", "test.txt: line 1 is malformed" },
        { "[Horse] a\n{\n}\n", "line 1 is malformed" },
        { "[Horse] \"a\"\n{\n\"Age 1\n}\n", "line 3 is malformed" },
        { "[Horse] \"a\"\n{\n\"Name\" Star\n}\n", "the value of \"Name\" is not a quoted text" },
        { "}\n}\n\"Age\" 1\n", "" },
        { "[Horse] \"a\"", "ends inside a group" },
        { "", "" },
    };
    for (const auto& c : cases) {
        // A new horse and a new capture for each case, so that no value or message of an earlier
        // case can satisfy a later one.
        Horse horse = BlankHorse();
        ConsoleCapture console;
        const bool damaged = Read(c.text, horse);
        EXPECT_EQ(damaged, c.line[0] != '\0') << c.text;
        EXPECT_TRUE(console.Contains(c.line)) << console.Text();
    }
}

TEST(AsciiSerializer, WritesTheExactText)
{
    Horse horse;
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("Star", horse);
    // Pins the layout: four spaces for each level, six decimals, a class line before each object,
    // and a blank line after each closing brace. A nested object is written by the same rules one
    // level deeper.
    EXPECT_EQ(text.Text(),
        "class type: \"class Horse\"\n"
        "[Horse] \"Star\"\n"
        "{\n"
        "    \"Transform\" 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 "
        "0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000\n"
        "    \"Basis\" 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000\n"
        "    \"Turn\" 0.000000 0.000000 0.000000 1.000000\n"
        "    \"Coat\" 0.500000 0.250000 1.000000 1.000000\n"
        "    \"Map Position\" 1.000000 2.000000\n"
        "    \"Position\" 3.000000 4.000000 5.000000\n"
        "    \"Name\" \"Star\"\n"
        "    class type: \"class Saddle\"\n"
        "    [Saddle] \"Saddle\"\n"
        "    {\n"
        "        \"Height\" 1.250000\n"
        "        \"Maker\" \"Hobbs\"\n"
        "    }\n"
        "\n"
        "    \"Shod\" 1\n"
        "    \"Perfect Moving Speed\" 2.500000\n"
        "    \"Age\" 7\n"
        "}\n"
        "\n");
}

TEST(AsciiSerializer, NamedMatricesCarryTheirNameInsideTheGroup)
{
    Matrix4 gate = Matrix4::Identity;
    // The translation lands in the last row, so 1, 2 and 3 are numbers 13 to 15 of the sixteen
    // written below.
    gate.Translate(Vector3(1, 2, 3));
    NamedMatrix4 written(gate);
    written.SetName("Gate");
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("Gate", written);
    EXPECT_EQ(text.Text(),
        "class type: \"class Matrix4\"\n"
        "[Matrix4] \"Gate\"\n"
        "{\n"
        "    \"Name\" \"Gate\"\n"
        "    \"Matrix\" 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 "
        "0.000000 1.000000 0.000000 1.000000 2.000000 3.000000 1.000000\n"
        "}\n"
        "\n");

    Matrix4 read;
    // The wrapper works on the matrix it is given and keeps no separate result: after reading, the
    // translation is found in the plain matrix itself.
    NamedMatrix4 reader(read);
    EXPECT_FALSE(Read(text.Text(), reader));
    EXPECT_STREQ(reader.GetName(), "Gate");
    EXPECT_EQ(read.GetTranslation(), Vector3(1, 2, 3));
}
