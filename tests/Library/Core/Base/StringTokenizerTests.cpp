/*
 * Splits texts at any of a set of separator characters and reads the tokens back in turn as text,
 * numbers or flags. The reading calls share one position, so each takes the token after the last
 * one read, whatever its type. Tokenizing again replaces the tokens and resets that position.
 */
#include "Library/Core/Base/StringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TokenizeCase
{
    const char* text;
    const char* separators;
    std::vector<std::string> tokens;
};

} // namespace

TEST(StringTokenizer, SplitsIntoRunsBetweenSeparatorsWithoutEmptyTokens)
{
    const TokenizeCase cases[] = {
        { "  a  b\t c ", " \t", { "a", "b", "c" } },
        { "a,,b,", ",", { "a", "b" } },
        { ":a;b:", ";:", { "a", "b" } },
        { "", " ", {} },
        { ",,,", ",", {} },
    };
    for (const TokenizeCase& c : cases) {
        StringTokenizer tokenizer(c.text, c.separators);
        std::vector<std::string> tokens;
        // The remaining count is what ends the loop; an empty token could not, as reading past the
        // end also gives an empty text.
        while (tokenizer.GetRemaining() > 0)
            tokens.emplace_back(tokenizer.NextToken().CStr());
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}

TEST(StringTokenizer, ReadsNumbersAndFlagsInTurn)
{
    StringTokenizer tokenizer("12 horse 2 0 1.5 -7", " ");
    EXPECT_EQ(tokenizer.GetCount(), 6);
    EXPECT_EQ(tokenizer.NextInt(), 12);
    // The token "horse" is used up although it reads as 0, so the next call gets the 2.
    EXPECT_EQ(tokenizer.NextInt(), 0); // not a number
    // Any number other than 0 is true, here 2.
    EXPECT_TRUE(tokenizer.NextBool());
    EXPECT_FALSE(tokenizer.NextBool());
    EXPECT_FLOAT_EQ(tokenizer.NextFloat(), 1.5f);
    EXPECT_EQ(tokenizer.Skip(1), 1);
    EXPECT_EQ(tokenizer.GetRemaining(), 0);
    // Past the end: nothing, rather than memory that is not there.
    EXPECT_STREQ(tokenizer.NextToken().CStr(), "");
    EXPECT_EQ(tokenizer.NextInt(), 0);
}

TEST(StringTokenizer, TokenizeAgainStartsOver)
{
    StringTokenizer tokenizer("a b", " ");
    tokenizer.NextToken();
    // One old token has already been read, so getting "x" next shows that the position went back
    // to the start.
    tokenizer.Tokenize("x y", " ");
    EXPECT_EQ(tokenizer.GetCount(), 2);
    EXPECT_STREQ(tokenizer.NextToken().CStr(), "x");
    EXPECT_STREQ(tokenizer.NextTokenPointer()->CStr(), "y");
    // The source stays the text the tokenizer was built with.
    EXPECT_STREQ(tokenizer.GetSource().CStr(), "a b");
    EXPECT_STREQ(StringTokenizer().GetSource().CStr(), "");
}
