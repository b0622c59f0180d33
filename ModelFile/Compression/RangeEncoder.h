// Range encoder: the writing side of RangeDecoder. Each encode narrows with
// exactly the decoder's arithmetic, so a stream decodes symbol for symbol.
//
// Output goes into a caller's buffer of fixed capacity. An encoder that would
// write past it stops writing and reports Overflowed(); its output is then
// useless and the caller stores the data another way. Finish() writes the
// last bytes so that the decoder needs nothing past the stream but its
// padding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

class RangeEncoder
{
public:
    RangeEncoder(uint8_t* output, size_t capacity)
        : output(output)
        , capacity(capacity)
    {
    }

    void EncodeFrequency(uint32_t cumulative, uint32_t frequency, uint32_t total);
    void EncodeFrequencyShift(uint32_t cumulative, uint32_t frequency, uint32_t shift, uint32_t limit);
    void EncodeUniform(uint32_t value, uint32_t n) { EncodeFrequency(value, 1, n); }
    void EncodeUniformShift(uint32_t value, uint32_t shift, uint32_t n) { EncodeFrequencyShift(value, 1, shift, n); }

    // Flushes the coder; returns the stream's size in bytes.
    size_t Finish();

    bool Overflowed() const { return overflowed; }
    size_t Size() const { return size; }

private:
    void Normalize();
    void Narrow(uint32_t help, uint32_t cumulative, uint32_t frequency, uint32_t total);
    void Put(uint8_t byte);
    // Writes the held byte, raised by a carry, and the bytes waiting on it.
    void ReleaseHeldByte(bool carry);

    uint8_t* output;
    size_t capacity;
    size_t size = 0;
    bool overflowed = false;
    uint32_t low = 0;
    uint32_t range = 1u << 31;
    uint8_t heldByte = 0;
    bool firstByteDropped = false;
    uint32_t waitingBytes = 0;
};

} // namespace sinew
