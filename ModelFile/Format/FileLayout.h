// The numbers of the file container that the reader and the builder share:
// the format revision, the current root type tag and the sizes and offsets
// of the header block. The records themselves are in ModelFile/Api/SinewFiles.h;
// inside the library they go by the format's own names.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstdint>

namespace sinew {

using SNWReference = SinewSNWReference;
using MagicBlock = SinewMagicBlock;
using SectionEntry = SinewSectionEntry;
using PointerFixup = SinewPointerFixup;
using MarshallingFixup = SinewMarshallingFixup;

constexpr uint32_t FormatRevision = 7;
constexpr uint32_t FileInfoTypeTag = 0x80000024;
constexpr int32_t StandardSectionCount = 8;
constexpr uint32_t MagicBlockSize = 32;
constexpr uint32_t HeaderSize = 72;
constexpr uint32_t SectionTableOffset = 72;

} // namespace sinew
