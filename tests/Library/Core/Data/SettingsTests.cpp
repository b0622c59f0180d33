/*
 * Reads settings text made of lines with a key and its values, some of them inside named sections,
 * and checks the lookups, the typed values and saving. Loaded turns a text into Settings through a
 * memory file, and most tests query the same font info text. Keys and section names match in any
 * letter case, and a lookup without a section also searches inside the sections. Problems are
 * reported through the counters in Debug, which tests read before and after a call because the
 * counters are shared.
 */
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Settings.h"
#include "Library/Core/Files/MemFile.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A font info file as the game's fonts have them, with the cases that the
// lookups must get right.
const char* const fontInfo = "# font info\n"
                             "charset abcdefghijklmnopqrstuvwxyz\n"
                             "SpacingX 2\n"
                             "  # white space first: a setting named \"#\"\n"
                             "proportionalNumbers 1\n"
                             "\n"
                             "section KERNING\n"
                             "# pairs\n"
                             "\tAV\t-3\n"
                             "  To -2\n"
                             "tint 1 0.5 0.25\n"
                             "position 1 2\n"
                             "EndSection\n"
                             "spacingY 4 \n"
                             "SECTION other\n"
                             "shadow 0.1 0.2 0.3 0.4\n"
                             "ENDSECTION\n";

Settings Loaded(const std::string& text)
{
    // The file and often the text are gone once the caller uses the result, so Settings must hold
    // its lines itself.
    MemFile file;
    file.setBuffer(const_cast<char*>(text.data()), static_cast<int>(text.size()), nullptr);
    Settings settings;
    settings.Read(file);
    return settings;
}

} // namespace

