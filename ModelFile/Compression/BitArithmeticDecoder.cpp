#include "ModelFile/Compression/BitArithmeticDecoder.h"

#include <algorithm>

namespace sinew {

void BitArithmeticDecoder::BitArithmeticDecoderStart()
{
    code = NextBits(31);
}

uint32_t BitArithmeticDecoder::NextBit()
{
    if (bitsAvailable == 0) {
        bitBuffer = input.NextWord(byteReversed);
        bitsAvailable = 32;
    }
    const uint32_t bit = bitBuffer & 1u;
    bitBuffer >>= 1;
    --bitsAvailable;
    return bit;
}

uint32_t BitArithmeticDecoder::NextBits(int count)
{
    uint32_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits = (bits << 1) | NextBit();
    return bits;
}

uint32_t BitArithmeticDecoder::BitArithmeticDecodeTarget(uint32_t total) const
{
    const uint64_t span = static_cast<uint64_t>(high) - low + 1;
    const uint64_t offset = static_cast<uint64_t>(code - low) + 1;
    // A consistent stream keeps code within [low, high]; the clamp keeps a
    // corrupt one from naming a target outside the model.
    return static_cast<uint32_t>(std::min<uint64_t>((offset * total - 1) / span, total - 1));
}

void BitArithmeticDecoder::BitArithmeticDecodeNarrow(uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    const uint64_t span = static_cast<uint64_t>(high) - low + 1;
    high = static_cast<uint32_t>(low + span * (cumulative + frequency) / total - 1);
    low = static_cast<uint32_t>(low + span * cumulative / total);
    Renormalize();
}

uint32_t BitArithmeticDecoder::BitArithmeticDecodeUniform(uint32_t n)
{
    const uint32_t value = BitArithmeticDecodeTarget(n);
    BitArithmeticDecodeNarrow(value, 1, n);
    return value;
}

void BitArithmeticDecoder::Shift(int count)
{
    low <<= count;
    high = (high << count) | ((1u << count) - 1);
    code = (code << count) | NextBits(count);
}

// Shifts out the leading bits low and high agree on (eight and four at a time
// where possible), then widens an interval that straddles the middle too
// closely.
void BitArithmeticDecoder::Renormalize()
{
    if (((low ^ high) & 0x40000000u) == 0) {
        while (((low ^ high) & 0x7F800000u) == 0)
            Shift(8);
        if (((low ^ high) & 0x78000000u) == 0)
            Shift(4);
        while (((low ^ high) & 0x40000000u) == 0)
            Shift(1);
    }
    while ((low & 0x20000000u) != 0 && (high & 0x20000000u) == 0) {
        low = (low & 0x1FFFFFFFu) << 1;
        high = (high << 1) | 0x40000001u;
        code = ((code ^ 0x20000000u) << 1) | NextBit();
    }
    low &= 0x7FFFFFFFu;
    high &= 0x7FFFFFFFu;
    code &= 0x7FFFFFFFu;
}

} // namespace sinew
