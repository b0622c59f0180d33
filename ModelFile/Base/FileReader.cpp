/*
 * Gives the library one way to read bytes at a given position, whether they sit in an
 * operating-system file or in memory. Each creator allocates a record that begins with a
 * SinewFileReader and fills in the read and close callbacks for its kind; callers then work
 * through those two pointers alone. The callbacks may return fewer bytes than asked, and
 * ReadExactly turns that into a plain yes or no. The open callback in defaultOpenCallback is
 * shared by the whole process.
 */
#include "ModelFile/Base/FileReader.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sinew {

namespace {

// Never null: the setter puts SinewCreatePlatformFileReader back when given null, and
// OpenFileReader calls the result unchecked.
FileReaderOpenCallback* defaultOpenCallback = SinewCreatePlatformFileReader;

struct PlatformFileReader
{
    // Must stay the first member: the callbacks receive a pointer to base and cast it back to the
    // whole record, and Free releases the block through that same pointer.
    SinewFileReader base;
    int fileDescriptor;
};

struct MemoryFileReader
{
    SinewFileReader base;
    const uint8_t* memory;
    int32_t byteCount;
};

void ReportSystemError(const char* call, int error, const char* sourceFile, int32_t sourceLine)
{
    if (error == 0)
        return;
    const char* text = std::strerror(error);
    SINEW_LOG_WARNING(SinewWin32SubsystemLogMessage, "%s failed with error \"%s\" at %s(%d)", call,
        text ? text : "unknown win32 error", sourceFile, sourceLine);
}

int32_t ReadPlatformFile(
    const char*, int32_t, SinewFileReader* reader, int32_t filePosition, int32_t byteCount, void* destination)
{
    if (filePosition < 0 || byteCount <= 0)
        return 0;
    const int descriptor = reinterpret_cast<PlatformFileReader*>(reader)->fileDescriptor;
    int32_t total = 0;
    while (total < byteCount) {
        // pread takes its own offset, so reads leave no file position behind for the next one. The
        // offset is summed in off_t because filePosition + total could exceed int32_t.
        const ssize_t got = pread(descriptor, static_cast<uint8_t*>(destination) + total,
            static_cast<size_t>(byteCount - total), off_t(filePosition) + total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ReportSystemError("pread", errno, __FILE__, __LINE__);
        // Zero means end of file. After an error too, the bytes gathered so far are still
        // reported, so a caller sees a short count.
        if (got <= 0)
            break;
        total += static_cast<int32_t>(got);
    }
    return total;
}

void ClosePlatformFile(const char*, int32_t, SinewFileReader* reader)
{
    if (reader == nullptr)
        return;
    if (close(reinterpret_cast<PlatformFileReader*>(reader)->fileDescriptor) != 0)
        ReportSystemError("close", errno, __FILE__, __LINE__);
    Free(reader);
}

int32_t ReadMemory(
    const char*, int32_t, SinewFileReader* reader, int32_t filePosition, int32_t byteCount, void* destination)
{
    const MemoryFileReader* memory = reinterpret_cast<MemoryFileReader*>(reader);
    if (filePosition < 0 || byteCount <= 0 || filePosition >= memory->byteCount)
        return 0;
    // Reading 50 bytes at position 80 of a 100-byte block leaves 20 available, so 20 are copied
    // and returned.
    const int32_t available = memory->byteCount - filePosition;
    const int32_t count = byteCount < available ? byteCount : available;
    std::memcpy(destination, memory->memory + filePosition, static_cast<size_t>(count));
    return count;
}

void CloseMemory(const char*, int32_t, SinewFileReader* reader)
{
    // Frees the record only; the bytes it reads from still belong to whoever passed them in.
    Free(reader);
}

} // namespace

SINEW_API SinewFileReader* SinewInitializeFileReader(const char* sourceFile, int32_t sourceLine,
    SinewCloseFileReaderCallback* close, SinewReadAtMostCallback* readAtMost, SinewFileReader* reader)
{
    reader->CreatedInFile = sourceFile;
    reader->CreatedAtLine = sourceLine;
    reader->CloseFileReader = close;
    reader->ReadAtMost = readAtMost;
    return reader;
}

SINEW_API void SinewSetDefaultFileReaderOpenCallback(FileReaderOpenCallback* open)
{
    defaultOpenCallback = open ? open : SinewCreatePlatformFileReader;
}

SINEW_API FileReaderOpenCallback* SinewGetDefaultFileReaderOpenCallback()
{
    return defaultOpenCallback;
}

SINEW_API SinewFileReader* SinewCreatePlatformFileReader(
    const char* sourceFile, int32_t sourceLine, const char* fileName)
{
    const int descriptor = open(fileName, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    PlatformFileReader* reader = New<PlatformFileReader>(sourceFile, sourceLine);
    if (reader == nullptr) {
        // No reader exists yet to own the descriptor, so it has to be closed here.
        close(descriptor);
        return nullptr;
    }
    reader->fileDescriptor = descriptor;
    return SinewInitializeFileReader(sourceFile, sourceLine, ClosePlatformFile, ReadPlatformFile, &reader->base);
}

SINEW_API SinewFileReader* SinewCreateMemoryFileReader(
    const char* sourceFile, int32_t sourceLine, int32_t byteCount, const void* memory)
{
    MemoryFileReader* reader = New<MemoryFileReader>(sourceFile, sourceLine);
    if (reader == nullptr)
        return nullptr;
    // The pointer is kept, not the bytes: the block must outlive the reader. Null memory or a
    // negative count becomes an empty reader, whose reads all return 0 before touching the
    // pointer.
    reader->memory = static_cast<const uint8_t*>(memory);
    reader->byteCount = memory && byteCount > 0 ? byteCount : 0;
    return SinewInitializeFileReader(sourceFile, sourceLine, CloseMemory, ReadMemory, &reader->base);
}

bool ReadExactly(SinewFileReader* reader, uint64_t position, uint64_t byteCount, void* destination)
{
    if (byteCount == 0)
        return true;
    // The end may reach 2147483647: position 2147483000 with 647 bytes goes on to the reader, with
    // 648 it fails without a read.
    if (position + byteCount > uint64_t(INT32_MAX))
        return false;
    const int32_t count = static_cast<int32_t>(byteCount);
    return reader->ReadAtMost(__FILE__, __LINE__, reader, static_cast<int32_t>(position), count, destination) == count;
}

bool ReaderHolds(SinewFileReader* reader, uint64_t position, uint64_t byteCount)
{
    uint8_t last;
    // For position 100 and 50 bytes this reads byte 149 alone and discards its value.
    return byteCount == 0 || ReadExactly(reader, position + byteCount - 1, 1, &last);
}

} // namespace sinew