// Each case asks for a key with or without a section. "spacingY" stands after the end of kerning
// and must not be found there, and the word SECTION itself is not a key.
TEST(Settings, KeysAreFoundWithoutRegardToCaseInAndOutOfSections)
{
    const Settings settings = Loaded(fontInfo);
    struct Case
    {
        const char* key;
        const char* section;
        bool found;
    };
    const Case cases[] = {
        { "CHARSET", nullptr, true },
        { "spacingx", nullptr, true },
        { "spacingY", "", true },
        { "av", nullptr, true }, // inside a section, none asked for
        { "av", "kerning", true },
        { "spacingY", "kerning", false }, // after ENDSECTION
        { "charset", "Kerning", false },
        { "shadow", "kerning", false },
        { "shadow", "OTHER", true },
        { "#", nullptr, true },
        { "SECTION", nullptr, false },
        { "missing", nullptr, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.HasKey(c.key, c.section), c.found) << c.key << " in " << (c.section ? c.section : "-");
    // The line comes back as it was read, with its leading tab and its inner tab.
    EXPECT_EQ(*settings.FindLine("av"), "\tAV\t-3");
}

TEST(Settings, TypedValuesReadTheTokensAfterTheKey)
{
    const Settings settings = Loaded(fontInfo);
    EXPECT_EQ(settings.GetString("charset"), "abcdefghijklmnopqrstuvwxyz");
    // The line has a blank after the 4, which must not disturb the number.
    EXPECT_EQ(settings.GetInt("spacingY"), 4);
    EXPECT_EQ(settings.GetInt("to", "kerning"), -2);
    EXPECT_TRUE(settings.GetBool("proportionalNumbers"));
    EXPECT_FLOAT_EQ(settings.GetFloat("tint", "kerning"), 1.0f);
    EXPECT_EQ(settings.GetString("missing"), "");
    EXPECT_EQ(settings.GetInt("missing"), 0);

    const Color tint = settings.GetColor("tint");
    EXPECT_TRUE(tint.HasAlpha());
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    // "tint" has three numbers, so alpha becomes 1; "shadow" below has a fourth, which is used.
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
    EXPECT_FLOAT_EQ(settings.GetColor("shadow").a, 0.4f);
    const Vector3 v = settings.GetVector3("tint");
    EXPECT_FLOAT_EQ(v.z, 0.25f);
}

TEST(Settings, ShortVectorsAndColoursAreWarnedAbout)
{
    const Settings settings = Loaded(fontInfo);
    const int warnings = Debug::Instance()->GetWarningCount();
    // "position 1 2" has one number too few. The result is 0 and not the 1 that is there, so a
    // short line is not used in part.
    EXPECT_FLOAT_EQ(settings.GetVector3("position").x, 0.0f);
    EXPECT_FLOAT_EQ(settings.GetColor("position").r, 0.0f);
    // One warning for the vector and one for the colour.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
}

TEST(Settings, SectionLinesCountOnlySettingLines)
{
    const Settings settings = Loaded(fontInfo);
    ASSERT_NE(settings.GetSectionLine("kerning", 0), nullptr);
    EXPECT_EQ(*settings.GetSectionLine("kerning", 0), "\tAV\t-3");
    // The comment line in the section is not counted: AV is 0, To is 1, tint is 2 and position is
    // 3. Index 4 is then past the end.
    EXPECT_EQ(*settings.GetSectionLine("Kerning", 3), "position 1 2");
    EXPECT_EQ(settings.GetSectionLine("kerning", 4), nullptr);
    EXPECT_EQ(settings.GetSectionLine("missing", 0), nullptr);
}

TEST(Settings, SectionLinesFollowEveryOpeningOfTheSection)
{
    // A nameless SECTION line leaves the open section open; a second file
    // read into the same settings carries on inside the section left open.
    Settings settings = Loaded("SECTION a\nx 1\nSECTION b\ny 2\nSECTION\nz 3\nENDSECTION\nSECTION A\nw 4\n");
    std::string more;
    // After "x 1" and "w 4" these lines continue section a, so pair i has index i + 2: pair 2999
    // is 3001, and 3002 does not exist.
    for (int i = 0; i < 3000; ++i)
        more += "pair " + std::to_string(i) + "\n";
    MemFile file;
    file.setBuffer(more.data(), static_cast<int>(more.size()), nullptr);
    settings.Read(file);
    struct Case
    {
        const char* section;
        int n;
        const char* line;
    };
    const Case cases[] = {
        { "a", 0, "x 1" },
        { "a", 1, "w 4" },
        { "a", 2, "pair 0" },
        { "a", 3001, "pair 2999" },
        { "a", 3002, nullptr },
        { "a", -1, nullptr },
        { "B", 1, "z 3" },
        { "b", 2, nullptr },
    };
    for (const Case& c : cases) {
        const String* line = settings.GetSectionLine(c.section, c.n);
        EXPECT_EQ(line ? line->CStr() : "<none>", std::string(c.line ? c.line : "<none>")) << c.section << " " << c.n;
    }
}

TEST(Settings, ASectionWithoutNameIsAnErrorOnEveryWalk)
{
    const Settings settings = Loaded("SECTION\nkey 1\n");
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_TRUE(settings.HasKey("key"));
    EXPECT_FALSE(settings.HasKey("key", "any"));
    // The error comes up during the lookup, once per walk, so the two HasKey calls add two.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
}

class SettingsFile : public FileSystemFixture
{
};

TEST_F(SettingsFile, LongLinesAreSplitAndLoadReadsThroughTheFileSystem)
{
    const std::string longValue(300, 'x');
    folder.Write("font.txt", "long " + longValue + "\r\nspacingX 3");
    Settings settings;
    // The backslash and the capital F differ from the file as written, yet the file must be found.
    ASSERT_TRUE(settings.Load("<PP>\\Font.txt"));
    // The long line has 305 characters and is split into two, and the last line counts although no
    // line end follows it.
    EXPECT_EQ(settings.GetLineCount(), 3);
    // The first piece is filled to the limit, and "long " takes 5 of its characters.
    EXPECT_EQ(settings.GetString("long").Length(), static_cast<uint32_t>(Settings::LineCapacity - 5));
    EXPECT_EQ(settings.GetInt("SPACINGX"), 3);

    const int errors = Debug::Instance()->GetErrorCount();
    Settings missing;
    EXPECT_FALSE(missing.Load("<PP>\\missing.txt"));
    // A failed load leaves the settings empty and adds exactly one error.
    EXPECT_EQ(missing.GetLineCount(), 0);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
}

TEST_F(SettingsFile, SavedLinesLoadBackUnchanged)
{
    const Settings original = Loaded(fontInfo);
    ASSERT_TRUE(original.Save("<PP>/copy.txt"));
    Settings copy;
    ASSERT_TRUE(copy.Load("<PP>/copy.txt"));
    ASSERT_EQ(copy.GetLineCount(), original.GetLineCount());
    EXPECT_EQ(copy.GetInt("spacingy"), 4);
    EXPECT_EQ(copy.GetSectionLine("kerning", 1)->Compare(original.GetSectionLine("kerning", 1)->CStr()), 0);
    // The first two lines take 12 and 35 characters, 47 together. Comment lines are therefore
    // saved along with the settings.
    EXPECT_EQ(folder.Read("copy.txt").substr(0, 47), "# font info\ncharset abcdefghijklmnopqrstuvwxyz\n");

    // A folder with the temporary file's name blocks the write, so saving must fail and say so.
    std::filesystem::create_directory(folder / "copy.txt.tmp");
    ConsoleCapture console;
    EXPECT_FALSE(original.Save("<PP>/copy.txt"));
    EXPECT_TRUE(console.Contains("Settings::SAve could not create file <<PP>/copy.txt>\n"));
}

TEST(Settings, CharacterHelpersChangeOnlyLetters)
{
    const struct
    {
        // Characters such as the underscore catch a conversion that just sets or clears bit 0x20:
        // '_' is 0x5F and would become 0x7F, and a tab would become a bracket.
        char c, upper, lower;
    } cases[] = { { 'a', 'A', 'a' }, { 'Q', 'Q', 'q' }, { '7', '7', '7' }, { '\t', '\t', '\t' },
        { '\x1f', '\x1f', '\x1f' }, { '_', '_', '_' } };
    for (const auto& c : cases) {
        // Shows the character as a number if the check fails, since some of them cannot be
        // printed.
        EXPECT_EQ(Settings::ToUpperChar(c.c), c.upper) << static_cast<int>(c.c);
        EXPECT_EQ(Settings::ToLowerChar(c.c), c.lower) << static_cast<int>(c.c);
    }
}
