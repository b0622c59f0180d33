/*
 * Packs bits into bytes from the top bit down. Writing and reading move the same position, so
 * written bits are read by handing Bytes and BitCount to another stream's SetData.
 */
#include "Library/Core/Files/BitStream.h"

#include <cstddef>

void BitStream::WriteBit(bool bit)
{
    const size_t byte = static_cast<size_t>(bitPosition / 8);
    if (byte >= bytes.size())
        bytes.push_back(0);
    // Bit 9 goes to byte 1 with the mask 0x40.
    if (bit)
        bytes[byte] |= static_cast<uint8_t>(0x80u >> (bitPosition % 8));
    ++bitPosition;
    ++bitCount;
}

bool BitStream::ReadBit()
{
    if (bitPosition >= bitCount) {
        error = true;
        return false;
    }
    const bool bit = (bytes[bitPosition / 8] >> (7 - bitPosition % 8)) & 1u;
    ++bitPosition;
    return bit;
}

void BitStream::WriteBits(int count, uint32_t value)
{
    // Three bits of the value 5 go out as 1, 0, 1. The limit of 32 keeps the shift within the
    // value's width.
    for (int i = (count < 32 ? count : 32) - 1; i >= 0; --i)
        WriteBit((value >> i) & 1u);
}

uint32_t BitStream::ReadBits(int count)
{
    uint32_t value = 0;
    // Bits missing at the end come in as zeros and set the error flag.
    for (int i = 0; i < count; ++i)
        value = value << 1 | (ReadBit() ? 1u : 0u);
    return value;
}

void BitStream::SetData(const uint8_t* data, int count)
{
    const int byteCount = count > 0 ? (count + 7) / 8 : 0;
    bytes.assign(data, data + byteCount);
    bitCount = count > 0 ? count : 0;
    bitPosition = 0;
    error = false;
}

void BitStream::Clear()
{
    bytes.clear();
    bitPosition = 0;
    bitCount = 0;
    error = false;
}
