// Readers: the one way the library takes bytes from a file.
//
// A reader is a record that begins with SinewFileReader; the application
// installs an open callback that makes readers over its own file system, and
// the library closes what it opened. ReadAtMost returns the bytes it read,
// 0 at or past the end or on failure. The platform reader reports failing
// system calls as warnings (origin Win32Subsystem). SinewReadExactly never
// allocates and tells a short read from a full one, so the file code can
// check that data is there before it allocates room for it.
#pragma once

#include "ModelFile/Api/SinewExport.h"

#include <cstddef>
#include <cstdint>

struct SinewFileReader;

typedef void SinewCloseFileReaderCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader);
typedef int32_t SinewReadAtMostCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader,
    int32_t filePosition, int32_t byteCount, void* destination);
typedef SinewFileReader* SinewFileReaderOpenCallback(const char* sourceFile, int32_t sourceLine, const char* fileName);

struct SinewFileReader
{
    const char* CreatedInFile;
    int32_t CreatedAtLine;
    SinewCloseFileReaderCallback* CloseFileReader;
    SinewReadAtMostCallback* ReadAtMost;
};

SINEW_API SinewFileReader* SinewInitializeFileReader(const char* sourceFile, int32_t sourceLine,
    SinewCloseFileReaderCallback* close, SinewReadAtMostCallback* readAtMost, SinewFileReader* reader);
SINEW_API void SinewSetDefaultFileReaderOpenCallback(SinewFileReaderOpenCallback* open);
SINEW_API SinewFileReaderOpenCallback* SinewGetDefaultFileReaderOpenCallback();

// A reader over a file of the operating system, or null when it cannot be opened.
SINEW_API SinewFileReader* SinewCreatePlatformFileReader(
    const char* sourceFile, int32_t sourceLine, const char* fileName);
// A reader over a block of memory that the caller keeps alive until it is closed.
SINEW_API SinewFileReader* SinewCreateMemoryFileReader(
    const char* sourceFile, int32_t sourceLine, int32_t byteCount, const void* memory);

#define SinewOpenFileReader(fileName) SinewGetDefaultFileReaderOpenCallback()(__FILE__, __LINE__, (fileName))
#define SinewCloseFileReader(reader) (reader)->CloseFileReader(__FILE__, __LINE__, (reader))

// Reads exactly byteCount bytes at position; false when fewer arrive or the
// range does not fit the reader's 32-bit positions.
bool SinewReadExactly(SinewFileReader* reader, uint64_t position, uint64_t byteCount, void* destination);
// Whether the reader holds bytes up to position + byteCount (checked by
// reading the last one); true for an empty range.
bool SinewReaderHolds(SinewFileReader* reader, uint64_t position, uint64_t byteCount);
