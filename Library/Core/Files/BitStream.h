// A growable run of bits, written and read most significant bit first.
//
// Bits are read back from the start (or from SetData) in the order written.
// Reading past the bits held gives false and sets an error flag that stays
// set until Clear or SetData.
#pragma once

#include <cstdint>
#include <vector>

class BitStream
{
public:
    virtual ~BitStream() = default;
    virtual void WriteBit(bool bit);
    virtual bool ReadBit();
    // The count lowest bits of value, most significant first; count <= 32.
    virtual void WriteBits(int count, uint32_t value);
    virtual uint32_t ReadBits(int count);

    // Replaces the content with the first (bitCount + 7) / 8 bytes.
    void SetData(const uint8_t* bytes, int bitCount);
    void Clear();

    const std::vector<uint8_t>& Bytes() const { return bytes; }
    int BitCount() const { return bitCount; }
    bool HasError() const { return error; }

private:
    std::vector<uint8_t> bytes;
    int bitPosition = 0;
    int bitCount = 0;
    bool error = false;
};
