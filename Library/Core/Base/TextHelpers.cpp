/*
 * Reads space-separated numbers one character at a time, straight from the text, and matches names
 * against wildcard patterns. The float reader gathers each number in a FloatReader and converts it
 * when a space or the final NUL ends it; the integer reader does the same with a few local
 * variables. Both matchers share one algorithm and differ only in how they compare two characters.
 */
#include "Library/Core/Base/TextHelpers.h"

#include "Library/Core/Base/String.h"

#include <cfloat>
#include <cstdint>

namespace {

// 18 decimal digits always fit a 64-bit mantissa; more add nothing a float
// can show.
constexpr int MaxMantissaDigits = 18;
// Past this, any mantissa gives 0 or a value beyond the float range.
constexpr int64_t MaxExponent = 400;

// One number in the making: its digits as an integer, plus the counts that later place the decimal
// point. A space ends the number only once started is set, so runs of spaces store nothing.
struct FloatReader
{
    int64_t mantissa = 0;
    int mantissaDigits = 0;
    bool negative = false;
    bool afterSeparator = false;
    int fractionDigits = 0;
    int droppedDigits = 0;
    int64_t exponent = 0;
    bool exponentNegative = false;
    bool inExponent = false;
    bool started = false;

    void Digit(int digit)
    {
        started = true;
        if (inExponent) {
            // Growth stops once the exponent reaches 4000, far past MaxExponent, so a long run of
            // digits cannot overflow it.
            if (exponent < MaxExponent * 10)
                exponent = exponent * 10 + digit;
            return;
        }
        // A zero after the separator still shifts the value: "0.05" leaves mantissa 5 with two
        // fraction digits, which is 5 / 100.
        if (mantissaDigits == 0 && digit == 0) {
            // Leading zeros carry no digits of precision.
            fractionDigits += afterSeparator;
            return;
        }
        if (mantissaDigits < MaxMantissaDigits) {
            mantissa = mantissa * 10 + digit;
            ++mantissaDigits;
            fractionDigits += afterSeparator;
        } else if (!afterSeparator) {
            // A digit dropped before the separator still counts as a factor of ten; one dropped
            // after it changes no magnitude, so it is not counted.
            ++droppedDigits;
        }
    }

    float Value() const
    {
        // "1.5e3" has mantissa 15, one fraction digit and exponent 3, so e is 2 and the value 15 *
        // 100.
        int64_t e = (exponentNegative ? -exponent : exponent) - fractionDigits + droppedDigits;
        if (e > MaxExponent)
            e = MaxExponent;
        if (e < -MaxExponent)
            e = -MaxExponent;
        long double scale = 1.0L;
        for (int64_t i = e < 0 ? -e : e; i > 0; --i)
            scale *= 10.0L;
        long double value = static_cast<long double>(mantissa);
        value = e < 0 ? value / scale : value * scale;
        // The value has no sign yet, so this one test limits both ends before the conversion to
        // float.
        if (value > FLT_MAX)
            value = FLT_MAX;
        return static_cast<float>(negative ? -value : value);
    }
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int ParseFloatList(const char* text, int expectedCount, float* values)
{
    int stored = 0;
    FloatReader number;
    for (const char* at = text;; ++at) {
        const char c = *at;
        if ((c == ' ' || c == '\0') && number.started) {
            // The NUL ends a number just as a space does, so the last one is stored too. With the
            // array full, the next complete number ends the loop without being written.
            if (stored == expectedCount)
                break;
            values[stored++] = number.Value();
            number = FloatReader();
        }
        if (c == '\0')
            break;
        if (IsDigit(c)) {
            number.Digit(c - '0');
        } else if (c == '.' || c == ',') {
            number.afterSeparator = true;
            number.started = true;
        } else if (c == '-') {
            if (number.inExponent) {
                number.exponentNegative = true;
            } else {
                number.negative = true;
                number.started = true;
            }
        } else if (c == '+') {
            number.started = number.started || !number.inExponent;
        } else if (c == 'e' || c == 'E') {
            number.inExponent = true;
        }
    }
    return stored;
}

int ParseIntList(const char* text, int expectedCount, int* values)
{
    int stored = 0;
    int64_t value = 0;
    bool negative = false;
    bool started = false;
    for (const char* at = text;; ++at) {
        const char c = *at;
        if ((c == ' ' || c == '\0') && started) {
            if (stored == expectedCount)
                break;
            // The sign goes on after the digits were limited, so the results run from -2147483647
            // to 2147483647.
            values[stored++] = static_cast<int>(negative ? -value : value);
            value = 0;
            negative = false;
            started = false;
        }
        if (c == '\0')
            break;
        if (IsDigit(c)) {
            // Held within the 32-bit range, so a long run of digits saturates.
            value = value * 10 + (c - '0');
            if (value > INT32_MAX)
                value = INT32_MAX;
            started = true;
        } else if (c == '-') {
            negative = true;
            started = true;
        } else if (c == '+') {
            started = true;
        }
    }
    return stored;
}

namespace {

template <class Same> bool MatchWildcards(const char* pattern, const char* text, Same same)
{
    // Greedy with one point of return: after a mismatch the last "*" takes
    // one more character. A later "*" supersedes an earlier one, which is
    // why this never needs to go back further.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern != '\0' && (*pattern == '?' || same(*pattern, *text))) {
            ++pattern;
            ++text;
        } else if (star != nullptr) {
            // For "*ab" against "aab" the "b" first meets the second "a"; the star then takes one
            // "a" and the rest matches from there.
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up, and stars left over match nothing: "ab*" matches "ab".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

} // namespace

bool WildcardMatch(const char* pattern, const char* text)
{
    return MatchWildcards(pattern, text, [](char a, char b) { return a == b; });
}

bool WildcardMatchNoCase(const char* pattern, const char* text)
{
    return MatchWildcards(pattern, text, [](char a, char b) { return String::ToLower(a) == String::ToLower(b); });
}
