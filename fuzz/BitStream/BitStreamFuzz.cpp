// Any bytes as a run of bits, read as fields of widths that the bits
// themselves give (0 to 32) and written again into a second stream: that
// stream must hold exactly the bits read, and one read past the end must set
// the error flag.
#include "Library/Core/Files/BitStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    // The first byte drops up to 7 bits from the end of the last byte.
    const int bitCount = std::max(static_cast<int>(size - 1) * 8 - (data[0] & 7), 0);
    BitStream in;
    in.SetData(data + 1, bitCount);
    BitStream out;
    int left = bitCount;
    while (left > 0) {
        const int widthBits = std::min(6, left);
        const uint32_t width = in.ReadBits(widthBits);
        out.WriteBits(widthBits, width);
        left -= widthBits;
        const int taken = std::min(static_cast<int>(width % 33), left);
        out.WriteBits(taken, in.ReadBits(taken));
        left -= taken;
    }
    if (in.HasError() || out.BitCount() != bitCount)
        std::abort();
    in.ReadBit();
    if (!in.HasError())
        std::abort();
    // Whole bytes alike, then the bits of the last part byte.
    const size_t whole = static_cast<size_t>(bitCount / 8);
    if (out.Bytes().size() != static_cast<size_t>((bitCount + 7) / 8)
        || (whole > 0 && std::memcmp(out.Bytes().data(), data + 1, whole) != 0))
        std::abort();
    if (bitCount % 8 != 0) {
        const uint8_t mask = static_cast<uint8_t>(0xFF00u >> (bitCount % 8));
        if (out.Bytes()[whole] != (data[1 + whole] & mask))
            std::abort();
    }
    return 0;
}
