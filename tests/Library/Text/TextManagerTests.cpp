/*
 * Checks the text tables: how the bytes of a table file become rows of id and text, and how the
 * manager loads, replaces and looks up those rows. The parser tests work on bytes in memory. The
 * others write files into a temporary folder, which the "<CP>" alias points to, and go through the
 * shared manager.
 */
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

namespace {

// The rows a table file's bytes give, as "id:text" in table order.
std::vector<std::string> Rows(const std::string& file)
{
    // Going through the table gives ascending ids, and rows of the same id in the order of the
    // file.
    TextManager::Table rows;
    TextManager::ParseTable({ reinterpret_cast<const uint8_t*>(file.data()), file.size() }, rows);
    std::vector<std::string> listed;
    for (const auto& [id, text] : rows)
        listed.push_back(std::to_string(id) + ":" + text.CStr());
    return listed;
}

// Connects the shared manager to the test's own folder and clears its table before and after each
// test, so no rows pass from one test to the next.
class TextTables : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        // Follows the base SetUp, and must come before any load, as files are named through this
        // alias.
        FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
        texts->Clear();
    }
    void TearDown() override
    {
        texts->Clear();
        FileSystemFixture::TearDown();
    }

    TextManager* texts = TextManager::Instance();
};

} // namespace

TEST(TextTableFile, LinesAndFieldsAreReadAsTheTableFormatSays)
{
    struct Case
    {
        const char* what;
        std::string file;
        std::vector<std::string> rows;
    };
    // A line that does not start with a number, such as the heading, gives no row. Only a carriage
    // return ends a line; line feeds are dropped, so "1;a\n2;b\n" is read as 1;a2;b and gives
    // "1:a2". A return inside quotes still ends the line. In the literals, the space after \x01
    // and \xA0 keeps the b from being read as another hex digit.
    const Case cases[] = {
        { "heading skipped", "ID;Text\r\n5;Yes\r\n6;No\r\n", { "5:Yes", "6:No" } },
        { "quoted separator", "9;\"a;b\";more\r", { "9:a;b" } },
        { "unquoted separator", "9;a;b\r", { "9:a" } },
        { "doubled quote", "9;\"\"\r10;say \"\"hi\"\"\r11;\"x\"\"y\"\r", { "9:\"", "10:say \"hi\"", "11:x\"y" } },
        { "byte 1 is a separator", std::string("9;a\x01 b\r"), { "9:a; b" } },
        { "no-break space", "9;a\xA0 b\r", { "9:a  b" } },
        { "no separator", "9\r", { "9:" } },
        { "comment and blanks", "# 1;no\r\n  -4;minus\r+7;plus\r0;zero\r", { "-4:minus", "0:zero", "7:plus" } },
        { "empty lines vanish", "1;a\r\r\n\r\n2;b", { "1:a", "2:b" } },
        { "line feeds alone", "1;a\n2;b\n", { "1:a2" } },
        { "return inside quotes", "1;\"a\rb\"\r2x;c\r", { "1:a", "2:c" } },
        { "rows keep file order", "7;first\r3;x\r7;second\r", { "3:x", "7:first", "7:second" } },
        { "huge id held", "99999999999;big\r", { "2147483647:big" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(c.file), c.rows) << c.what;
}

TEST(TextTableFile, LongLinesAreReadWhole)
{
    const std::string text(30000, 'w');
    // The last line needs no return at its end to count.
    EXPECT_EQ(Rows("1;" + text + "\r"), std::vector<std::string> { "1:" + text });
}

// Rows that share an id are numbered from 0 within that id, and a negative row means the first.
TEST_F(TextTables, TextsAreFoundByIdAndRowWithAPlaceholderForMissingOnes)
{
    folder.Write("text_english.csv", "ID;Text\r\n5;Yes\r\n6;No\r\n7;first\r\n7;second\r\n");
    ASSERT_TRUE(texts->LoadLanguage(0));
    EXPECT_EQ(texts->GetText(5), "Yes");
    EXPECT_EQ(texts->GetText(7, 1), "second");
    EXPECT_EQ(texts->GetText(7, -1), "first");
    EXPECT_TRUE(texts->HasText(7, 1));
    EXPECT_TRUE(texts->HasText(7, -1));
    EXPECT_FALSE(texts->HasText(7, 2));
    EXPECT_FALSE(texts->HasText(12070));

    ConsoleCapture console;
    // A missing text gives its id in brackets and one console line; HasText answers the same
    // question without a placeholder.
    EXPECT_EQ(texts->GetText(12070), "(#12070)");
    EXPECT_EQ(texts->GetText(7, 2), "(#7)");
    // A row past the last of id 6 does not walk into id 7.
    EXPECT_EQ(texts->GetText(6, 1), "(#6)");
    EXPECT_EQ(console.Text(),
        "Could not find Text #12070, line 0\nCould not find Text #7, line 2\nCould not find Text #6, line 1\n");
}

// The first file has four rows. The patch swaps both rows of id 7 for its single one and adds id
// 8, which again makes four.
TEST_F(TextTables, ASecondFileReplacesOnlyTheIdsItHolds)
{
    folder.Write("text_english.csv", "5;Yes\r6;No\r7;first\r7;second\r");
    folder.Write("patch.csv", "7;only\r8;new\r");
    ASSERT_TRUE(texts->LoadLanguage(0));
    ASSERT_TRUE(texts->LoadFile("<CP>\\patch.csv"));
    EXPECT_EQ(texts->GetText(5), "Yes");
    EXPECT_EQ(texts->GetText(7), "only");
    EXPECT_FALSE(texts->HasText(7, 1));
    EXPECT_EQ(texts->GetText(8), "new");

    // The same file again changes nothing.
    ASSERT_TRUE(texts->LoadFile("<CP>\\patch.csv"));
    // Rows of an id are replaced, not appended, so loading twice does not double them.
    EXPECT_EQ(texts->GetRowCount(), 4);
}

TEST_F(TextTables, AMissingOrEmptyFileLeavesTheTableAndSetLanguageEmptiesIt)
{
    folder.Write("text_english.csv", "5;Yes\r");
    folder.Write("text_german.csv", "");
    ASSERT_TRUE(texts->LoadLanguage(0));
    ConsoleCapture console;
    // One of these two loads meets an empty file and the other a missing one. Both report failure
    // and must leave the rows already loaded.
    EXPECT_FALSE(texts->LoadLanguage(3));
    EXPECT_FALSE(texts->LoadLanguage(1));
    EXPECT_TRUE(console.Contains("FileUtil::FileLength: file not found: <CP>\\text_french.csv"));
    EXPECT_EQ(texts->GetText(5), "Yes");

    // Unlike a failed load, choosing a language empties the table at once, so id 5 now gives the
    // placeholder.
    texts->SetLanguage(1);
    EXPECT_EQ(texts->GetText(5), "(#5)");
}
