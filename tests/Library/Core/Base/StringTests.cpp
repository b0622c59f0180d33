/*
 * Tests the string class at its two storage forms, an inline buffer for up to 15 characters and a
 * block from a shared pool beyond that, along with hashing, formatting, searching and editing.
 * Storage is observed from outside: the pool's count of used blocks, whether the pool owns a
 * text's address, and whether that address changes. The last two tests fill the pool on purpose,
 * to check the fall-back to the general allocator and the merging of freed blocks. Since the pool
 * is shared by the whole process, counts are compared with a value taken beforehand.
 */
#include "Library/Core/Base/Heap.h"
#include "Library/Core/Base/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int PoolBlocksInUse()
{
    int used, totalFree, biggest, minBiggest;
    String::Pool().GetStats(used, totalFree, biggest, minBiggest);
    return used;
}

} // namespace

TEST(StringHash, IsDjb2WithTheFirstCharacterTwiceOverSignedBytes)
{
    struct Case
    {
        const char* text;
        int32_t hash;
    };
    // An empty text gives the seed 5381. The byte E9 is -23 when signed, and being the first
    // character it is fed twice: 5381 * 33 - 23 = 177550, then 177550 * 33 - 23 = 5859127.
    for (const Case c : { Case { "", 5381 }, Case { "abc", 2090068460 }, Case { "\xE9", (5381 * 33 - 23) * 33 - 23 } })
        EXPECT_EQ(String(c.text).Hash(), c.hash) << c.text;
}

// The hash works on blocks of characters; every length and every byte value
// must still give the plain one-character-at-a-time result.
TEST(StringHash, AgreesWithThePlainLoopAtEveryLengthAndByte)
{
    std::string text;
    for (int n = 0; n < 41; ++n) {
        // Going through signed char extends the sign whatever the platform's plain char is, and
        // unsigned arithmetic lets the hash wrap without undefined overflow.
        const auto fed = [](char c) { return static_cast<uint32_t>(static_cast<signed char>(c)); };
        // The first character is fed here and once more by the loop, which is what makes it count
        // twice.
        uint32_t plain = text.empty() ? 5381u : 5381u * 33u + fed(text[0]);
        for (const char c : text)
            plain = plain * 33u + fed(c);
        EXPECT_EQ(String(text.c_str()).Hash(), static_cast<int32_t>(plain)) << n;
        // The value runs from 1 to 255 and is never 0, which would end the text early at c_str().
        // The first byte above 127 comes at n = 4: 1 + 148 = 149.
        text += static_cast<char>(1 + n * 37 % 255); // runs through bytes above 127
    }
}

TEST(String, SixteenthCharacterMovesTheTextIntoThePool)
{
    String s("123456789012345");
    EXPECT_EQ(s.Capacity(), 15u);
    EXPECT_FALSE(String::Pool().Owns(s.CStr()));
    const int before = PoolBlocksInUse();
    s += "6";
    EXPECT_GE(s.Capacity(), 31u);
    EXPECT_TRUE(String::Pool().Owns(s.CStr()));
    EXPECT_EQ(PoolBlocksInUse(), before + 1);
    EXPECT_EQ(s, "1234567890123456");
    // Clear gives the block back, unlike assigning a shorter text, which keeps it.
    s.Clear();
    EXPECT_EQ(PoolBlocksInUse(), before);
}

TEST(String, BuildsFromNumbers)
{
    EXPECT_EQ(String(1.5f), "1.50");
    EXPECT_EQ(String(-3), "-3");
    // Large numbers are written out in full, not with an exponent: 34 characters here, so the
    // result also outgrows the inline buffer.
    EXPECT_EQ(String(1e30f), "1000000015047466219876688855040.00");
    EXPECT_EQ(String::FromFormat("%s-%03d", "id", 7), "id-007");
}

TEST(String, FormattingCutsAtTheBufferNeverPastIt)
{
    const std::string huge(20000, 'x');
    String s;
    s.Format("%s", huge.c_str());
    // The limit is 16384 characters including the terminator. In the next check the cut also drops
    // the closing bracket.
    EXPECT_EQ(s.Length(), 16383u);
    EXPECT_EQ(String::FromFormat("<%s>", huge.c_str()).Length(), 16383u);
}

