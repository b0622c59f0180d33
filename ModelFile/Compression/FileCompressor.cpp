#include "ModelFile/Compression/FileCompressor.h"

#include "ModelFile/Compression/Decompression.h"
#include "ModelFile/Compression/Squash1Compressor.h"
#include "ModelFile/Runtime/Log.h"
#include "ModelFile/Runtime/Memory.h"

#include <algorithm>
#include <cstring>
#include <new>

class SinewFileCompressor
{
public:
    SinewFileCompressor(SinewCompressionWriter* writer, bool byteReversed, Squash1Compressor* squash)
        : writer(writer)
        , byteReversed(byteReversed)
        , squash(squash)
        , squashed(squash != nullptr)
    {
    }
    ~SinewFileCompressor()
    {
        SinewSquash1FreeSimple(squash);
        SinewFree(plainCopy);
    }

    bool Compress(const uint8_t* data, size_t size);
    bool End(int32_t* compressedSize, int32_t* writtenCompression);

private:
    bool Write(const void* data, size_t size);
    bool KeepPlainCopy(const uint8_t* data, size_t size);

    SinewCompressionWriter* writer;
    bool byteReversed;
    // Null for plain storage, and once a Squash1 stream has outgrown its bound.
    Squash1Compressor* squash;
    // The chunks as given, for storing them plainly if the stream outgrows
    // its bound (or refuses a chunk).
    uint8_t* plainCopy = nullptr;
    size_t plainSize = 0;
    size_t plainCapacity = 0;
    bool squashed;
    // A write or an allocation failed: the output is incomplete.
    bool failed = false;
    size_t written = 0;
};

bool SinewFileCompressor::Write(const void* data, size_t size)
{
    if (size == 0)
        return true;
    if (!writer->Write(writer, static_cast<int32_t>(size), data)) {
        SinewLogError(SinewCompressorLogMessage, "Writing %zu compressed bytes failed", size);
        failed = true;
        return false;
    }
    written += size;
    return true;
}

bool SinewFileCompressor::KeepPlainCopy(const uint8_t* data, size_t size)
{
    if (plainSize + size > plainCapacity) {
        const size_t capacity = std::max(plainSize + size, 2 * plainCapacity);
        auto* grown = static_cast<uint8_t*>(SinewAllocateSize(capacity));
        if (!grown) {
            SinewLogError(SinewCompressorLogMessage, "Out of memory for %zu bytes of section data", capacity);
            return false;
        }
        if (plainSize > 0)
            std::memcpy(grown, plainCopy, plainSize);
        SinewFree(plainCopy);
        plainCopy = grown;
        plainCapacity = capacity;
    }
    if (size > 0)
        std::memcpy(plainCopy + plainSize, data, size);
    plainSize += size;
    return true;
}

bool SinewFileCompressor::Compress(const uint8_t* data, size_t size)
{
    if (!squashed)
        return Write(data, size);
    if (!KeepPlainCopy(data, size)) {
        failed = true;
        return false;
    }
    if (squash && !SinewSquash1Compress(squash, static_cast<int32_t>(size), data)) {
        SinewSquash1FreeSimple(squash);
        squash = nullptr;
    }
    return true;
}

bool SinewFileCompressor::End(int32_t* compressedSize, int32_t* writtenCompression)
{
    int32_t compression = SinewNoCompression;
    bool wrote = !failed;
    if (wrote && squashed) {
        void* buffer = nullptr;
        const int32_t size = squash ? SinewSquash1End(squash, &buffer, byteReversed) : 0;
        if (buffer) {
            compression = SinewSquash1Compression;
            wrote = Write(buffer, static_cast<size_t>(size));
        } else {
            SinewLogNote(
                SinewCompressorLogMessage, "Squash1 output outgrew its bound; %zu bytes stored plainly", plainSize);
            wrote = Write(plainCopy, plainSize);
        }
    }
    *compressedSize = wrote ? static_cast<int32_t>(written) : 0;
    if (writtenCompression)
        *writtenCompression = compression;
    return wrote;
}

SinewFileCompressor* SinewBeginFileCompression(
    int32_t expectedSize, int32_t chunkCount, int32_t compression, bool byteReversed, SinewCompressionWriter* writer)
{
    if (compression != SinewNoCompression && compression != SinewSquash0Compression
        && compression != SinewSquash1Compression) {
        SinewLogError(SinewCompressorLogMessage, "Unrecognized compression type %d", compression);
        return nullptr;
    }
    if (!writer) {
        SinewLogError(SinewCompressorLogMessage, "File compression needs a writer");
        return nullptr;
    }
    Squash1Compressor* squash = nullptr;
    if (compression != SinewNoCompression) {
        squash = SinewSquash1BeginSimple(expectedSize, chunkCount);
        if (!squash)
            return nullptr;
    }
    void* block = SinewAllocateAligned(alignof(SinewFileCompressor), sizeof(SinewFileCompressor));
    if (!block) {
        SinewLogError(SinewCompressorLogMessage, "Out of memory for a file compressor");
        SinewSquash1FreeSimple(squash);
        return nullptr;
    }
    return new (block) SinewFileCompressor(writer, byteReversed, squash);
}

bool SinewCompressContentsOfMemory(SinewFileCompressor* compressor, int32_t size, const void* data)
{
    if (!compressor || size < 0 || (size > 0 && !data)) {
        SinewLogError(SinewCompressorLogMessage, "Compressing %d bytes needs a compressor and data", size);
        return false;
    }
    return compressor->Compress(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
}

bool SinewEndFileCompressionAs(SinewFileCompressor* compressor, int32_t* compressedSize, int32_t* writtenCompression)
{
    if (!compressor) {
        *compressedSize = 0;
        return false;
    }
    const bool ended = compressor->End(compressedSize, writtenCompression);
    compressor->~SinewFileCompressor();
    SinewFree(compressor);
    return ended;
}

bool SinewEndFileCompression(SinewFileCompressor* compressor, int32_t* compressedSize)
{
    return SinewEndFileCompressionAs(compressor, compressedSize, nullptr);
}
