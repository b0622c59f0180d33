// Bit-level arithmetic encoder: the writing side of BitArithmeticDecoder.
// It narrows with the decoder's formulas and writes the bits the decoder
// shifts in, least significant first into 32-bit little-endian words.
//
// Output goes into a caller's buffer of fixed capacity. An encoder that would
// write past it stops writing and reports Overflowed(). Finish() writes all
// 31 bits of low, so the decoder never has to read past the stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

class BitArithmeticEncoder
{
public:
    BitArithmeticEncoder(uint8_t* output, size_t capacity)
        : output(output)
        , capacity(capacity)
    {
    }

    void Encode(uint32_t cumulative, uint32_t frequency, uint32_t total);
    void EncodeUniform(uint32_t value, uint32_t n) { Encode(value, 1, n); }

    // Flushes the coder; returns the stream's size in bytes (whole words).
    size_t Finish();

    bool Overflowed() const { return overflowed; }

private:
    void Renormalize();
    // Writes the top count bits of low (from bit 30 down), the bits waiting on
    // an undecided middle following the first of them, inverted.
    void EmitLeadingBits(int count);
    void PutBit(uint32_t bit);

    uint8_t* output;
    size_t capacity;
    size_t size = 0;
    bool overflowed = false;
    uint32_t low = 0;
    uint32_t high = 0x7FFFFFFF;
    uint32_t waitingBits = 0;
    uint32_t word = 0;
    int wordBits = 0;
};

} // namespace sinew
