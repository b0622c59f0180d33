/*
 * Gives images their pixel buffers, copies them and expands 8-bit and 16-bit pixels to 32-bit
 * ones. Create makes zeroed storage the object owns, while Wrap points it at a caller's buffer;
 * both set the pixel pointer and pitch through which the free functions read and write. Those
 * functions work on the top-left area the two images share and copy nothing when a buffer is null
 * or the destination's depth does not fit. The destination must therefore be created or wrapped
 * first. The expansions pass their pixel rule to ExpandRows, which does the walking.
 */
#include "Library/Graphics/Image.h"

#include "Library/Graphics/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// Each factor is widened before multiplying, since the bit count outgrows a 32-bit int early:
// 16384 x 8192 pixels of 32 bits are 2^32 bits.
size_t StorageBytes(int width, int height, int bits)
{
    return size_t(width) * size_t(bits) * size_t(height) / 8;
}

// Calls convert(sourcePixel, destinationPixel) for every pixel both images
// have, with 4-byte destination pixels.
template <class Convert> void ExpandRows(const Image& source, Image& destination, Convert convert)
{
    const int bytes = (source.GetBitsPerPixel() + 7) / 8;
    const int width = std::min(source.GetWidth(), destination.GetWidth());
    const int height = std::min(source.GetHeight(), destination.GetHeight());
    const uint8_t* from = source.GetPixels();
    uint8_t* to = destination.GetPixels();
    if (from == nullptr || to == nullptr || destination.GetBitsPerPixel() != 32) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = from + size_t(y) * size_t(source.GetPitch());
        uint8_t* d = to + size_t(y) * size_t(destination.GetPitch());
        for (int x = 0; x < width; ++x, s += bytes, d += 4) {
            convert(s, d);
        }
    }
}

uint16_t Word(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

int Image::GetBitsPerPixel() const
{
    return PixelFormat::BitsPerPixel(format);
}

void Image::Create(int newWidth, int newHeight, int newFormat, bool alpha, int newPaletteFormat)
{
    width = newWidth;
    height = newHeight;
    format = newFormat;
    hasAlpha = alpha;
    paletteFormat = newPaletteFormat == PaletteFormat::Unset ? PaletteFormat::Entries32 : newPaletteFormat;
    packed = false;
    const int bits = GetBitsPerPixel();
    pitch = width * bits / 8;
    storage.assign(StorageBytes(width, height, bits), 0);
    pixels = storage.empty() ? nullptr : storage.data();
    palette.clear();
    if (format == PixelFormat::Palette4 || format == PixelFormat::Palette8) {
        // With 8 bits per pixel, 32-bit entries need 32 x 256 / 8 = 1024 bytes, the least
        // ImageExpandPalette accepts. With 16-bit entries the palette has 512 bytes, and that
        // function leaves the destination alone.
        const int entryBits = paletteFormat == PaletteFormat::Entries16 ? 16 : 32;
        palette.assign(size_t(entryBits) * (size_t(1) << bits) / 8, 0);
    }
}

void Image::Resize(int newWidth, int newHeight)
{
    const int bits = GetBitsPerPixel();
    std::vector<uint8_t> grown(StorageBytes(newWidth, newHeight, bits), 0);
    const size_t newPitch = size_t(newWidth) * size_t(bits) / 8;
    const size_t rowBytes = std::min(size_t(std::max(pitch, 0)), newPitch);
    for (int y = 0; y < std::min(height, newHeight) && pixels; ++y) {
        std::memcpy(grown.data() + size_t(y) * newPitch, pixels + size_t(y) * size_t(pitch), rowBytes);
    }
    // The old buffer may be the one pixels points into, so it is replaced only after the rows are
    // copied. The pointer is then taken anew; a wrapped image owns its pixels from here on.
    storage = std::move(grown);
    pixels = storage.empty() ? nullptr : storage.data();
    width = newWidth;
    height = newHeight;
}

void Image::Wrap(uint8_t* bits, int newWidth, int newHeight, int newPitch, int newFormat, bool alpha)
{
    storage.clear();
    palette.clear();
    pixels = bits;
    width = newWidth;
    height = newHeight;
    pitch = newPitch;
    format = newFormat;
    hasAlpha = alpha;
    paletteFormat = PaletteFormat::Unset;
    packed = false;
}

void ImageCopy(const Image& source, Image& destination)
{
    const int bits = source.GetBitsPerPixel();
    const size_t rowBytes = size_t(std::min(source.GetWidth(), destination.GetWidth())) * size_t(bits) / 8;
    const int rows = std::min(source.GetHeight(), destination.GetHeight());
    const uint8_t* from = source.GetPixels();
    uint8_t* to = destination.GetPixels();
    destination.SetPacked(source.IsPacked());
    if (from == nullptr || to == nullptr || destination.GetBitsPerPixel() != bits) {
        return;
    }
    if (source.GetPitch() == destination.GetPitch() && source.GetWidth() == destination.GetWidth()
        && source.GetHeight() == destination.GetHeight()) {
        if (rows > 0) {
            // The last row counts only its pixels, because a buffer may end before that row's
            // padding: with pitch 256, 200 bytes per row and 4 rows, 3 x 256 + 200 = 968 bytes are
            // copied. Without the test for rows, rows - 1 would wrap to a huge size.
            std::memcpy(to, from, size_t(source.GetPitch()) * size_t(rows - 1) + rowBytes);
        }
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::memcpy(
            to + size_t(y) * size_t(destination.GetPitch()), from + size_t(y) * size_t(source.GetPitch()), rowBytes);
    }
}

void ImageExpandPalette(const Image& source, Image& destination)
{
    const uint8_t* palette = source.GetPalette();
    if (palette == nullptr || source.GetPaletteBytes() < 1024) {
        return;
    }
    ExpandRows(source, destination, [palette](const uint8_t* s, uint8_t* d) { std::memcpy(d, palette + *s * 4, 4); });
}

void ImageExpandX1R5G5B5(const Image& source, Image& destination)
{
    ExpandRows(source, destination, [](const uint8_t* s, uint8_t* d) {
        const uint16_t v = Word(s);
        // Masking before the shift keeps neighbouring channels out. A full channel gives 31 << 3 =
        // 248, not 255, and the top bit of the word is ignored.
        d[0] = uint8_t((v & 31) << 3);
        d[1] = uint8_t(((v >> 5) & 31) << 3);
        d[2] = uint8_t(((v >> 10) & 31) << 3);
        d[3] = 255;
    });
}

void ImageExpandFormat4(const Image& source, Image& destination)
{
    ExpandRows(source, destination, [](const uint8_t* s, uint8_t* d) {
        const uint16_t v = Word(s);
        // For the word 0xABCD the bytes become 0xC0, 0xB0, 0xA0 and 0xA0. The last comes from the
        // low three bits of D (101), moved to the top of the byte; bit 3 is not used.
        d[0] = uint8_t(v & 0xF0);
        d[1] = uint8_t((v >> 4) & 0xF0);
        d[2] = uint8_t((v >> 8) & 0xF0);
        d[3] = uint8_t((v << 5) & 0xE0);
    });
}
