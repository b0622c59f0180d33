#include "ModelFile/Compression/RangeDecoder.h"

#include <algorithm>

namespace {

constexpr uint32_t kBottom = 1u << 23;

} // namespace

RangeDecoder::RangeDecoder(CodedInput& input) : input(input)
{
    const uint8_t first = input.NextByte();
    carryBit = first & 1u;
    low = first >> 1;
    nextByte = input.NextByte();
}

void RangeDecoder::Normalize()
{
    while (range <= kBottom) {
        range <<= 8;
        low = (low << 8) | (carryBit << 7) | (nextByte >> 1);
        carryBit = nextByte & 1u;
        nextByte = input.NextByte();
    }
}

uint32_t RangeDecoder::Target(uint32_t newHelp, uint32_t limit)
{
    help = newHelp;
    return std::min(low / help, limit - 1);
}

uint32_t RangeDecoder::DecodeFrequency(uint32_t total)
{
    Normalize();
    return Target(range / total, total);
}

uint32_t RangeDecoder::DecodeFrequencyShift(uint32_t shift, uint32_t limit)
{
    Normalize();
    return Target(range >> shift, limit);
}

void RangeDecoder::Update(uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    const uint32_t below = help * cumulative;
    low -= below;
    range = cumulative + frequency < total ? help * frequency : range - below;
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
