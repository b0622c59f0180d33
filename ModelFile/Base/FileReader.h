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
#include <source_location>

namespace sinew {

// Opens a reader through the installed open callback, or closes one, naming
// the caller's source line.
inline SinewFileReader* OpenFileReader(
    const char* fileName, std::source_location where = std::source_location::current())
{
    return SinewGetDefaultFileReaderOpenCallback()(where.file_name(), int32_t(where.line()), fileName);
}
inline void CloseFileReader(SinewFileReader* reader, std::source_location where = std::source_location::current())
{
    reader->CloseFileReader(where.file_name(), int32_t(where.line()), reader);
}

// Reads exactly byteCount bytes at position; false when fewer arrive or the
// range does not fit the reader's 32-bit positions.
bool ReadExactly(SinewFileReader* reader, uint64_t position, uint64_t byteCount, void* destination);
// Whether the reader holds bytes up to position + byteCount (checked by
// reading the last one); true for an empty range.
bool ReaderHolds(SinewFileReader* reader, uint64_t position, uint64_t byteCount);

} // namespace sinew
