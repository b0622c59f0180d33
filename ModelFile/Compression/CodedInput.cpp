/*
 * Assembles a word from four bytes, the first read as the lowest.
 */
#include "ModelFile/Compression/CodedInput.h"

namespace sinew {

uint32_t CodedInput::NextWord(bool byteReversed)
{
    // Tested before the reads below move position.
    const bool whole = position + 4 <= size;
    uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8)
        word |= static_cast<uint32_t>(NextByte()) << shift;
    return whole && byteReversed ? __builtin_bswap32(word) : word;
}

} // namespace sinew