TEST(String, ComparesAndParses)
{
    EXPECT_EQ(String("a").Compare("b"), -1);
    EXPECT_EQ(String("b").Compare("a"), 1);
    EXPECT_EQ(String("\xE9").Compare("a"), 1) << "bytes compare unsigned";
    EXPECT_EQ(String("abc").CompareNoCase("ABC"), 0);
    EXPECT_EQ(String("abc").CompareNoCase("ABD"), -1);
    EXPECT_EQ(String("ab").CompareNoCase("ABC"), -1);
    EXPECT_TRUE(String("True").ToBool());
    // Only the word "true", in any letter case, counts as true; a number does not.
    EXPECT_FALSE(String("1").ToBool());
    EXPECT_FALSE(String("truest").ToBool());
    EXPECT_EQ(String(" 42x").ToInt(), 42);
    EXPECT_EQ(String("x42").ToInt(), 0);
    EXPECT_FLOAT_EQ(String("2.5").ToFloat(), 2.5f);
    EXPECT_EQ(String("none").ToFloat(), 0.0f);
    EXPECT_TRUE(String("Data\\Foo").StartsWith("Data"));
    EXPECT_TRUE(String("x").StartsWith(""));
    EXPECT_FALSE(String("Da").StartsWith("Data"));
    EXPECT_TRUE(String("a") < String("b"));
}

TEST(String, TrimsSpacesTabsAndLineFeedsButNotCarriageReturns)
{
    struct Case
    {
        const char* text;
        const char* trimmed;
    };
    for (const Case c :
        { Case { "\t a b \n", "a b" }, Case { "a\r\n", "a\r" }, Case { " \t\n", "" }, Case { "", "" } }) {
        String s(c.text);
        s.Trim();
        EXPECT_EQ(s, c.trimmed) << c.text;
    }
}

TEST(String, ReplacesOnceOrEverywhere)
{
    struct Case
    {
        const char* text;
        const char* what;
        const char* with;
        bool all;
        bool ignoreCase;
        // A single replacement returns the position just after the inserted text, from which a
        // caller can go on: "/" at 1 replaced by one character gives 2, and "<PP>" at 0 replaced
        // by "data" gives 4. Replacing everywhere returns -1, as does an empty search text, which
        // changes nothing.
        int result;
        const char* replaced;
    };
    for (const Case c : {
             Case { "a/b/c", "/", "\\", true, false, -1, "a\\b\\c" },
             Case { "a/b/c", "/", "\\", false, false, 2, "a\\b/c" },
             Case { "aXa", "a", "aa", true, false, -1, "aaXaa" }, // the inserted text is not searched again
             Case { "<PP>\\x<pp>", "<pp>", "data", false, true, 4, "data\\x<pp>" },
             Case { "abc", "", "y", true, false, -1, "abc" },
         }) {
        String s(c.text);
        EXPECT_EQ(
            c.ignoreCase ? s.ReplaceNoCase(c.what, c.with, 0, c.all) : s.Replace(c.what, c.with, 0, c.all), c.result)
            << c.text;
        EXPECT_EQ(s, c.replaced) << c.text;
    }
}

TEST(String, Searches)
{
    const String s("abcABCabc");
    EXPECT_EQ(s.Find("bc"), 1);
    EXPECT_EQ(s.Find("bc", 2), 7);
    EXPECT_EQ(s.Find('C'), 5);
    EXPECT_EQ(s.Find(""), 0);
    // The text has nine characters, so a start of 10 lies past its end and even an empty text is
    // not found there.
    EXPECT_EQ(s.Find("", 10), -1);
    EXPECT_EQ(s.ReverseFind("abc"), 6);
    // The start limits where a match may begin: the one at 6 lies beyond 5, so the search falls
    // back to the one at 0.
    EXPECT_EQ(s.ReverseFind("abc", 5), 0);
    EXPECT_EQ(s.ReverseFind('a', 5), 0);
    EXPECT_EQ(s.FindNoCase("CA"), 2);
    EXPECT_EQ(s.FindNoCase("bca", 3), 4);
    // Unlike Find, the search without regard to case never finds an empty text.
    EXPECT_EQ(s.FindNoCase(""), -1);
    EXPECT_EQ(s.FindNoCase('B', 2), 4);
    EXPECT_EQ(s.FindNoCase("abcabcabcx"), -1);
    EXPECT_EQ(s.Count('a'), 2);
    EXPECT_EQ(String().Count('a'), 0);
}

