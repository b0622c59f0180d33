// The file compressor's own entry for the file builder, beside the exported
// ones of ModelFile/Api/SinewCompression.h: EndFileCompressionAs tells
// the caller which compression to record for the section, since a stream
// that outgrew its bound was written plainly instead.
#pragma once

#include "ModelFile/Api/SinewCompression.h"

#include <cstdint>

namespace sinew {

// The same, also reporting the compression the bytes were written with.
bool EndFileCompressionAs(SinewFileCompressor* compressor, int32_t* compressedSize, int32_t* writtenCompression);

} // namespace sinew
