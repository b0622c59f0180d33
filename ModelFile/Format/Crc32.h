// CRC-32 of files: the reflected polynomial 0xEDB88320 with initial value
// and final complement (the CRC of zlib and PNG), computable in pieces; the
// whole-block form SinewComputeCRC32 is exported.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

// Begin with BeginCRC32, feed every piece in order, finish with EndCRC32.
constexpr uint32_t BeginCRC32 = 0xFFFFFFFFu;
uint32_t AddToCRC32(uint32_t running, const void* data, size_t size);
inline uint32_t EndCRC32(uint32_t running)
{
    return ~running;
}

} // namespace sinew
