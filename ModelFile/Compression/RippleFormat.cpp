/*
 * Places a plane's bands and maps the numbers used to code their coefficients, without keeping any
 * state. Context sums nearby magnitudes and reduces them through BitLength, while the run-length
 * maps expand symbols into counts. Encoder and decoder share these results, so changing one makes
 * existing images decode differently.
 */
#include "ModelFile/Compression/RippleFormat.h"

#include <algorithm>
#include <cstdlib>

namespace sinew {

namespace {

// Bit lengths of 0 to 128; larger values are compared with powers of two.
constexpr auto kBitLengths = [] {
    struct Table
    {
        uint8_t lengths[129];
    } table {};
    for (uint32_t v = 1; v <= 128; ++v) {
        uint8_t length = 0;
        for (uint32_t rest = v; rest != 0; rest >>= 1)
            ++length;
        table.lengths[v] = length;
    }
    return table;
}();

} // namespace

RippleBand RippleFormat::Band(int32_t index, int32_t paddedWidth, int32_t paddedHeight)
{
    if (index == 0)
        return { 0, 0, 16, paddedWidth >> 4, paddedHeight >> 4 };
    // Indices 1 to 3 are level 4, 10 to 12 level 1. In a 64 x 64 plane index 5 is level 3, kind 1:
    // 8 x 8 values from column 0, row 4, with rows 8 apart.
    const int32_t level = 4 - (index - 1) / 3;
    const int32_t kind = (index - 1) % 3; // 0 HL, 1 LH, 2 HH
    const int32_t w = paddedWidth >> level;
    const int32_t h = paddedHeight >> level;
    const int32_t step = 1 << level;
    return { kind == 1 ? 0 : w, kind == 0 ? 0 : step / 2, step, w, h };
}

int32_t RippleFormat::BitLength(uint32_t value)
{
    if (value <= 128)
        return kBitLengths.lengths[value];
    int32_t length = 8;
    while (length < 15 && value >= (1u << length))
        ++length;
    return length;
}

int32_t RippleFormat::Context(const int16_t* band, size_t rowStride, int32_t width, int32_t x, int32_t y)
{
    auto at = [&](int32_t cx, int32_t cy) {
        return std::abs(int32_t(band[size_t(cy) * rowStride + size_t(std::max(cx, 0))]));
    };
    int32_t left, above, aboveLeft, aboveRight;
    if (y == 0) {
        // No row above: the row itself, shifted, stands in.
        aboveRight = at(x - 1, 0);
        above = at(x - 2, 0);
        aboveLeft = at(x - 3, 0);
        left = at(x - 1, 0);
    } else {
        above = at(x, y - 1);
        left = x == 0 ? above : at(x - 1, y);
        aboveLeft = x == 0 ? above : at(x - 1, y - 1);
        aboveRight = x + 1 < width ? at(x + 1, y - 1) : 0;
    }
    // At the right edge left counts twice in place of the missing neighbour, so the shift by 2
    // still averages four magnitudes.
    const int32_t sum = x + 1 < width ? aboveRight + aboveLeft + above + left : 2 * left + aboveLeft + above;
    return BitLength(uint32_t(sum) >> 2);
}

int32_t RippleFormat::NonZeroRunLength(int32_t symbol)
{
    // 59 stays 59, 60 gives 128 and 61 gives 256.
    return symbol <= 59 ? symbol : 128 << (symbol - 60);
}

int32_t RippleFormat::ZeroRunLength(int32_t symbol)
{
    static constexpr int32_t kLong[] = { 514, 1026, 2050, 3074 };
    if (symbol == 0)
        return 0;
    // 1 gives 3 and 251 gives 253; 252 to 255 index the table, so callers must not pass more than
    // 255.
    return symbol <= 251 ? symbol + 2 : kLong[symbol - 252];
}

} // namespace sinew
