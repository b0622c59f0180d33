// The parameter set of one Squash1 part and the models it sizes.
//
// Three words: literal alphabet and window in the first, max symbols of the
// literal and high-distance models in the second, max symbols of the length
// models (a byte per group of 16) in the third. A distance d is coded as
// d - 1 = 1024 c + 4 q + p: p with the low-distance model, c with the
// high-distance model and q with middle-distance model c.
#pragma once

#include "ModelFile/Compression/SquashFormat.h"

#include <cstdint>

namespace sinew {

struct Squash1Parameters
{
    static constexpr uint32_t kMaxWindow = 0x3FFFF;
    static constexpr uint32_t kMaxLiteralSymbols = 256;
    static constexpr uint32_t kMaxHighSymbols = 256;

    uint32_t words[3];

    uint32_t LiteralAlphabet() const { return words[0] & 0x1FFu; }
    uint32_t Window() const { return words[0] >> 9; }
    uint16_t LiteralMaxSymbols() const { return static_cast<uint16_t>(words[1] & 0x1FFu); }
    uint32_t HighMaxSymbols() const { return (words[1] >> 19) + 1; }
    uint16_t LengthMaxSymbols(uint32_t model) const { return SquashLengthMaxSymbols(words[2], model); }

    uint32_t LowAlphabet() const { return Window() <= 3 ? Window() + 1 : 4; }
    uint32_t MiddleAlphabet() const { return Window() < 1024 ? Window() / 4 + 1 : 256; }
    uint32_t MiddleModelCount() const { return (Window() >> 10) + 1; }

    // Whether the models of this set fit the decoder's fixed model block.
    bool Fits() const
    {
        return Window() <= kMaxWindow && LiteralMaxSymbols() <= kMaxLiteralSymbols
            && HighMaxSymbols() <= kMaxHighSymbols && SquashLengthModelsFit(words[2]);
    }

    // The alphabets a new distance symbol is decoded over, given the
    // distances possible so far: min (window, bytes output in the part).
    static uint32_t HighEscapeAlphabet(uint32_t reach) { return (reach >> 10) + 1; }
    static uint32_t MiddleEscapeAlphabet(uint32_t reach) { return reach < 1024 ? reach / 4 + 1 : 256; }
};

// The models of one part, for a decoder (DeferredModel) or an encoder
// (DeferredModelEncoder), initialised afresh from each part's parameter set.
template <typename Model> struct Squash1Models
{
    Model literal[4];
    Model length[kSquashLengthCodes];
    Model low;
    Model high;
    Model middle[256];

    void Init(const Squash1Parameters& parameters)
    {
        const int32_t literalAlphabet = static_cast<int32_t>(parameters.LiteralAlphabet());
        for (Model& model : literal)
            model.DeferredModelInit(literalAlphabet - 1, parameters.LiteralMaxSymbols());
        for (uint32_t code = 0; code < kSquashLengthCodes; ++code)
            length[code].DeferredModelInit(kSquashLengthCodes - 1, parameters.LengthMaxSymbols(code));
        const uint32_t lowAlphabet = parameters.LowAlphabet();
        low.DeferredModelInit(static_cast<int32_t>(lowAlphabet) - 1, static_cast<uint16_t>(lowAlphabet));
        const uint32_t middleCount = parameters.MiddleModelCount();
        high.DeferredModelInit(
            static_cast<int32_t>(middleCount) - 1, static_cast<uint16_t>(parameters.HighMaxSymbols()));
        const uint32_t middleAlphabet = parameters.MiddleAlphabet();
        for (uint32_t c = 0; c < middleCount; ++c)
            middle[c].DeferredModelInit(
                static_cast<int32_t>(middleAlphabet) - 1, static_cast<uint16_t>(middleAlphabet));
    }
};

} // namespace sinew
