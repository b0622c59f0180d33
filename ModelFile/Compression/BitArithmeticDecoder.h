// Bit-level arithmetic decoder over a stream of 32-bit words whose bits are
// taken least significant first, with a 31-bit interval [low, high] and the
// next 31 stream bits in code.
//
// It never fails by itself: a corrupt stream yields wrong targets (always
// below the total asked for) and a stream read past its padding shows up as
// Overrun(), which the callers check after each step.
#pragma once

#include "ModelFile/Compression/CodedInput.h"

#include <cstdint>

namespace sinew {

class BitArithmeticDecoder
{
public:
    BitArithmeticDecoder(CodedInput& input, bool byteReversed)
        : input(input)
        , byteReversed(byteReversed)
    {
        BitArithmeticDecoderStart();
    }

    // A target in [0, total) for a symbol whose interval is then passed to BitArithmeticDecodeNarrow.
    uint32_t BitArithmeticDecodeTarget(uint32_t total) const;
    void BitArithmeticDecodeNarrow(uint32_t cumulative, uint32_t frequency, uint32_t total);
    // A value uniform over [0, n); n must be at least 1.
    uint32_t BitArithmeticDecodeUniform(uint32_t n);

    bool Overrun() const { return input.Overrun(); }

private:
    // low 0, high 0x7FFFFFFF and code the first 31 bits of the stream.
    void BitArithmeticDecoderStart();
    uint32_t NextBit();
    // The next count bits, the earliest as the most significant.
    uint32_t NextBits(int count);
    void Shift(int count);
    void Renormalize();

    CodedInput& input;
    bool byteReversed;
    uint32_t bitBuffer = 0;
    int bitsAvailable = 0;
    uint32_t low = 0;
    uint32_t high = 0x7FFFFFFF;
    uint32_t code = 0;
};

} // namespace sinew
