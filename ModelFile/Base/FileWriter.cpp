/*
 * Collects output in a growing memory block, or replaces a file on disk in one step. Code that
 * produces bytes calls Write, which goes through the callback in the writer record; for a
 * MemoryWriter that is Append. WriteWholeFile stands apart from the writers and takes a finished
 * block.
 */
#include "ModelFile/Base/FileWriter.h"

#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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
    // Keeps size + count from wrapping in the capacity test below.
    if (count > SIZE_MAX - self->size)
        return false;
    if (self->size + count > self->capacity) {
        // With 100 of 100 bytes used, adding 10 grows the block to 200, adding 300 to 400.
        // Doubling keeps many small appends from copying the block each time.
        const size_t capacity = std::max(self->size + count, 2 * self->capacity);
        auto* grown = static_cast<uint8_t*>(AllocateSize(capacity));
        if (grown == nullptr)
            return false;
        if (self->size > 0)
            std::memcpy(grown, self->bytes, self->size);
        // The old block goes only once the new one is filled, so a failed allocation leaves the
        // earlier bytes intact. Since it goes before data is copied, data must not point into it.
        Free(self->bytes);
        self->bytes = grown;
        self->capacity = capacity;
    }
    std::memcpy(self->bytes + self->size, data, count);
    self->size += count;
    return true;
}

bool WriteWholeFile(const char* fileName, const void* bytes, size_t size)
{
    const std::string destination(fileName);
    std::string temporary = destination + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so temporary then names the real file.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const uint8_t* at = static_cast<const uint8_t*>(bytes);
    bool written = true;
    for (size_t left = size; left > 0 && written;) {
        const ssize_t count = ::write(descriptor, at, left);
        written = count > 0;
        if (written) {
            at += count;
            left -= size_t(count);
        }
    }
    // The call stands before && so that it runs even after a failed write; likewise close below,
    // which must always release the descriptor.
    written = ::fsync(descriptor) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), destination.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const size_t slash = destination.find_last_of('/');
    // The slash is kept so that "/model" yields "/" and not an empty folder name.
    const std::string folder = slash == std::string::npos ? "." : destination.substr(0, slash + 1);
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Flushing the folder makes the rename itself last through a crash. The file is already
    // replaced by now, so a failure here does not change the result.
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

} // namespace sinew
