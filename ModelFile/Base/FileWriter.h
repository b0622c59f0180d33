// Writers: the one way the library hands bytes out, to the file compressor
// and the file builder alike.
//
// A writer is a record that begins with SinewFileWriter (see
// ModelFile/Api/SinewFiles.h). The memory writer collects the bytes in a
// block of the library's allocator; the platform writer appends to a file of
// the operating system.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace sinew {

// Appends through the writer; an empty write always succeeds.
bool Write(SinewFileWriter* writer, size_t size, const void* data);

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

// Writes a whole file of the operating system, created (or emptied) on
// construction; Close reports whether every byte reached it.
class PlatformFileWriter
{
public:
    explicit PlatformFileWriter(const char* fileName);
    ~PlatformFileWriter();
    PlatformFileWriter(const PlatformFileWriter&) = delete;
    PlatformFileWriter& operator=(const PlatformFileWriter&) = delete;

    bool IsOpen() const { return file != nullptr; }
    SinewFileWriter* Writer() { return &writer; }
    bool Close();

private:
    static bool Append(SinewFileWriter* writer, size_t count, const void* data);

    SinewFileWriter writer;
    std::FILE* file;
};

} // namespace sinew
