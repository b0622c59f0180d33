/*
 * Lists files by wildcard in temporary folders and tests the matcher on its own. List returns
 * whether it found a file and replaces the earlier result, which GetCount, GetDirectory and
 * GetPath then read.
 */
#include "Library/Core/Files/DirectoryListing.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

TEST(DirectoryListing, ListsMatchingFilesButNoFolders)
{
    TempFolder folder;
    folder.Write("data/a.txt", "a");
    folder.Write("data/B.TXT", "b");
    folder.Write("data/c.bmp", "c");
    std::filesystem::create_directories(folder / "data/d.txt");
    // The patterns are relative, so the working folder has to be the temporary one.
    WorkingFolder here(folder.Path());

    DirectoryListing listing;
    ASSERT_TRUE(listing.List("data\\*.txt"));
    ASSERT_EQ(listing.GetCount(), 2);
    EXPECT_EQ(listing.GetDirectory(), "data\\");
    // Compared as a set, so the order in which the files are listed does not matter.
    const std::set<std::string> paths = { listing.GetPath(0).CStr(), listing.GetPath(1).CStr() };
    EXPECT_EQ(paths, (std::set<std::string> { "data\\a.txt", "data\\B.TXT" }));

    // A search without a match drops the two earlier paths but still sets the directory.
    EXPECT_FALSE(listing.List("data\\*.wav"));
    EXPECT_EQ(listing.GetCount(), 0);
    EXPECT_EQ(listing.GetDirectory(), "data\\");
    EXPECT_FALSE(listing.List("missing\\*.txt"));
}

TEST(DirectoryListing, TheFolderIsFoundWhateverItsLetterCase)
{
    TempFolder folder;
    folder.Write("Data/Icons/Horse.bmp", "h");
    WorkingFolder here(folder.Path());
    DirectoryListing listing;
    ASSERT_TRUE(listing.List("data\\icons\\*.BMP"));
    ASSERT_EQ(listing.GetCount(), 1);
    // The path keeps the spelling asked for; the file system finds it again.
    EXPECT_EQ(listing.GetPath(0), "data\\icons\\Horse.bmp");
}

TEST(DirectoryListing, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // In aXbYbZc the last star has to run past the second b to reach c. In aXbYcZ the Z is left
    // over after c, and a pattern must cover the whole name.
    const Case cases[] = {
        { "*.bmp", "Icon.BMP", true },
        { "*.bmp", "icon.bmpx", false },
        { "*", "", true },
        { "icon?.bmp", "icon1.bmp", true },
        { "icon?.bmp", "icon.bmp", false },
        { "a*b*c", "aXbYbZc", true },
        { "a*b*c", "aXbYcZ", false },
        { "**x", "x", true },
        { "", "a", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryListing::Matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}