TEST(String, CaseMappingTouchesOnlyLetters)
{
    String s("ab\tc\n\xE9z1");
    s.MakeUpper();
    EXPECT_EQ(s, "AB\tC\n\xE9Z1");
    s.MakeLower();
    EXPECT_EQ(s, "ab\tc\n\xE9z1");
}

TEST(String, PartsAndRemovalsStayInsideTheText)
{
    const String s("abcdef");
    EXPECT_EQ(s.SubString(2, 3), "cde");
    EXPECT_EQ(s.SubString(4, 100), "ef");
    EXPECT_EQ(s.SubString(100, 2), "");
    // A negative start is moved to 0 and the count is kept whole, so two characters come back
    // rather than none.
    EXPECT_EQ(s.SubString(-5, 2), "ab");
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(100), "abcdef");

    struct Case
    {
        int start;
        int count;
        const char* result;
    };
    // A count reaching past the end is cut there, while a start past the end or a negative count
    // removes nothing.
    for (const Case c :
        { Case { 1, 2, "adef" }, Case { 4, 100, "abcd" }, Case { 9, 1, "abcdef" }, Case { 0, -1, "abcdef" } }) {
        String t(s);
        t.Erase(c.start, c.count);
        EXPECT_EQ(t, c.result) << c.start << "," << c.count;
    }
    String t(s);
    t.RemoveLeft(2);
    t.RemoveRight(10);
    EXPECT_EQ(t, "");

    String r("ab");
    // Growing pads with the given character; shrinking only cuts, and the character goes unused.
    r.Resize(4, '.');
    EXPECT_EQ(r, "ab..");
    r.Resize(1, '.');
    EXPECT_EQ(r, "a");
}

TEST(String, AssigningAnEqualTextKeepsTheBlock)
{
    String target("a text that is long enough for a block");
    const char* block = target.CStr();
    target = String("a text that is long enough for a block");
    // The temporary holds a block of its own, so an unchanged address shows that the target did
    // not take that block over.
    EXPECT_EQ(target.CStr(), block);
    target = "short";
    EXPECT_EQ(target.CStr(), block) << "a shrinking text keeps its block";
    EXPECT_EQ(target, "short");
}

TEST(String, CopiesNeverShareAndSelfReferenceIsSafe)
{
    String a("a text that is long enough for a block");
    String b(a);
    EXPECT_NE(a.CStr(), b.CStr());
    b += b;
    EXPECT_EQ(b.Length(), 2 * a.Length());
    EXPECT_EQ(b, (a + a).CStr());
    // The source range lies inside the string being assigned, so its characters must be read
    // before they are overwritten. Characters 2 to 5 of "a text that" are "text".
    b.Assign(b.CStr() + 2, b.CStr() + 6);
    EXPECT_EQ(b, "text");
    String inlineText("0123456789");
    inlineText += inlineText;
    EXPECT_EQ(inlineText, "01234567890123456789") << "appended from the inline buffer it leaves";
    String moved(static_cast<String&&>(a));
    EXPECT_EQ(a, "");
    EXPECT_EQ(moved, "a text that is long enough for a block");
}

