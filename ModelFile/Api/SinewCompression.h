// Section compression and decompression: Squash0 (read only) and Squash1,
// section by section or chunk by chunk.
//
// The decoders are bounded by both the stored size and the expanded size:
// corrupt or short data is reported with a log line and a false result, never
// with a read or write outside the two buffers, so the reader can refuse the
// file before any fix-up runs over partial data. Squash0 cannot be written.
// A compressor lives in one block of the library's allocator until its End
// or Free; output that would outgrow its bound is not written, and the file
// compressor then stores the section's bytes plainly instead and says so.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewFiles.h"

#include <cstdint>

enum SinewCompression : int32_t
{
    SinewNoCompression = 0,
    SinewSquash0Compression = 1,
    SinewSquash1Compression = 2,
};

// Decodes a whole section whose three parts end at Stop0 and Stop1 of the
// expanded data.
SINEW_API bool SinewDecompressData(SinewCompression compression, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination);

// Decodes one chunk, without stops.
SINEW_API bool SinewDecompressDataChunk(SinewCompression compression, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t expandedSize, void* destination);

// Bytes the buffer of stored data must have beyond its stored size.
SINEW_API int32_t SinewGetCompressedBytesPaddingSize(SinewCompression compression);

// The file compressor: stores the chunks of one section through a writer,
// plainly or as one Squash1 stream. Squash0 cannot be written: asked for it,
// Begin gives null (logged), as for an unknown compression. A Squash1 stream
// that would outgrow 9/8 of the expected size is dropped and the bytes are
// written plainly; End reports the compression actually written, which is
// what a section table must record. Every failure is logged and answered
// with false or null; End frees the compressor whatever happens.
struct SinewFileCompressor;

SINEW_API SinewFileCompressor* SinewBeginFileCompression(
    int32_t expectedSize, int32_t chunkCount, SinewCompression compression, bool byteReversed, SinewFileWriter* writer);

// Compresses the bytes as the next chunk.
SINEW_API bool SinewCompressContentsOfMemory(SinewFileCompressor* compressor, int32_t size, const void* data);

// Compresses what the reader holds from position 0 on as the next chunk.
// Plain storage copies everything the reader yields, bufferSize bytes at a
// time through the caller's buffer; Squash1 reads exactly size bytes into a
// block of its own and fails when fewer arrive.
SINEW_API bool SinewCompressContentsOfReader(
    SinewFileCompressor* compressor, int32_t size, SinewFileReader* reader, int32_t bufferSize, void* buffer);
// The same over the named file, opened with the default open callback; false
// (logged) when it cannot be opened.
SINEW_API bool SinewCompressContentsOfFile(
    SinewFileCompressor* compressor, int32_t size, const char* fileName, int32_t bufferSize, void* buffer);

// Finishes, writes what is left and reports the bytes written and, when
// writtenCompression is not null, their compression: SinewNoCompression for
// plain storage and for a Squash1 stream that fell back to it, else
// SinewSquash1Compression. Frees the compressor. A null compressor gives
// false, size 0 and SinewNoCompression.
SINEW_API bool SinewEndFileCompression(
    SinewFileCompressor* compressor, int32_t* compressedSize, SinewCompression* writtenCompression);

// Squash1 compression, one chunk (one part of a section) at a time. Every
// chunk's parameter set is chosen from the chunk itself, so the decoder's
// models never need more room than the parameters give them.
struct SinewSquash1Compressor;

// Begins a stream for chunkCount chunks of about expectedInputSize bytes in
// all; null (with a log line) for impossible sizes or when memory is short.
SINEW_API SinewSquash1Compressor* SinewSquash1BeginSimple(int32_t expectedInputSize, int32_t chunkCount);

// Compresses the data as the next chunk. False when there is no chunk slot
// left or the output no longer fits its buffer.
SINEW_API bool SinewSquash1Compress(SinewSquash1Compressor* compressor, int32_t size, const void* data);

// Finishes the stream and hands out the buffer (owned by the compressor) and
// its size: the parameter sets, with every word reversed when byteReversed is
// set, then the coded stream. 0 and a null buffer when the output overflowed
// (or there is no compressor).
SINEW_API int32_t SinewSquash1End(SinewSquash1Compressor* compressor, void** buffer, bool byteReversed);

SINEW_API void SinewSquash1FreeSimple(SinewSquash1Compressor* compressor);

// Bytes an input buffer is expected to have beyond its data. This compressor
// never reads them; they are kept for callers that size buffers by it.
SINEW_API int32_t SinewGetSquash1CompressBufferPaddingSize();

// Squash1 decompression of one chunk.
// Decodes one chunk of outputSize bytes.
SINEW_API bool SinewSquash1Decompress(
    bool byteReversed, int32_t storedSize, const void* storedData, int32_t outputSize, void* destination);

// Bytes the buffer of stored data must have beyond its stored size.
SINEW_API int32_t SinewGetSquash1DecompressBufferPaddingSize();
