// Reading through readers: the library's helpers over the reader record and
// callbacks of ModelFile/Api/SinewFiles.h.
//
// SinewReadExactly never allocates and tells a short read from a full one,
// so the file code can check that data is there before it allocates room
// for it.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>

#define SinewOpenFileReader(fileName) SinewGetDefaultFileReaderOpenCallback()(__FILE__, __LINE__, (fileName))
#define SinewCloseFileReader(reader) (reader)->CloseFileReader(__FILE__, __LINE__, (reader))

// Reads exactly byteCount bytes at position; false when fewer arrive or the
// range does not fit the reader's 32-bit positions.
bool SinewReadExactly(SinewFileReader* reader, uint64_t position, uint64_t byteCount, void* destination);
// Whether the reader holds bytes up to position + byteCount (checked by
// reading the last one); true for an empty range.
bool SinewReaderHolds(SinewFileReader* reader, uint64_t position, uint64_t byteCount);
