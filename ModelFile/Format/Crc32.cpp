/*
 * Computes the CRC-32 one byte at a time from a 256-entry table built at compile time, so the
 * running value can pass from one piece to the next.
 */
#include "ModelFile/Format/Crc32.h"

#include <array>

namespace sinew {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table = {};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t value = byte;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[byte] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

} // namespace

uint32_t AddToCRC32(uint32_t running, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The low byte, mixed with the input, picks the entry that replaces eight single-bit shifts.
    for (size_t i = 0; i < size; ++i)
        running = kTable[(running ^ bytes[i]) & 0xFF] ^ (running >> 8);
    return running;
}

SINEW_API uint32_t SinewComputeCRC32(const void* data, size_t size)
{
    return EndCRC32(AddToCRC32(BeginCRC32, data, size));
}

} // namespace sinew
