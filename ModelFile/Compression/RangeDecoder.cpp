#include "ModelFile/Compression/RangeDecoder.h"

namespace sinew {

RangeDecoder::RangeDecoder(CodedInput& input)
    : input(input)
{
    const uint8_t first = input.NextByte();
    carryBit = first & 1u;
    low = first >> 1;
    nextByte = input.NextByte();
}

uint32_t RangeDecoder::DecodeUniform(uint32_t n)
{
    const uint32_t value = DecodeFrequency(n);
    Update(value, 1, n);
    return value;
}

uint32_t RangeDecoder::DecodeUniformShift(uint32_t shift, uint32_t n)
{
    const uint32_t value = DecodeFrequencyShift(shift, n);
    Update(value, 1, n);
    return value;
}

} // namespace sinew
