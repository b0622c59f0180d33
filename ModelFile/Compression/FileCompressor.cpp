/*
 * Stores the chunks of a section through a writer, either passing them straight on or holding them
 * until the end. In Squash1 mode each chunk goes both to a plain copy in memory and to the Squash1
 * stream, and End picks which of the two reaches the writer. The exported functions wrap this as
 * begin, any number of content calls, then end, which also destroys the handle. A failed write or
 * plain copy is remembered in a flag that makes End fail too.
 */
#include "ModelFile/Compression/FileCompressor.h"

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sinew {

// squashed records the mode chosen here, because squash itself may turn null later while the
// chunks still wait in plainCopy.
FileCompressor::FileCompressor(SinewFileWriter* writer, bool byteReversed, SinewSquash1Compressor* squash)
    : writer(writer)
    , byteReversed(byteReversed)
    , squash(squash)
    , squashed(squash != nullptr)
{
}

// The compressor owns squash from construction on. It is null here for plain storage and after a
// refused chunk.
FileCompressor::~FileCompressor()
{
    SinewSquash1FreeSimple(squash);
}

// Only successful writes add to written, which End reports as the compressed size; a failure is
// kept in failed, so End cannot report success afterwards.
bool FileCompressor::Write(const void* data, size_t size)
{
    if (!sinew::Write(writer, size, data)) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Writing %zu compressed bytes failed", size);
        failed = true;
        return false;
    }
    written += size;
    return true;
}

bool FileCompressor::Compress(const uint8_t* data, size_t size)
{
    if (!squashed)
        return Write(data, size);
    // The copy is made before Squash1 sees the chunk, so a refused chunk is already in it and
    // nothing has to be asked for again.
    if (!sinew::Write(plainCopy.Writer(), size, data)) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for %zu bytes of section data", size);
        failed = true;
        return false;
    }
    // A refusal is not an error to the caller. The stream is dropped for good, later chunks go
    // only to plainCopy, and End finds squash null and stores the copy.
    if (squash && !SinewSquash1Compress(squash, static_cast<int32_t>(size), data)) {
        SinewSquash1FreeSimple(squash);
        squash = nullptr;
    }
    return true;
}

bool FileCompressor::CopyReader(SinewFileReader* reader, size_t bufferSize, void* buffer)
{
    if (bufferSize == 0 || buffer == nullptr) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Copying a reader needs a buffer");
        return false;
    }
    // Reads take 32-bit sizes and positions, so the chunk is clamped here and the loop ends once
    // the position passes INT32_MAX. The copy runs until the reader returns no more bytes.
    const int32_t chunk = int32_t(std::min(bufferSize, size_t(INT32_MAX)));
    for (size_t position = 0; position <= size_t(INT32_MAX);) {
        const int32_t count = reader->ReadAtMost(__FILE__, __LINE__, reader, int32_t(position), chunk, buffer);
        if (count <= 0)
            return true;
        // A count above chunk would make Write read past what the buffer was offered for.
        if (count > chunk) {
            SINEW_LOG_ERROR(SinewCompressorLogMessage, "Reader returned %d bytes for a read of %d", count, chunk);
            return false;
        }
        if (!Write(buffer, size_t(count)))
            return false;
        position += size_t(count);
    }
    return true;
}

bool FileCompressor::CompressReader(SinewFileReader* reader, size_t size, size_t bufferSize, void* buffer)
{
    if (!squashed)
        return CopyReader(reader, bufferSize, buffer);
    // Squash1 input is read whole into one block, with the padding the library asks for behind it;
    // Compress is still given the size without padding. The caller's buffer is not used in this
    // mode.
    auto* block = static_cast<uint8_t*>(AllocateSize(size + size_t(SinewGetSquash1CompressBufferPaddingSize())));
    if (block == nullptr) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for %zu bytes of section data", size);
        return false;
    }
    const bool read = ReadExactly(reader, 0, size, block);
    if (!read)
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Unable to read %zu bytes to compress", size);
    // A short read never reaches Compress, so no partly filled block enters the stream or the
    // plain copy. The block is freed on both paths.
    const bool compressed = read && Compress(block, size);
    Free(block);
    return compressed;
}

