/*
 * Turns a format and a pixel size into bytes. Pitch, row count and level size all rest on
 * ElementCount and BytesPerElement, so those two decide the layout of a format.
 */
#include "Library/Platform/Render/TextureFormat.h"

namespace Gfx {

bool IsBlockCompressed(Format format)
{
    return format == Format::DXT1 || format == Format::DXT3 || format == Format::DXT5;
}

bool IsTrueColor(Format format)
{
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8;
}

int BytesPerElement(Format format)
{
    switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
        return 4;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
        return 2;
    case Format::L8:
    case Format::P8:
        return 1;
    case Format::DXT1:
        return 8;
    case Format::DXT3:
    case Format::DXT5:
        return 16;
    default:
        return 0;
    }
}

bool IsTextureFormat(Format format, uint32_t usage)
{
    const bool renderable = IsTrueColor(format) || !(usage & Usage::RenderTarget);
    // P8 has a size of 1 byte, so the size test alone would let it through.
    return BytesPerElement(format) > 0 && format != Format::P8 && renderable;
}

static int ElementCount(Format format, int pixels)
{
    // Rounds up to whole blocks: a 5 x 5 DXT1 level has (5 + 3) / 4 = 2 blocks each way, so 2 rows
    // of 16 bytes.
    return IsBlockCompressed(format) ? (pixels + 3) / 4 : pixels;
}

int RowPitch(Format format, int width)
{
    return ElementCount(format, width) * BytesPerElement(format);
}

int RowCount(Format format, int height)
{
    return ElementCount(format, height);
}

size_t LevelBytes(Format format, int width, int height)
{
    // Widened before multiplying, so the product is not limited to int.
    return size_t(RowPitch(format, width)) * size_t(RowCount(format, height));
}

} // namespace Gfx
