#include "ModelFile/Compression/Decompression.h"

#include "ModelFile/Runtime/Log.h"

#include <cstring>

// Plain sections only so far; the Squash decoders plug in here.
bool SinewDecompressData(int32_t compression, bool byteReversed, int32_t storedSize, const void* storedData,
                         int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination)
{
    return SinewDecompressDataChunk(compression, byteReversed, storedSize, storedData, expandedSize, destination);
}

bool SinewDecompressDataChunk(int32_t compression, bool byteReversed, int32_t storedSize, const void* storedData,
                              int32_t expandedSize, void* destination)
{
    if (compression != SinewNoCompression) {
        SinewLogError(SinewCompressorLogMessage, "Unrecognized compression type %d", compression);
        return false;
    }
    if (expandedSize < 0 || storedSize < expandedSize) {
        SinewLogError(SinewCompressorLogMessage, "Stored size %d is smaller than the expanded size %d", storedSize,
                      expandedSize);
        return false;
    }
    if (expandedSize > 0)
        std::memcpy(destination, storedData, static_cast<size_t>(expandedSize));
    return true;
}

int32_t SinewGetCompressedBytesPaddingSize(int32_t compression)
{
    return compression == SinewSquash0Compression || compression == SinewSquash1Compression ? 4 : 0;
}
