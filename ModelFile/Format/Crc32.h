// CRC-32 of files: the reflected polynomial 0xEDB88320 with initial value
// and final complement (the CRC of zlib and PNG), computable in pieces; the
// whole-block form SinewComputeCRC32 is exported.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>

// Begin with SinewBeginCRC32, feed every piece in order, finish with SinewEndCRC32.
constexpr uint32_t SinewBeginCRC32 = 0xFFFFFFFFu;
uint32_t SinewAddToCRC32(uint32_t running, const void* data, size_t size);
inline uint32_t SinewEndCRC32(uint32_t running)
{
    return ~running;
}
