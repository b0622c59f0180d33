/*
 * Checks how values are put into a text's percent specifiers: which specifier each value takes,
 * how numbers are written and what is left untouched. Most of it is a table of text, values and
 * expected result; a second test covers writing into the string being read, long texts and a null
 * text.
 */
#include "Library/Text/TextFormatter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase
{
    const char* text;
    // The list does not own its values. They live as long as the table only because it is
    // initialised in place with braces, so do not return a FormatCase built elsewhere.
    std::initializer_list<TextFormatter::Value> values;
    const char* expected;
};

} // namespace

TEST(TextFormatter, EachValueFillsTheFirstOpenSpecifierOfItsKindAndEveryOtherPercentStays)
{
    // Values are taken in order, and each looks for the first open specifier of its own kind, so
    // "week %d (%s)" works with the text value given first. Values that find none are dropped.
    // "%%" is passed over as a pair and stays two signs, which keeps the d in "%%d" from being
    // filled. Exact ties go to the even digit: 2.5 gives 2 and 2.25 gives 2.2.
    const FormatCase cases[] = {
        { "Need %d KB", { 42 }, "Need 42 KB" },
        { "%d below zero", { -7 }, "-7 below zero" },
        { "%s, week %d", { "Monday", 3 }, "Monday, week 3" },
        // A translation may put them the other way round.
        { "week %d (%s)", { "Monday", 3 }, "week 3 (Monday)" },
        { "%d and %d", { 1, 2 }, "1 and 2" },
        { "100% sure of %s and %n", { 5 }, "100% sure of %s and %n" },
        { "%% of %d, %i, %f, %", { 9 }, "%% of 9, %i, %f, %" },
        // Real numbers fill "%f" and "%.<digit>f" only, with the point a ".".
        { "%.2f km by %s", { "foot", 12.345 }, "12.35 km by foot" },
        { "%f and %.0f", { 1.5, 2.5 }, "1.500000 and 2" },
        { "%d, %.1f", { 2.25, 7 }, "7, 2.2" },
        { "%.f %.12f %5.1f", { 1.0 }, "%.f %.12f %5.1f" },
        { "%%d stays", { 9 }, "%%d stays" },
        { "no specifier", { 1, "x" }, "no specifier" },
        { "%d %d", { 4 }, "4 %d" },
        // What a value brings is never read again.
        { "%s got %d", { "a %d name", 8 }, "a %d name got 8" },
        { "", { 1 }, "" },
    };
    for (const FormatCase& c : cases)
        EXPECT_STREQ(TextFormatter::Format(c.text, c.values).CStr(), c.expected) << c.text;
}

TEST(TextFormatter, FormattingIntoAStringReadsWhatThatStringHeldAndLongTextsAreWhole)
{
    String text = "Money %d";
    // The source text is the target's own buffer, so the result has to be complete before the
    // target is overwritten.
    TextFormatter::Format(text, text.CStr(), { 600 });
    EXPECT_STREQ(text.CStr(), "Money 600");

    const std::string longPart(300, 'x');
    const String longText = (longPart + " %s " + longPart).c_str();
    String out;
    // The result is 605 characters long, to show that no fixed buffer cuts it.
    TextFormatter::Format(out, longText.CStr(), { "mid" });
    EXPECT_EQ(std::string(out.CStr()), longPart + " mid " + longPart);
    EXPECT_STREQ(TextFormatter::Format(nullptr, { 1 }).CStr(), "");
}