// The pool filled with tens of thousands of small texts: every text survives
// the fall-back, and the console gets a summary and the first hundred
// blocks, not the whole pool.
TEST(String, ExhaustedPoolFallsBackWithoutLosingTextAndReportsBriefly)
{
    const int before = PoolBlocksInUse();
    std::vector<String> texts;
    testing::internal::CaptureStdout();
    // Each text has exactly 20 characters, the number being padded to three digits, so it is too
    // long for the inline buffer and needs a block.
    for (int i = 0; i < 40000; ++i)
        texts.push_back(String::FromFormat("a text of twenty %03d", i % 1000));
    for (int i = 0; i < 20; ++i) {
        texts.emplace_back();
        texts.back().Resize(20000, static_cast<char>('a' + i % 26));
    }
    const std::string report = testing::internal::GetCapturedStdout();
    for (int i = 0; i < 40000; ++i)
        ASSERT_EQ(texts[static_cast<size_t>(i)], String::FromFormat("a text of twenty %03d", i % 1000)) << i;
    // A count equal to the full length proves that no character of the text was lost or
    // overwritten.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(texts[40000u + static_cast<size_t>(i)].Count(static_cast<char>('a' + i % 26)), 20000);

    EXPECT_NE(report.find("StringPool: out of memory: "), std::string::npos) << report.substr(0, 500);
    EXPECT_NE(report.find("blocks in use"), std::string::npos);
    EXPECT_NE(report.find("the largest free block"), std::string::npos);
    EXPECT_NE(report.find("more blocks"), std::string::npos);
    const auto lines = std::count(report.begin(), report.end(), '\n');
    EXPECT_LT(lines, 400) << "one summary and at most a hundred blocks with their texts";

    // These texts come from both the pool and the general allocator, and each block has to return
    // to where it came from for the count and the pool's structure to come out right.
    texts.clear();
    EXPECT_EQ(PoolBlocksInUse(), before);
    EXPECT_TRUE(String::Pool().Verify());
}

// Small freed blocks wait for reuse instead of merging at once; when the pool
// is full they must go back to it, and merge, before a text is sent to the
// general allocator.
TEST(String, KeptBlocksMergeBackIntoAFullPool)
{
    const std::string piece(40, 'k');
    std::vector<String> texts;
    testing::internal::CaptureStdout();
    // The loop ends with the first text placed outside the pool, which is the sign that the pool
    // has no room left for this size. Output is captured because running out prints a report.
    do
        texts.emplace_back(piece.c_str());
    while (String::Pool().Owns(texts.back().CStr()));
    testing::internal::GetCapturedStdout();

    // Eight neighbours in the pool, freed: each alone is too small for the
    // long text, together they hold it.
    std::vector<String*> byAddress;
    // Pointers into the vector are kept from here on, so no text may be added to it until the end
    // of the test.
    for (String& text : texts) {
        if (String::Pool().Owns(text.CStr()))
            byAddress.push_back(&text);
    }
    std::sort(byAddress.begin(), byAddress.end(), [](String* a, String* b) { return a->CStr() < b->CStr(); });
    // Neighbours lie one block apart, the smallest step between them: the
    // first two need not be neighbours (the blocks of the registries' names
    // made at start-up may lie between them).
    ptrdiff_t stride = byAddress[1]->CStr() - byAddress[0]->CStr();
    for (size_t i = 2; i < byAddress.size(); ++i)
        stride = std::min(stride, byAddress[i]->CStr() - byAddress[i - 1]->CStr());
    // The index where the current series of neighbours begins. A gap other than the stride
    // restarts it at i, and the loop ends once entries run to run + 7 are known to be adjacent.
    size_t run = 0;
    for (size_t i = 1; i < byAddress.size() && i - run < 8; ++i) {
        if (byAddress[i]->CStr() - byAddress[i - 1]->CStr() != stride)
            run = i;
    }
    // Fails if the blocks ran out before a series of eight was found, so the loop below cannot
    // index past the end.
    ASSERT_LT(run + 8, byAddress.size());
    for (size_t i = run; i < run + 8; ++i)
        byAddress[i]->Clear();

    // Six strides of text exceed any single freed block but fit into eight merged ones, so landing
    // in the pool shows that the freed blocks were joined.
    const String longText(std::string(static_cast<size_t>(stride) * 6, 'L').c_str());
    EXPECT_TRUE(String::Pool().Owns(longText.CStr()));
    EXPECT_EQ(longText.Count('L'), static_cast<int>(stride) * 6);
}
