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

// Appends through the writer; an empty write always succeeds.
bool SinewWrite(SinewFileWriter* writer, size_t size, const void* data);

class SinewMemoryWriter
{
public:
    SinewMemoryWriter();
    ~SinewMemoryWriter();
    SinewMemoryWriter(const SinewMemoryWriter&) = delete;
    SinewMemoryWriter& operator=(const SinewMemoryWriter&) = delete;

    SinewFileWriter* Writer() { return &writer; }
    const uint8_t* Bytes() const { return bytes; }
    size_t Size() const { return size; }
    // Hands the block (from the library's allocator) to the caller, who frees
    // it with SinewFree; the writer is empty afterwards.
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
class SinewPlatformFileWriter
{
public:
    explicit SinewPlatformFileWriter(const char* fileName);
    ~SinewPlatformFileWriter();
    SinewPlatformFileWriter(const SinewPlatformFileWriter&) = delete;
    SinewPlatformFileWriter& operator=(const SinewPlatformFileWriter&) = delete;

    bool IsOpen() const { return file != nullptr; }
    SinewFileWriter* Writer() { return &writer; }
    bool Close();

private:
    static bool Append(SinewFileWriter* writer, size_t count, const void* data);

    SinewFileWriter writer;
    std::FILE* file;
};
