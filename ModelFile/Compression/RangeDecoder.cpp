/*
 * Starts the range decoder from the first two input bytes, and decodes uniform values by taking a
 * target and narrowing to an interval one wide, so the target is itself the value.
 */
#include "ModelFile/Compression/RangeDecoder.h"

namespace sinew {

void RangeDecoder::RangeDecoderStart()
{
    const uint8_t first = input.NextByte();
    carryBit = first & 1u;
    low = first >> 1;
    nextByte = input.NextByte();
}

uint32_t RangeDecoder::RangeDecodeUniform(uint32_t n)
{
    const uint32_t value = RangeDecodeFrequency(n);
    RangeDecodeUpdate(value, 1, n);
    return value;
}

uint32_t RangeDecoder::RangeDecodeUniformShift(uint32_t shift, uint32_t n)
{
    const uint32_t value = RangeDecodeFrequencyShift(shift, n);
    RangeDecodeUpdate(value, 1, n);
    return value;
}

} // namespace sinew
