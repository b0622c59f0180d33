#include "ModelFile/Base/StringComparison.h"

namespace {

SinewStringComparisonCallback* installedComparison = nullptr;

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

void SinewSetStringComparisonCallback(SinewStringComparisonCallback* compare)
{
    installedComparison = compare;
}

SinewStringComparisonCallback* SinewGetStringComparisonCallback()
{
    return installedComparison;
}

int32_t SinewCompareIgnoringAsciiCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : 1;
    for (;; ++a, ++b) {
        const char x = FoldAscii(*a), y = FoldAscii(*b);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        if (x == '\0')
            return 0;
    }
}

int32_t SinewCompareExactly(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

int32_t SinewCompareNames(const char* a, const char* b)
{
    return installedComparison ? installedComparison(a, b) : SinewCompareIgnoringAsciiCase(a, b);
}

int32_t SinewCompareNamesExactly(const char* a, const char* b)
{
    return installedComparison ? installedComparison(a, b) : SinewCompareExactly(a, b);
}
