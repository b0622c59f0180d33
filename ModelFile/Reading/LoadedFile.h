// The limits a read holds a file to. The loaded-file record and the
// operations on it are exported (ModelFile/Api/SinewFiles.h).
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstdint>

namespace sinew {

// Section alignments a file may ask for; others are refused.
constexpr uint32_t MinimumSectionAlignment = 4;
constexpr uint32_t MaximumSectionAlignment = 65536;
// What one file may expand to in memory, all sections together.
constexpr uint64_t MaximumExpandedFileBytes = 256u << 20;

} // namespace sinew
