/*
 * Turns the raw arguments of a decompression call into a checked SquashSection and passes it to
 * the decoder the caller supplies. Both entry points go through DescribeSection and differ only in
 * the part ends they give it: three for a section, one for a chunk. The && behind that call keeps
 * a section that failed a check from reaching the decoder. The section borrows both buffers, so
 * they must stay valid until the decoder returns.
 */
#include "ModelFile/Compression/SquashFormat.h"
#include "ModelFile/Base/Log.h"

#include <cstring>

namespace sinew {

namespace {

bool DescribeSection(const char* format, bool byteReversed, int32_t storedSize, const void* storedData,
    const int32_t* partEnds, int partCount, void* destination, SquashSection* section)
{
    // Starting from 0 also refuses a negative first end. Equal ends pass and give an empty part;
    // ends 100, 50, 200 fail at part 1. After the loop, previous holds the output size.
    int32_t previous = 0;
    for (int part = 0; part < partCount; ++part) {
        if (partEnds[part] < previous) {
            SINEW_LOG_ERROR(SinewCompressorLogMessage, "%s section has part %d ending at %d, before %d", format, part,
                partEnds[part], previous);
            return false;
        }
        previous = partEnds[part];
        section->partEnds[part] = static_cast<size_t>(partEnds[part]);
    }
    const size_t parameterBytes = kSquashParameterBytes * static_cast<size_t>(partCount);
    // The sign is tested before the cast, which would turn -1 into a huge size. Three parts need
    // at least 36 bytes.
    if (storedSize < 0 || static_cast<size_t>(storedSize) < parameterBytes) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "%s data of %d bytes is too short for its %d parameter sets", format,
            storedSize, partCount);
        return false;
    }
    // A null destination is accepted only when the output is empty.
    if (!storedData || (previous > 0 && !destination)) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "%s decompression called without its buffers", format);
        return false;
    }
    section->stored = static_cast<const uint8_t*>(storedData);
    section->storedSize = static_cast<size_t>(storedSize);
    section->byteReversed = byteReversed;
    section->destination = static_cast<uint8_t*>(destination);
    section->partCount = partCount;
    for (int part = 0; part < partCount; ++part) {
        for (int w = 0; w < 3; ++w) {
            uint32_t word;
            // Copied bytewise because the stored data need not be aligned; word 2 of part 1 lies
            // at 12 + 8 = 20.
            std::memcpy(&word, section->stored + kSquashParameterBytes * part + 4 * w, 4);
            section->parameters[part][w] = byteReversed ? __builtin_bswap32(word) : word;
        }
    }
    return true;
}

} // namespace

bool DecompressSquashSection(const char* format, SquashSectionDecoder decode, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination)
{
    const int32_t ends[] = { stop0, stop1, expandedSize };
    SquashSection section;
    return DescribeSection(format, byteReversed, storedSize, storedData, ends, 3, destination, &section)
        && decode(section);
}

bool DecompressSquashChunk(const char* format, SquashSectionDecoder decode, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t outputSize, void* destination)
{
    SquashSection section;
    return DescribeSection(format, byteReversed, storedSize, storedData, &outputSize, 1, destination, &section)
        && decode(section);
}

} // namespace sinew
