// Section decompression: the one entry the file reader calls for a section
// whose data is stored compressed (0 plain, 1 Squash0, 2 Squash1).
//
// The decoders are bounded by both the stored size and the expanded size:
// corrupt or short data is reported with a log line and a false result, never
// with a read or write outside the two buffers, so the reader can refuse the
// file before any fix-up runs over partial data.
#pragma once

#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

enum SinewCompression : int32_t
{
    SinewNoCompression = 0,
    SinewSquash0Compression = 1,
    SinewSquash1Compression = 2,
};

// Decodes a whole section whose three parts end at Stop0 and Stop1 of the
// expanded data.
SINEW_API bool SinewDecompressData(int32_t compression, bool byteReversed, int32_t storedSize, const void* storedData,
    int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination);

// Decodes one chunk, without stops.
SINEW_API bool SinewDecompressDataChunk(int32_t compression, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t expandedSize, void* destination);

// Bytes the buffer of stored data must have beyond its stored size.
SINEW_API int32_t SinewGetCompressedBytesPaddingSize(int32_t compression);
