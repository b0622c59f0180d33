// Reading through readers: the library's helpers over the reader record and
// callbacks of ModelFile/Api/SinewFiles.h.
//
// ReadExactly never allocates and tells a short read from a full one,
// so the file code can check that data is there before it allocates room
// for it.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

using FileReaderOpenCallback = SinewFileReaderOpenCallback;

// Opens a reader through the installed open callback, or closes one, naming
// the caller's source line (see AllocateAligned).
inline SinewFileReader* OpenFileReader(
    const char* fileName, const char* sourceFile = __builtin_FILE(), int32_t sourceLine = __builtin_LINE())
{
    return SinewGetDefaultFileReaderOpenCallback()(sourceFile, sourceLine, fileName);
}
inline void CloseFileReader(
    SinewFileReader* reader, const char* sourceFile = __builtin_FILE(), int32_t sourceLine = __builtin_LINE())
{
    reader->CloseFileReader(sourceFile, sourceLine, reader);
}

// Reads exactly byteCount bytes at position; false when fewer arrive or the
// range does not fit the reader's 32-bit positions.
bool ReadExactly(SinewFileReader* reader, uint64_t position, uint64_t byteCount, void* destination);
// Whether the reader holds bytes up to position + byteCount (checked by
// reading the last one); true for an empty range.
bool ReaderHolds(SinewFileReader* reader, uint64_t position, uint64_t byteCount);

} // namespace sinew
