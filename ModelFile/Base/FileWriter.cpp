#include "ModelFile/Base/FileWriter.h"

#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>

namespace sinew {

bool Write(SinewFileWriter* writer, size_t size, const void* data)
{
    return size == 0 || writer->Write(writer, size, data);
}

MemoryWriter::MemoryWriter()
    : writer { &MemoryWriter::Append }
{
}

MemoryWriter::~MemoryWriter()
{
    Free(bytes);
}

uint8_t* MemoryWriter::Release()
{
    uint8_t* released = bytes;
    bytes = nullptr;
    size = capacity = 0;
    return released;
}

bool MemoryWriter::Append(SinewFileWriter* writer, size_t count, const void* data)
{
    auto* self = reinterpret_cast<MemoryWriter*>(writer);
    if (count > SIZE_MAX - self->size)
        return false;
    if (self->size + count > self->capacity) {
        const size_t capacity = std::max(self->size + count, 2 * self->capacity);
        auto* grown = static_cast<uint8_t*>(AllocateSize(capacity));
        if (grown == nullptr)
            return false;
        if (self->size > 0)
            std::memcpy(grown, self->bytes, self->size);
        Free(self->bytes);
        self->bytes = grown;
        self->capacity = capacity;
    }
    std::memcpy(self->bytes + self->size, data, count);
    self->size += count;
    return true;
}

PlatformFileWriter::PlatformFileWriter(const char* fileName)
    : writer { &PlatformFileWriter::Append }
    , file(std::fopen(fileName, "wb"))
{
}

PlatformFileWriter::~PlatformFileWriter()
{
    Close();
}

bool PlatformFileWriter::Close()
{
    if (file == nullptr)
        return false;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return closed;
}

bool PlatformFileWriter::Append(SinewFileWriter* writer, size_t count, const void* data)
{
    auto* self = reinterpret_cast<PlatformFileWriter*>(writer);
    return self->file && std::fwrite(data, 1, count, self->file) == count;
}

} // namespace sinew
