/*
 * Compares names by built-in rules or by one comparison the application installs for the whole
 * process. Once installed, it serves both CompareNames and CompareNamesExactly, which then no
 * longer differ.
 */
#include "ModelFile/Base/StringComparison.h"

namespace sinew {

namespace {

SinewStringComparisonCallback* installedComparison = nullptr;

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

SINEW_API void SinewSetStringComparisonCallback(SinewStringComparisonCallback* compare)
{
    installedComparison = compare;
}

SINEW_API SinewStringComparisonCallback* SinewGetStringComparisonCallback()
{
    return installedComparison;
}

int32_t CompareIgnoringAsciiCase(const char* a, const char* b)
{
    // A null against a name gives 1 on either side, so that result says unequal, not which comes
    // first.
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : 1;
    for (;; ++a, ++b) {
        const char x = FoldAscii(*a), y = FoldAscii(*b);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        // Both strings end here, as x equals y. "ARM" and "arm_l" part one step later than "arm",
        // at null against '_', giving -1.
        if (x == '\0')
            return 0;
    }
}

int32_t CompareExactly(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // Only the sign carries meaning: "Bone" against "Bow" gives 'n' - 'w', or -9.
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

int32_t CompareNames(const char* a, const char* b)
{
    return installedComparison ? installedComparison(a, b) : CompareIgnoringAsciiCase(a, b);
}

int32_t CompareNamesExactly(const char* a, const char* b)
{
    return installedComparison ? installedComparison(a, b) : CompareExactly(a, b);
}

} // namespace sinew
