/*
 * Answers case lookups from two 256-entry tables built at compile time, so a lookup costs a range
 * check and one array read.
 */
#include "Library/Text/CodePage1252.h"

#include <array>

namespace {

constexpr int Codes = 256;

// Each capital with its small letter.
constexpr std::array<std::pair<int, int>, 4> PairsAbove0x80 = { {
    { 0x8A, 0x9A }, // Š š
    { 0x8C, 0x9C }, // Œ œ
    { 0x8E, 0x9E }, // Ž ž
    { 0x9F, 0xFF }, // Ÿ ÿ
} };

// Capitals whose small letter lies 0x20 higher, as 0xC4 and 0xE4. Leaving out 0xD7 also keeps its
// partner 0xF7 unchanged.
constexpr bool IsRangedCapital(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

struct CaseTables
{
    std::array<unsigned char, Codes> lower {};
    std::array<unsigned char, Codes> upper {};

    constexpr CaseTables()
    {
        // Each code first maps to itself, so whatever the later steps leave alone has no other
        // case.
        for (int c = 0; c < Codes; ++c)
            lower[c] = upper[c] = static_cast<unsigned char>(c);
        for (int c = 0; c < Codes; ++c) {
            if (IsRangedCapital(c)) {
                lower[c] = static_cast<unsigned char>(c + 0x20);
                upper[c + 0x20] = static_cast<unsigned char>(c);
            }
        }
        for (const auto& [capital, small] : PairsAbove0x80) {
            lower[capital] = static_cast<unsigned char>(small);
            upper[small] = static_cast<unsigned char>(capital);
        }
    }
};

constexpr CaseTables Tables;

} // namespace

int CodePage1252::ToLower(int code)
{
    return code >= 0 && code < Codes ? Tables.lower[code] : code;
}

int CodePage1252::ToUpper(int code)
{
    return code >= 0 && code < Codes ? Tables.upper[code] : code;
}
