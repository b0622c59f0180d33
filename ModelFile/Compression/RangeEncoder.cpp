#include "ModelFile/Compression/RangeEncoder.h"

namespace sinew {

namespace {

constexpr uint32_t kTop = 1u << 31;
constexpr uint32_t kBottom = 1u << 23;
constexpr uint32_t kShift = 23;

} // namespace

void RangeEncoder::Put(uint8_t byte)
{
    if (size >= capacity) {
        overflowed = true;
        return;
    }
    output[size++] = byte;
}

// The first held byte stands for the coder's top bit, which no carry ever
// reaches: it is always 0 and the decoder does not expect it.
void RangeEncoder::ReleaseHeldByte(bool carry)
{
    if (!firstByteDropped)
        firstByteDropped = true;
    else
        Put(static_cast<uint8_t>(heldByte + (carry ? 1 : 0)));
    for (; waitingBytes > 0; --waitingBytes)
        Put(carry ? 0x00 : 0xFF);
}

// A byte whose value a later carry could still raise waits (as 0xFF) until
// the carry is decided.
void RangeEncoder::Normalize()
{
    while (range <= kBottom) {
        if (low < (0xFFu << kShift)) {
            ReleaseHeldByte(false);
            heldByte = static_cast<uint8_t>(low >> kShift);
        } else if (low & kTop) {
            ReleaseHeldByte(true);
            heldByte = static_cast<uint8_t>(low >> kShift);
        } else {
            ++waitingBytes;
        }
        range <<= 8;
        low = (low << 8) & (kTop - 1);
    }
}

void RangeEncoder::Narrow(uint32_t help, uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    const uint32_t below = help * cumulative;
    low += below;
    range = cumulative + frequency < total ? help * frequency : range - below;
}

void RangeEncoder::EncodeFrequency(uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    Normalize();
    Narrow(range / total, cumulative, frequency, total);
}

void RangeEncoder::EncodeFrequencyShift(uint32_t cumulative, uint32_t frequency, uint32_t shift, uint32_t limit)
{
    Normalize();
    Narrow(range >> shift, cumulative, frequency, limit);
}

// All 31 bits of low go out after the held byte, so the decoder reads
// exactly the value low. It peeks at one byte past them, which it never
// uses: that is what the padding after the stored data is for.
size_t RangeEncoder::Finish()
{
    ReleaseHeldByte((low & kTop) != 0);
    low &= kTop - 1;
    Put(static_cast<uint8_t>(low >> 23));
    Put(static_cast<uint8_t>(low >> 15));
    Put(static_cast<uint8_t>(low >> 7));
    Put(static_cast<uint8_t>(low << 1));
    return size;
}

} // namespace sinew
