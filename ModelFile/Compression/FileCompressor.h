// The file compressor behind the exported SinewBeginFileCompression ...
// SinewEndFileCompression (ModelFile/Api/SinewCompression.h): the chunks of
// one section stored through a writer, plainly or as one Squash1 stream.
//
// A Squash1 compressor keeps a plain copy of every chunk it is given, so that
// a stream that outgrows its buffer (or refuses a chunk) costs nothing but
// space: End then writes the chunks plainly and reports that it did, and the
// caller records the compression actually written.
#pragma once

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Base/FileWriter.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

class FileCompressor
{
public:
    // A null squash compressor stores plainly.
    FileCompressor(SinewFileWriter* writer, bool byteReversed, SinewSquash1Compressor* squash);
    ~FileCompressor();
    FileCompressor(const FileCompressor&) = delete;
    FileCompressor& operator=(const FileCompressor&) = delete;

    bool Compress(const uint8_t* data, size_t size);
    bool CompressReader(SinewFileReader* reader, size_t size, size_t bufferSize, void* buffer);
    // Writes what is left; the bytes written in all and their compression.
    bool End(int32_t* compressedSize, SinewCompression* writtenCompression);

private:
    bool Write(const void* data, size_t size);
    bool CopyReader(SinewFileReader* reader, size_t bufferSize, void* buffer);

    SinewFileWriter* writer;
    bool byteReversed;
    // Null for plain storage, and once a Squash1 stream has outgrown its bound.
    SinewSquash1Compressor* squash;
    // The chunks as given, for storing them plainly if the stream outgrows
    // its bound (or refuses a chunk).
    MemoryWriter plainCopy;
    bool squashed;
    // A write or an allocation failed: the output is incomplete.
    bool failed = false;
    size_t written = 0;
};

} // namespace sinew
