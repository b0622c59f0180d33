// Squash0 section decompression: the older LZ77 stream of literals and
// matches, coded with the bit arithmetic coder and bucketed models. Files are
// no longer written with it, but every reader decodes it.
//
// The decoder is bounded by the stored data (plus the padding the reader
// allocates, which it never reads from) and by the expanded size: corrupt
// data or a parameter set the model block cannot hold is logged and answered
// with false, never with an access outside the two buffers.
#pragma once

#include <cstdint>

namespace sinew {

// Decodes a section's three parts, ending at Stop0, Stop1 and the expanded size.
bool Squash0DecompressWithStops(bool byteReversed, int32_t storedSize, const void* storedData, int32_t stop0,
    int32_t stop1, int32_t expandedSize, void* destination);

// Decodes one chunk of outputSize bytes.
bool Squash0Decompress(
    bool byteReversed, int32_t storedSize, const void* storedData, int32_t outputSize, void* destination);

} // namespace sinew
