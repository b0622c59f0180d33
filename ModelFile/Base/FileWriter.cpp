#include "ModelFile/Base/FileWriter.h"

#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>

bool SinewWrite(SinewFileWriter* writer, size_t size, const void* data)
{
    return size == 0 || writer->Write(writer, size, data);
}

SinewMemoryWriter::SinewMemoryWriter()
    : writer { &SinewMemoryWriter::Append }
{
}

SinewMemoryWriter::~SinewMemoryWriter()
{
    SinewFree(bytes);
}

uint8_t* SinewMemoryWriter::Release()
{
    uint8_t* released = bytes;
    bytes = nullptr;
    size = capacity = 0;
    return released;
}

bool SinewMemoryWriter::Append(SinewFileWriter* writer, size_t count, const void* data)
{
    auto* self = reinterpret_cast<SinewMemoryWriter*>(writer);
    if (count > SIZE_MAX - self->size)
        return false;
    if (self->size + count > self->capacity) {
        const size_t capacity = std::max(self->size + count, 2 * self->capacity);
        auto* grown = static_cast<uint8_t*>(SinewAllocateSize(capacity));
        if (grown == nullptr)
            return false;
        if (self->size > 0)
            std::memcpy(grown, self->bytes, self->size);
        SinewFree(self->bytes);
        self->bytes = grown;
        self->capacity = capacity;
    }
    std::memcpy(self->bytes + self->size, data, count);
    self->size += count;
    return true;
}

SinewPlatformFileWriter::SinewPlatformFileWriter(const char* fileName)
    : writer { &SinewPlatformFileWriter::Append }
    , file(std::fopen(fileName, "wb"))
{
}

SinewPlatformFileWriter::~SinewPlatformFileWriter()
{
    Close();
}

bool SinewPlatformFileWriter::Close()
{
    if (file == nullptr)
        return false;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return closed;
}

bool SinewPlatformFileWriter::Append(SinewFileWriter* writer, size_t count, const void* data)
{
    auto* self = reinterpret_cast<SinewPlatformFileWriter*>(writer);
    return self->file && std::fwrite(data, 1, count, self->file) == count;
}
