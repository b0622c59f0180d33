// File compression: stores the chunks of one section through a writer,
// plainly or as one Squash1 stream.
//
// Squash0 cannot be written, so there is no compressor for it. A Squash1
// stream that would outgrow its bound (9/8 of the expected size) is dropped
// and the section's bytes are written plainly instead:
// SinewEndFileCompressionAs tells the caller which compression to record for
// the section. Every failure is logged and answered with false or null; End
// frees the compressor whatever happens.
#pragma once

#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

class SinewFileCompressor;

SINEW_API SinewFileCompressor* SinewBeginFileCompression(
    int32_t expectedSize, int32_t chunkCount, int32_t compression, bool byteReversed, SinewFileWriter* writer);

// Compresses the bytes as the next chunk.
SINEW_API bool SinewCompressContentsOfMemory(SinewFileCompressor* compressor, int32_t size, const void* data);

// Compresses what the reader holds from position 0 on as the next chunk.
// Plain storage copies everything the reader yields, bufferSize bytes at a
// time through the caller's buffer; Squash1 reads exactly size bytes into a
// block of its own and fails when fewer arrive.
SINEW_API bool SinewCompressContentsOfReader(
    SinewFileCompressor* compressor, int32_t size, SinewFileReader* reader, int32_t bufferSize, void* buffer);

// Finishes, writes what is left and reports the bytes written; frees the
// compressor. A null compressor gives false and size 0.
SINEW_API bool SinewEndFileCompression(SinewFileCompressor* compressor, int32_t* compressedSize);

// The same, also reporting the compression the bytes were written with.
bool SinewEndFileCompressionAs(SinewFileCompressor* compressor, int32_t* compressedSize, int32_t* writtenCompression);
