/*
 * Turns cumulative intervals into a bit stream: Encode narrows [low, high], Renormalize shifts out
 * the leading bits both ends agree on, and PutBit gathers them into words. Finish must be the last
 * call, made once, since it spends low and pads the last word.
 */
#include "ModelFile/Compression/BitArithmeticEncoder.h"

namespace sinew {

void BitArithmeticEncoder::PutBit(uint32_t bit)
{
    word |= bit << wordBits;
    if (++wordBits < 32)
        return;
    for (int shift = 0; shift < 32; shift += 8) {
        if (size >= capacity) {
            overflowed = true;
            break;
        }
        output[size++] = static_cast<uint8_t>(word >> shift);
    }
    word = 0;
    wordBits = 0;
}

void BitArithmeticEncoder::EmitLeadingBits(int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t bit = (low >> (30 - i)) & 1u;
        PutBit(bit);
        if (i == 0) {
            for (; waitingBits > 0; --waitingBits)
                PutBit(bit ^ 1u);
        }
    }
    low <<= count;
    high = (high << count) | ((1u << count) - 1);
}

void BitArithmeticEncoder::Encode(uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    // high is set before low because both formulas start from the old low.
    const uint64_t span = static_cast<uint64_t>(high) - low + 1;
    high = static_cast<uint32_t>(low + span * (cumulative + frequency) / total - 1);
    low = static_cast<uint32_t>(low + span * cumulative / total);
    Renormalize();
}

void BitArithmeticEncoder::Renormalize()
{
    if (((low ^ high) & 0x40000000u) == 0) {
        while (((low ^ high) & 0x7F800000u) == 0)
            EmitLeadingBits(8);
        if (((low ^ high) & 0x78000000u) == 0)
            EmitLeadingBits(4);
        while (((low ^ high) & 0x40000000u) == 0)
            EmitLeadingBits(1);
    }
    // Here low starts with 01 and high with 10, so the next bit is undecided; the second bit is
    // dropped and counted in waitingBits. From 0x30000000 and 0x4FFFFFFF two rounds lead, once
    // masked, to 0 and 0x7FFFFFFF with two bits waiting.
    while ((low & 0x20000000u) != 0 && (high & 0x20000000u) == 0) {
        ++waitingBits;
        low = (low & 0x1FFFFFFFu) << 1;
        high = (high << 1) | 0x40000001u;
    }
    low &= 0x7FFFFFFFu;
    high &= 0x7FFFFFFFu;
}

size_t BitArithmeticEncoder::Finish()
{
    EmitLeadingBits(31);
    while (wordBits != 0)
        PutBit(0);
    return size;
}

} // namespace sinew
