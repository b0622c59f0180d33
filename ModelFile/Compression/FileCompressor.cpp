#include "ModelFile/Compression/FileCompressor.h"

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>
#include <new>

struct SinewFileCompressor
{
public:
    SinewFileCompressor(SinewFileWriter* writer, bool byteReversed, SinewSquash1Compressor* squash)
        : writer(writer)
        , byteReversed(byteReversed)
        , squash(squash)
        , squashed(squash != nullptr)
    {
    }
    ~SinewFileCompressor() { SinewSquash1FreeSimple(squash); }

    bool Compress(const uint8_t* data, size_t size);
    bool CompressReader(SinewFileReader* reader, size_t size, size_t bufferSize, void* buffer);
    bool End(int32_t* compressedSize, int32_t* writtenCompression);

private:
    bool Write(const void* data, size_t size);
    bool CopyReader(SinewFileReader* reader, size_t bufferSize, void* buffer);

    SinewFileWriter* writer;
    bool byteReversed;
    // Null for plain storage, and once a Squash1 stream has outgrown its bound.
    SinewSquash1Compressor* squash;
    // The chunks as given, for storing them plainly if the stream outgrows
    // its bound (or refuses a chunk).
    SinewMemoryWriter plainCopy;
    bool squashed;
    // A write or an allocation failed: the output is incomplete.
    bool failed = false;
    size_t written = 0;
};

bool SinewFileCompressor::Write(const void* data, size_t size)
{
    if (!SinewWrite(writer, size, data)) {
        SinewLogError(SinewCompressorLogMessage, "Writing %zu compressed bytes failed", size);
        failed = true;
        return false;
    }
    written += size;
    return true;
}

bool SinewFileCompressor::Compress(const uint8_t* data, size_t size)
{
    if (!squashed)
        return Write(data, size);
    if (!SinewWrite(plainCopy.Writer(), size, data)) {
        SinewLogError(SinewCompressorLogMessage, "Out of memory for %zu bytes of section data", size);
        failed = true;
        return false;
    }
    if (squash && !SinewSquash1Compress(squash, static_cast<int32_t>(size), data)) {
        SinewSquash1FreeSimple(squash);
        squash = nullptr;
    }
    return true;
}

bool SinewFileCompressor::CopyReader(SinewFileReader* reader, size_t bufferSize, void* buffer)
{
    if (bufferSize == 0 || buffer == nullptr) {
        SinewLogError(SinewCompressorLogMessage, "Copying a reader needs a buffer");
        return false;
    }
    const int32_t chunk = int32_t(std::min(bufferSize, size_t(INT32_MAX)));
    for (size_t position = 0; position <= size_t(INT32_MAX);) {
        const int32_t count = reader->ReadAtMost(__FILE__, __LINE__, reader, int32_t(position), chunk, buffer);
        if (count <= 0)
            return true;
        if (count > chunk) {
            SinewLogError(SinewCompressorLogMessage, "Reader returned %d bytes for a read of %d", count, chunk);
            return false;
        }
        if (!Write(buffer, size_t(count)))
            return false;
        position += size_t(count);
    }
    return true;
}

bool SinewFileCompressor::CompressReader(SinewFileReader* reader, size_t size, size_t bufferSize, void* buffer)
{
    if (!squashed)
        return CopyReader(reader, bufferSize, buffer);
    auto* block = static_cast<uint8_t*>(SinewAllocateSize(size + size_t(SinewGetSquash1CompressBufferPaddingSize())));
    if (block == nullptr) {
        SinewLogError(SinewCompressorLogMessage, "Out of memory for %zu bytes of section data", size);
        return false;
    }
    const bool read = SinewReadExactly(reader, 0, size, block);
    if (!read)
        SinewLogError(SinewCompressorLogMessage, "Unable to read %zu bytes to compress", size);
    const bool compressed = read && Compress(block, size);
    SinewFree(block);
    return compressed;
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
            SinewLogNote(SinewCompressorLogMessage, "Squash1 output outgrew its bound; %zu bytes stored plainly",
                plainCopy.Size());
            wrote = Write(plainCopy.Bytes(), plainCopy.Size());
        }
    }
    *compressedSize = wrote ? static_cast<int32_t>(written) : 0;
    if (writtenCompression)
        *writtenCompression = compression;
    return wrote;
}

SinewFileCompressor* SinewBeginFileCompression(
    int32_t expectedSize, int32_t chunkCount, int32_t compression, bool byteReversed, SinewFileWriter* writer)
{
    // Squash0 has no encoder; every reader decodes Squash1, so a request for
    // it gets Squash1 rather than no file at all.
    if (compression == SinewSquash0Compression)
        compression = SinewSquash1Compression;
    if (compression != SinewNoCompression && compression != SinewSquash1Compression) {
        SinewLogError(SinewCompressorLogMessage, "Unrecognized compression type %d", compression);
        return nullptr;
    }
    if (!writer) {
        SinewLogError(SinewCompressorLogMessage, "File compression needs a writer");
        return nullptr;
    }
    SinewSquash1Compressor* squash = nullptr;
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

bool SinewCompressContentsOfReader(
    SinewFileCompressor* compressor, int32_t size, SinewFileReader* reader, int32_t bufferSize, void* buffer)
{
    if (!compressor || !reader || size < 0) {
        SinewLogError(SinewCompressorLogMessage, "Compressing %d bytes needs a compressor and a reader", size);
        return false;
    }
    return compressor->CompressReader(reader, size_t(size), size_t(std::max(bufferSize, 0)), buffer);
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
