/*
 * Tests the number list parsers and the wildcard matcher on well-formed, odd and extreme input.
 * The parsers write into a caller's array of limited size and return how many values they stored;
 * a shared helper supplies that array with a guard value behind it, so a write past the limit is
 * noticed in each list test. The extreme cases make sure that results saturate and that running
 * time stays bounded.
 */
#include "Library/Core/Base/TextHelpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace {

struct FloatCase
{
    const char* text;
    std::vector<float> values;
};

// The values parse stores from text, given room for expected and a sentinel
// after them that must stay untouched.
template <class T> std::vector<T> Parsed(int (*parse)(const char*, int, T*), const char* text, int expected)
{
    // -999 is exact both as a float and as an int, so the comparison below needs no tolerance.
    const T sentinel = static_cast<T>(-999);
    std::vector<T> values(static_cast<size_t>(expected) + 1, sentinel);
    const int count = parse(text, expected, values.data());
    EXPECT_EQ(values[static_cast<size_t>(expected)], sentinel) << "wrote past the count for " << text;
    // Cut to the returned count, so that a caller comparing vectors checks the number of values as
    // well as the values.
    values.resize(static_cast<size_t>(count));
    return values;
}

std::vector<float> Floats(const char* text, int expected)
{
    return Parsed(ParseFloatList, text, expected);
}

std::vector<int> Ints(const char* text, int expected)
{
    return Parsed(ParseIntList, text, expected);
}

} // namespace

TEST(ParseFloatList, ReadsTheSettingsNumberForms)
{
    // A comma works as a decimal point, so "4,25" is one number, and characters the parser does
    // not know are skipped without ending the number. Only a space separates, which is why the tab
    // in "1\t2" leaves 12.
    const FloatCase cases[] = {
        { "1.5 -2 3e2 4,25", { 1.5f, -2.0f, 300.0f, 4.25f } },
        { "1.5e-1", { 0.15f } },
        { "", {} },
        { "7 ", { 7.0f } },
        { "1\t2", { 12.0f } }, // a tab does not separate
        { "5-3", { -53.0f } }, // a minus anywhere makes the number negative
        { "+4 0.000125", { 4.0f, 0.000125f } },
        { "1.000000 0.500000", { 1.0f, 0.5f } },
        { "123456789012345678901234567890", { 1.2345679e29f } },
        { "0.0000000000000000000000123456789", { 1.23456789e-23f } },
    };
    for (const FloatCase& c : cases) {
        const std::vector<float> values = Floats(c.text, 8);
        ASSERT_EQ(values.size(), c.values.size()) << c.text;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_FLOAT_EQ(values[i], c.values[i]) << c.text;
    }
}

TEST(ParseFloatList, NeverWritesPastTheExpectedCount)
{
    EXPECT_EQ(Floats("1 2 3 4 5", 2), (std::vector<float> { 1.0f, 2.0f }));
    // With room for nothing the array holds only the guard value, so even one stored number would
    // be caught.
    EXPECT_EQ(Floats("1 2", 0), std::vector<float> {});
}

TEST(ParseFloatList, HugeExponentsAndDigitRunsAreCappedNotLooped)
{
    // Each of these would multiply billions of times, or overflow, if taken
    // literally; a settings file must not be able to stall the game.
    EXPECT_EQ(Floats("1e2000000000", 1), std::vector<float> { FLT_MAX });
    // The exponent itself is too large for an integer, so it has to be capped while its digits are
    // read. The sign still applies to the capped result.
    EXPECT_EQ(Floats("-1e99999999999999999999", 1), std::vector<float> { -FLT_MAX });
    EXPECT_EQ(Floats("1e-2000000000", 1), std::vector<float> { 0.0f });
    const std::string digits(5000, '9');
    // Too many digits saturate at the largest finite float instead of becoming infinity.
    EXPECT_EQ(Floats(digits.c_str(), 1), std::vector<float> { FLT_MAX });
    const std::string fraction = "0." + std::string(5000, '0') + "1";
    EXPECT_EQ(Floats(fraction.c_str(), 1), std::vector<float> { 0.0f });
}

TEST(ParseIntList, ReadsSignedIntegersAndSkipsEverythingElse)
{
    EXPECT_EQ(Ints("10 -4 +3", 8), (std::vector<int> { 10, -4, 3 }));
    // The point is skipped like any other unknown character, so the digits on both sides join into
    // 15.
    EXPECT_EQ(Ints("1.5", 8), std::vector<int> { 15 });
    EXPECT_EQ(Ints("1 2 3", 1), std::vector<int> { 1 });
    EXPECT_EQ(Ints("", 8), std::vector<int> {});
    // Overflow saturates evenly on both sides: the negative end is -INT_MAX, not INT_MIN.
    EXPECT_EQ(Ints("99999999999999999999 -99999999999999999999", 8), (std::vector<int> { INT_MAX, -INT_MAX }));
}

TEST(WildcardMatch, StarsAndQuestionMarksMatchWholeTexts)
{
    // The pattern has to cover the whole text, so "*.txt" fails on "a.txt.bak". A star may take
    // nothing: in "**?" both do, and the question mark takes the "q".
    const struct
    {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        { "*.txt", "a.txt", true },
        { "*.txt", "a.txt.bak", false },
        { "a?c", "abc", true },
        { "a?c", "ac", false },
        { "*", "", true },
        { "", "x", false },
        { "", "", true },
        { "A*", "abc", false }, // letter case counts
        { "*a*b", "xaaxb", true },
        { "*a*b", "xaaxbc", false },
        { "**?", "q", true },
        { "h*se*", "horse", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    // Many stars over a long text that almost matches still answer at once.
    const std::string text(5000, 'a');
    // The text has no "b", so the match must fail. A matcher that went back to every earlier star
    // would try a number of splits growing with about the eighth power of the length.
    EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*b", text.c_str()));
}
