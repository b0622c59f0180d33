// The numbers of the file container that the reader and the builder share:
// the format revision, the current root type tag and the sizes and offsets
// of the header block. The records themselves are in ModelFile/Api/SinewFiles.h.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstdint>

constexpr uint32_t SinewFormatRevision = 7;
constexpr uint32_t SinewFileInfoTypeTag = 0x80000024;
constexpr int32_t SinewStandardSectionCount = 8;
constexpr uint32_t SinewMagicBlockSize = 32;
constexpr uint32_t SinewHeaderSize = 72;
constexpr uint32_t SinewSectionTableOffset = 72;