// In Squash1 mode nothing has reached the writer before this point. After an earlier failure
// nothing more is written, the size is 0 and the result false; writtenCompression may be null,
// compressedSize may not.
bool FileCompressor::End(int32_t* compressedSize, SinewCompression* writtenCompression)
{
    SinewCompression compression = SinewNoCompression;
    bool wrote = !failed;
    if (wrote && squashed) {
        void* buffer = nullptr;
        const int32_t size = squash ? SinewSquash1End(squash, &buffer, byteReversed) : 0;
        // No buffer means that the stream was dropped earlier or did not end within its bound. The
        // plain copy is written instead and compression stays SinewNoCompression, which the caller
        // must record for the data to be read back.
        if (buffer) {
            compression = SinewSquash1Compression;
            wrote = Write(buffer, static_cast<size_t>(size));
        } else {
            SINEW_LOG_NOTE(SinewCompressorLogMessage, "Squash1 output outgrew its bound; %zu bytes stored plainly",
                plainCopy.Size());
            wrote = Write(plainCopy.Bytes(), plainCopy.Size());
        }
    }
    *compressedSize = wrote ? static_cast<int32_t>(written) : 0;
    if (writtenCompression)
        *writtenCompression = compression;
    return wrote;
}

} // namespace sinew

// The exported handle is the compressor itself.
struct SinewFileCompressor : sinew::FileCompressor
{
    using sinew::FileCompressor::FileCompressor;
};

namespace sinew {

// Returns null on any refusal, and otherwise a handle that SinewEndFileCompression must release.
// expectedSize and chunkCount matter only to Squash1.
SINEW_API SinewFileCompressor* SinewBeginFileCompression(
    int32_t expectedSize, int32_t chunkCount, SinewCompression compression, bool byteReversed, SinewFileWriter* writer)
{
    // Squash0 has no encoder: its callers choose what to write instead.
    if (compression == SinewSquash0Compression) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Squash0 compression cannot be written");
        return nullptr;
    }
    if (compression != SinewNoCompression && compression != SinewSquash1Compression) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Unrecognized compression type %d", int32_t(compression));
        return nullptr;
    }
    if (!writer) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "File compression needs a writer");
        return nullptr;
    }
    SinewSquash1Compressor* squash = nullptr;
    if (compression != SinewNoCompression) {
        squash = SinewSquash1BeginSimple(expectedSize, chunkCount);
        if (!squash)
            return nullptr;
    }
    void* block = AllocateAligned(alignof(SinewFileCompressor), sizeof(SinewFileCompressor));
    if (!block) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for a file compressor");
        // No FileCompressor exists yet to own squash, so it is released here.
        SinewSquash1FreeSimple(squash);
        return nullptr;
    }
    return new (block) SinewFileCompressor(writer, byteReversed, squash);
}

SINEW_API bool SinewCompressContentsOfMemory(SinewFileCompressor* compressor, int32_t size, const void* data)
{
    // Null data is accepted for an empty chunk only.
    if (!compressor || size < 0 || (size > 0 && !data)) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Compressing %d bytes needs a compressor and data", size);
        return false;
    }
    return compressor->Compress(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
}

SINEW_API bool SinewCompressContentsOfReader(
    SinewFileCompressor* compressor, int32_t size, SinewFileReader* reader, int32_t bufferSize, void* buffer)
{
    if (!compressor || !reader || size < 0) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Compressing %d bytes needs a compressor and a reader", size);
        return false;
    }
    // A negative bufferSize becomes 0 before the cast, which would otherwise turn it into a huge
    // size; plain copying then rejects it.
    return compressor->CompressReader(reader, size_t(size), size_t(std::max(bufferSize, 0)), buffer);
}

SINEW_API bool SinewCompressContentsOfFile(
    SinewFileCompressor* compressor, int32_t size, const char* fileName, int32_t bufferSize, void* buffer)
{
    SinewFileReader* reader = fileName ? OpenFileReader(fileName) : nullptr;
    if (!reader) {
        SINEW_LOG_ERROR(
            SinewCompressorLogMessage, "Unable to open %s for compression", fileName ? fileName : "(no file name)");
        return false;
    }
    // A null compressor or negative size is caught in this call, so the reader is closed below in
    // those cases as well.
    const bool compressed = SinewCompressContentsOfReader(compressor, size, reader, bufferSize, buffer);
    CloseFileReader(reader);
    return compressed;
}

SINEW_API bool SinewEndFileCompression(
    SinewFileCompressor* compressor, int32_t* compressedSize, SinewCompression* writtenCompression)
{
    // Set before the handle is checked, so the caller gets a defined value even for a null
    // compressor.
    if (writtenCompression)
        *writtenCompression = SinewNoCompression;
    if (!compressor) {
        *compressedSize = 0;
        return false;
    }
    const bool ended = compressor->End(compressedSize, writtenCompression);
    // The object was built by placement new in an aligned block, so it is destroyed by hand before
    // the block is freed. This happens even when End failed: the handle is gone after this call.
    compressor->~SinewFileCompressor();
    Free(compressor);
    return ended;
}

} // namespace sinew
