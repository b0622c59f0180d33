/*
 * Tests how engine paths, with backslashes and any mix of case, become paths as they are spelled
 * on disk, and separately which names read from data are accepted as staying below the content
 * roots. The first part needs real files in a temporary folder, because the answer depends on what
 * exists; the second looks at the name alone.
 */
#include "Library/Platform/System/DiskPathResolver.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(DiskPathResolver, MatchesEachMissingComponentWithoutRegardToCase)
{
    TempFolder folder;
    folder.Write("Data/Common/Config.XML", "x");
    const std::string root = folder.Path().string();
    const struct
    {
        std::string enginePath;
        std::string systemPath;
    } cases[] = {
        { root + "\\data\\common\\config.xml", root + "/Data/Common/Config.XML" },
        { root + "/DATA\\Common/CONFIG.xml", root + "/Data/Common/Config.XML" },
        // What does not exist keeps the spelling asked for, below what does.
        { root + "\\data\\NEW\\file.txt", root + "/Data/NEW/file.txt" },
        { root + "\\data\\common\\New.txt", root + "/Data/Common/New.txt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskPathResolver::ToSystemPath(c.enginePath.c_str()), c.systemPath) << c.enginePath;
}

TEST(DiskPathResolver, RelativePathsStartAtTheWorkingFolder)
{
    TempFolder folder;
    folder.Write("Levels/Forest.txt", "x");
    WorkingFolder here(folder.Path());
    // The answer stays relative and does not gain the folder's own path.
    EXPECT_EQ(DiskPathResolver::ToSystemPath("levels\\forest.TXT"), "Levels/Forest.txt");
}

TEST(DiskPathResolver, NamesFromDataMustStayInsideTheContentRoots)
{
    // Two dots count only as a whole path component, so "a..b" passes and "a/../../b" does not. A
    // leading slash or backslash fails, and so does a drive letter, even after an alias.
    const struct
    {
        const char* name;
        bool inside;
    } cases[] = {
        { "<CP>\\settings\\cow.txt", true },
        { "textures/..hidden..tga", true },
        { "a..b\\c", true },
        { "", true },
        { "..", false },
        { "<CP>\\..\\secret", false },
        { "a/../../b", false },
        { "/etc/passwd", false },
        { "\\windows", false },
        { "C:\\x", false },
        { "<CP>\\d:\\x", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskPathResolver::StaysInsideRoots(c.name), c.inside) << c.name;
}
