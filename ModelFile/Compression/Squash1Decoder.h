// Squash1 section decompression: an LZ77 stream of literals and matches whose
// symbols are range coded with deferred models; literals are modelled by the
// output offset modulo 4, distances in three parts.
//
// The decoder is bounded by the stored data (plus the padding the reader
// allocates, which it never reads from) and by the expanded size: corrupt
// data or a parameter set the model block cannot hold is logged and answered
// with false, never with an access outside the two buffers.
#pragma once

#include "ModelFile/Api/SinewCompression.h"

#include <cstdint>

namespace sinew {

// Decodes a section's three parts, ending at Stop0, Stop1 and the expanded size.
bool Squash1DecompressWithStops(bool byteReversed, int32_t storedSize, const void* storedData, int32_t stop0,
    int32_t stop1, int32_t expandedSize, void* destination);

} // namespace sinew
