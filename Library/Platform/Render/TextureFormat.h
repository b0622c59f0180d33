// Memory layout of the texture formats: how many bytes a row of a level
// takes and how many rows it has. Compressed formats are stored in 4 x 4
// blocks, so a "row" of those is a row of blocks.
#pragma once

#include "Library/Platform/Render/RenderTypes.h"

#include <cstddef>
#include <cstdint>

namespace Gfx {

bool IsBlockCompressed(Format format);

// A8R8G8B8 or X8R8G8B8: the formats of back buffers and render targets.
bool IsTrueColor(Format format);

// Whether a back-end can make a texture of this format and usage at all:
// colour formats except palette indices (which the texture code expands),
// and only A8R8G8B8 or X8R8G8B8 for render targets.
bool IsTextureFormat(Format format, uint32_t usage);

// Bytes per pixel, or per 4 x 4 block for compressed formats; 0 for formats
// that hold no colour data (depth, index, unknown).
int BytesPerElement(Format format);

// Bytes of one row (of pixels or blocks) of a level this wide.
int RowPitch(Format format, int width);

// Rows (of pixels or blocks) of a level this high.
int RowCount(Format format, int height);

size_t LevelBytes(Format format, int width, int height);

} // namespace Gfx
