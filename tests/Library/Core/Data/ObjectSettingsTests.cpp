/*
 * Saves, loads and copies a horse through the settings functions, using real files in a test
 * folder that the paths reach as "<PP>". A save goes through a temporary file with ".tmp" added to
 * the name, and a load must leave the object unchanged when the file is damaged. ExpectSameHorse
 * compares the result field by field. Messages are checked through ConsoleCapture, because the
 * functions themselves answer only true or false.
 */
#include "Library/Core/Data/ObjectSettings.h"
#include "Library/Core/Files/FileSystem.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"
#include "Support/SettingsTestObjects.h"

#include <gtest/gtest.h>

#include <string>

using namespace SettingsTestObjects;

namespace {

using ObjectSettings = FileSystemFixture;

// Compares floats exactly, although they pass through text with six decimals. Test values must
// therefore survive that rounding, as 13.5 does. A field added to the horse has to be added here
// too, or its loss goes unnoticed.
void ExpectSameHorse(const Horse& a, const Horse& b)
{
    EXPECT_EQ(a.transform, b.transform);
    EXPECT_EQ(a.basis, b.basis);
    EXPECT_EQ(a.turn, b.turn);
    EXPECT_EQ(a.coat.r, b.coat.r);
    EXPECT_EQ(a.coat.g, b.coat.g);
    EXPECT_EQ(a.coat.b, b.coat.b);
    EXPECT_EQ(a.coat.a, b.coat.a);
    EXPECT_EQ(a.mapPosition, b.mapPosition);
    EXPECT_EQ(a.position, b.position);
    EXPECT_STREQ(a.name.CStr(), b.name.CStr());
    EXPECT_EQ(a.saddle.height, b.saddle.height);
    EXPECT_STREQ(a.saddle.maker.CStr(), b.saddle.maker.CStr());
    EXPECT_EQ(a.shod, b.shod);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.age, b.age);
}

} // namespace

TEST_F(ObjectSettings, WhatIsSavedLoadsBackWhateverTheObjectName)
{
    Horse horse;
    // Sixteen different numbers, so swapped or shifted elements cannot go unnoticed.
    horse.transform = Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13.5f, -14, 15, 16);
    horse.saddle.maker = "Crane & Sons";
    std::filesystem::create_directory(folder / "settings");
    ASSERT_TRUE(SaveObjectSettings("<PP>/settings/star.txt", horse, "Star"));
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // that the file starts with this text.
    EXPECT_EQ(folder.Read("settings/star.txt").rfind("class type: \"class Horse\"\n[Horse] \"Star\"\n{\n", 0), 0u);
    Horse loaded = BlankHorse();
    // The path differs from the saved one in letter case and the object name is not passed, so
    // neither may matter.
    ASSERT_TRUE(LoadObjectSettings("<PP>/Settings/STAR.txt", loaded));
    ExpectSameHorse(loaded, horse);
}

TEST_F(ObjectSettings, SavingReplacesTheFileWholeOrLeavesTheOldOne)
{
    Horse horse;
    folder.Write("star.txt", "the last good settings");
    // A folder in the way of the temporary file makes the write fail.
    std::filesystem::create_directory(folder / "star.txt.tmp");
    ConsoleCapture console;
    EXPECT_FALSE(SaveObjectSettings("<PP>/star.txt", horse, "Star"));
    EXPECT_TRUE(console.Contains("SaveObjectSettings: <PP>/star.txt cannot be written"));
    // The old text must still be whole, which holds only if the target is not touched before the
    // temporary file has been written.
    EXPECT_EQ(folder.Read("star.txt"), "the last good settings");

    std::filesystem::remove(folder / "star.txt.tmp");
    ASSERT_TRUE(SaveObjectSettings("<PP>/star.txt", horse, "Star"));
    EXPECT_EQ(folder.Read("star.txt").rfind("class type: \"class Horse\"\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "star.txt.tmp"));
}

TEST_F(ObjectSettings, AFileAboveTheBufferLimitIsStillReadWhole)
{
    // Lines the reader ignores push the group past the limit for whole files.
    std::string text;
    // Stops only once the text is longer than the limit, so the group added next lies completely
    // beyond it.
    while (text.size() <= static_cast<size_t>(FileSystem::WholeFileLimit))
        text += "an ignored line of commentary about horses\n";
    text += "[Horse] \"big\"\n{\n\"Age\" 12\n}\n";
    folder.Write("big.txt", text);
    Horse horse = BlankHorse();
    ASSERT_TRUE(LoadObjectSettings("<PP>/big.txt", horse));
    EXPECT_EQ(horse.age, 12);
}

TEST_F(ObjectSettings, ADamagedFileIsRefusedAndLeavesTheObjectAlone)
{
    // The closing brace is left out. Both values can be read as they stand, so age staying 0 shows
    // that damage is ruled out before the object is changed.
    folder.Write("cut.txt", "[Horse] \"cut\"\n{\n\"Age\" 12\n\"Shod\" 1\n");
    Horse horse = BlankHorse();
    ConsoleCapture console;
    EXPECT_FALSE(LoadObjectSettings("<PP>/cut.txt", horse));
    EXPECT_TRUE(console.Contains("<PP>/cut.txt is damaged"));
    EXPECT_EQ(horse.age, 0);
    EXPECT_FALSE(LoadObjectSettings("<PP>/absent.txt", horse));
    EXPECT_TRUE(console.Contains("<PP>/absent.txt cannot be read"));
}

TEST_F(ObjectSettings, CopyingGoesThroughMemoryNotTheWorkingFolder)
{
    // Makes the empty test folder the working folder, so a file left behind under a relative path
    // would fail the last check.
    WorkingFolder here(folder.Path());
    Horse source;
    source.SetName("Star");
    source.age = 11;
    source.saddle.maker = "Crane";
    Horse copy = BlankHorse();
    CopyObjectSettings(source, copy);
    ExpectSameHorse(copy, source);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
