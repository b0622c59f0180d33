// Writers: the one way the library hands bytes out, to the file compressor
// and the file builder alike.
//
// A writer is a record that begins with SinewFileWriter (see
// ModelFile/Api/SinewFiles.h). The memory writer collects the bytes in a
// block of the library's allocator; whole files of the operating system are
// replaced in one step.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

// Appends through the writer; an empty write always succeeds.
bool Write(SinewFileWriter* writer, size_t size, const void* data);

// Replaces a file of the operating system as a whole: the bytes go to a
// private, uniquely named file beside it, which is flushed to the disk and
// then renamed over the destination, so that the destination is never seen
// half-written. False (nothing replaced, nothing left behind) on any failure.
bool WriteWholeFile(const char* fileName, const void* bytes, size_t size);

class MemoryWriter
{
public:
    MemoryWriter();
    ~MemoryWriter();
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;

    SinewFileWriter* Writer() { return &writer; }
    const uint8_t* Bytes() const { return bytes; }
    size_t Size() const { return size; }
    // Hands the block (from the library's allocator) to the caller, who frees
    // it with Free; the writer is empty afterwards.
    uint8_t* Release();

private:
    static bool Append(SinewFileWriter* writer, size_t count, const void* data);

    SinewFileWriter writer; // first: the callback finds the record through it
    uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

} // namespace sinew
