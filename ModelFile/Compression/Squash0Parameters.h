// The parameter set of one Squash0 part and the models it sizes.
//
// Three words: literal alphabet and window in the first, max symbols of the
// literal and high-distance models in the second, max symbols of the length
// models (a byte per group of 16) in the third. A distance d is coded as
// d - 1 = 4 r + q: q with the low-distance model, r with the high-distance
// model.
#pragma once

#include "ModelFile/Compression/SquashFormat.h"

#include <cstdint>

namespace sinew {

struct Squash0Parameters
{
    static constexpr uint32_t kMaxLiteralSymbols = 256;
    static constexpr uint32_t kMaxHighSymbols = 65535;

    uint32_t words[3];

    uint32_t LiteralAlphabet() const { return words[0] & 0x1FFu; }
    uint32_t Window() const { return words[0] >> 9; }
    uint16_t LiteralMaxSymbols() const { return static_cast<uint16_t>(words[1] & 0x1FFu); }
    uint32_t HighMaxSymbols() const { return words[1] >> 9; }
    uint16_t LengthMaxSymbols(uint32_t model) const { return SquashLengthMaxSymbols(words[2], model); }
    uint32_t LowAlphabet() const { return words[0] < 2048 ? Window() : 4; }

    bool Fits() const
    {
        return LiteralMaxSymbols() <= kMaxLiteralSymbols && HighMaxSymbols() <= kMaxHighSymbols
            && SquashLengthModelsFit(words[2]);
    }

    // The alphabet a new high-distance symbol is decoded over, given the
    // distances possible so far: min (window, bytes output in the part).
    static uint32_t HighEscapeAlphabet(uint32_t reach) { return reach / 4 + 1; }
};

} // namespace sinew
