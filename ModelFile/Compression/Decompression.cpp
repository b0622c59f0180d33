/*
 * Entry points that pick a decoder by compression type, for a whole block or for one with two
 * stops, and copy uncompressed data directly. A type without a case is logged and answered with
 * false. SinewGetCompressedBytesPaddingSize tells how much padding goes with a type's stored
 * bytes.
 */
#include "ModelFile/Api/SinewCompression.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Compression/Squash0Decoder.h"
#include "ModelFile/Compression/Squash1Decoder.h"

#include <cstring>

namespace sinew {

namespace {

bool CopyPlain(int32_t storedSize, const void* storedData, int32_t expandedSize, void* destination)
{
    // Ruling out a negative expandedSize first keeps the cast to size_t below from turning it into
    // a huge length. Stored data longer than expandedSize is accepted and its tail ignored.
    if (expandedSize < 0 || storedSize < expandedSize) {
        SINEW_LOG_ERROR(
            SinewCompressorLogMessage, "Stored size %d is smaller than the expanded size %d", storedSize, expandedSize);
        return false;
    }
    // memcpy needs valid pointers even for a length of 0, so an empty block skips it.
    if (expandedSize > 0)
        std::memcpy(destination, storedData, static_cast<size_t>(expandedSize));
    return true;
}

void LogUnrecognized(int32_t compression)
{
    SINEW_LOG_ERROR(SinewCompressorLogMessage, "Unrecognized compression type %d", compression);
}

} // namespace

SINEW_API bool SinewDecompressData(SinewCompression compression, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination)
{
    switch (compression) {
    // Uncompressed data has no use for the stops, so they are ignored here.
    case SinewNoCompression:
        return CopyPlain(storedSize, storedData, expandedSize, destination);
    case SinewSquash0Compression:
        return Squash0DecompressWithStops(
            byteReversed, storedSize, storedData, stop0, stop1, expandedSize, destination);
    case SinewSquash1Compression:
        return Squash1DecompressWithStops(
            byteReversed, storedSize, storedData, stop0, stop1, expandedSize, destination);
    }
    // Each case returns, so only a value that matches none of them gets here.
    LogUnrecognized(int32_t(compression));
    return false;
}

SINEW_API bool SinewDecompressDataChunk(SinewCompression compression, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t expandedSize, void* destination)
{
    switch (compression) {
    case SinewNoCompression:
        return CopyPlain(storedSize, storedData, expandedSize, destination);
    case SinewSquash0Compression:
        return Squash0Decompress(byteReversed, storedSize, storedData, expandedSize, destination);
    case SinewSquash1Compression:
        return SinewSquash1Decompress(byteReversed, storedSize, storedData, expandedSize, destination);
    }
    LogUnrecognized(int32_t(compression));
    return false;
}

SINEW_API int32_t SinewGetCompressedBytesPaddingSize(SinewCompression compression)
{
    // The same 4 bytes that CodedInput::kPaddingBytes lets a decoder read past the stored data;
    // other types, unknown ones included, get 0 without a log message.
    return compression == SinewSquash0Compression || compression == SinewSquash1Compression ? 4 : 0;
}

} // namespace sinew
