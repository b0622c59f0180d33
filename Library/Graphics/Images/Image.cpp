/*
 * Manages pixel buffers and moves rectangles of pixels between images, unchanged, expanded to 32
 * bits or averaged down. Create and Resize leave the object owning its storage, while Wrap borrows
 * a buffer that must outlive its use. Copies and expansions pass their rectangle through Clip
 * first, and its result alone decides which rows and columns are touched. The expansions share
 * ExpandRows and supply the rule for one pixel. ImageShrink takes no rectangle and works on the
 * two full sizes. Source and destination must not share bytes, since the copies use memcpy.
 */
#include "Library/Graphics/Images/Image.h"

#include "Library/Graphics/Images/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace {

size_t StorageBytes(int width, int height, int bits)
{
    // Dividing last keeps half bytes from being dropped early: 6 x 3 pixels of 4 bits are 72 bits,
    // so 9 bytes.
    return size_t(width) * size_t(bits) * size_t(height) / 8;
}

// A source rectangle and where it goes, clipped to both images.
struct Region
{
    int sourceX, sourceY, x, y, width, height;
};

// Moves both corners by the same cut, so each source pixel keeps its place relative to the
// destination. For a rectangle at source x 10 with width 50, placed at x -5, leftCut is 5: reading
// starts at 15, writing at 0, and at most 45 columns remain. Only the width selects the whole
// source; a rectangle with a width but no height yields nothing.
Region Clip(const Image& source, const Image& destination, const IntRect& rect, int x, int y)
{
    IntRect wanted = rect.width < 1 ? IntRect(0, 0, source.GetWidth(), source.GetHeight()) : rect;
    // Parts of the rectangle outside the source, or landing outside the
    // destination, are cut off on both sides alike.
    const int leftCut = std::max({ 0, -wanted.x, -x });
    const int topCut = std::max({ 0, -wanted.y, -y });
    Region region { wanted.x + leftCut, wanted.y + topCut, x + leftCut, y + topCut, 0, 0 };
    region.width
        = std::min({ wanted.width - leftCut, source.GetWidth() - region.sourceX, destination.GetWidth() - region.x });
    region.height
        = std::min({ wanted.height - topCut, source.GetHeight() - region.sourceY, destination.GetHeight() - region.y });
    // A rectangle wholly outside either image gives negative sizes here. Zero makes the row loops
    // end at once and keeps ImageCopy's conversion to size_t from wrapping.
    region.width = std::max(region.width, 0);
    region.height = std::max(region.height, 0);
    return region;
}

// Calls convert(sourcePixel, destinationPixel) for every pixel of the
// region, with 4-byte destination pixels.
template <class Convert>
void ExpandRows(const Image& source, Image& destination, const IntRect& rect, int x, int y, Convert convert)
{
    // Rounded up to whole bytes: 8 bits give a step of 1, 16 bits a step of 2.
    const int bytes = (source.GetBitsPerPixel() + 7) / 8;
    const uint8_t* from = source.GetPixels();
    uint8_t* to = destination.GetPixels();
    if (from == nullptr || to == nullptr || destination.GetBitsPerPixel() != 32) {
        return;
    }
    const Region r = Clip(source, destination, rect, x, y);
    for (int row = 0; row < r.height; ++row) {
        const uint8_t* s = from + size_t(r.sourceY + row) * size_t(source.GetPitch()) + size_t(r.sourceX * bytes);
        uint8_t* d = to + size_t(r.y + row) * size_t(destination.GetPitch()) + size_t(r.x) * 4;
        for (int column = 0; column < r.width; ++column, s += bytes, d += 4) {
            convert(s, d);
        }
    }
}

// Builds the low byte first from single bytes, so neither the alignment of p nor the byte order of
// the machine matters.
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
    // After Create the palette format is never Unset, even for formats without a palette; Wrap is
    // what sets that value.
    paletteFormat = newPaletteFormat == PaletteFormat::Unset ? PaletteFormat::Entries32 : newPaletteFormat;
    packed = false;
    // Reads the format field, so it must come after the assignment above.
    const int bits = GetBitsPerPixel();
    pitch = width * bits / 8;
    storage.assign(StorageBytes(width, height, bits), 0);
    // Taken after assign, which may move the buffer. Null stands for no pixels, and the copy and
    // expansion functions test for it.
    pixels = storage.empty() ? nullptr : storage.data();
    palette.clear();
    if (PixelFormat::HasPalette(format)) {
        palette.assign(size_t(PaletteEntryBits(paletteFormat)) * size_t(PixelFormat::PaletteEntryCount(format)) / 8, 0);
    }
}

void Image::Resize(int newWidth, int newHeight)
{
    const int bits = GetBitsPerPixel();
    std::vector<uint8_t> grown(StorageBytes(newWidth, newHeight, bits), 0);
    const size_t newPitch = size_t(newWidth) * size_t(bits) / 8;
    // Takes the shorter of the two rows, so neither buffer is overrun. A negative pitch counts as
    // 0, as it would otherwise become a huge size_t.
    const size_t rowBytes = std::min(size_t(std::max(pitch, 0)), newPitch);
    for (int y = 0; y < std::min(height, newHeight) && pixels; ++y) {
        std::memcpy(grown.data() + size_t(y) * newPitch, pixels + size_t(y) * size_t(pitch), rowBytes);
    }
    storage = std::move(grown);
    pixels = storage.empty() ? nullptr : storage.data();
    width = newWidth;
    height = newHeight;
}

// Drops the owned pixels and palette but takes no ownership of bits. The given pitch is kept as it
// is, since rows of a borrowed buffer may be longer than their pixels.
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

void ImageCopy(const Image& source, Image& destination, const IntRect& rect, int x, int y)
{
    const int bits = source.GetBitsPerPixel();
    const uint8_t* from = source.GetPixels();
    uint8_t* to = destination.GetPixels();
    destination.SetPacked(source.IsPacked());
    if (from == nullptr || to == nullptr || destination.GetBitsPerPixel() != bits) {
        return;
    }
    const Region r = Clip(source, destination, rect, x, y);
    const size_t rowBytes = size_t(r.width) * size_t(bits) / 8;
    const bool whole = r.sourceX == 0 && r.sourceY == 0 && r.x == 0 && r.y == 0
        && source.GetWidth() == destination.GetWidth() && source.GetHeight() == destination.GetHeight()
        && r.width == source.GetWidth() && r.height == source.GetHeight();
    // Equal pitches let a full copy run as one block, with the padding between rows included. The
    // padding after the last row is left out, since the buffer may end before it.
    if (whole && source.GetPitch() == destination.GetPitch()) {
        if (r.height > 0) {
            std::memcpy(to, from, size_t(source.GetPitch()) * size_t(r.height - 1) + rowBytes);
        }
        return;
    }
    for (int row = 0; row < r.height; ++row) {
        std::memcpy(to + size_t(r.y + row) * size_t(destination.GetPitch()) + size_t(r.x) * size_t(bits) / 8,
            from + size_t(r.sourceY + row) * size_t(source.GetPitch()) + size_t(r.sourceX) * size_t(bits) / 8,
            rowBytes);
    }
}

void ImageExpandPalette(const Image& source, Image& destination, const IntRect& rect, int x, int y)
{
    const uint8_t* palette = source.GetPalette();
    // An index byte can reach 255, whose entry ends at 255 x 4 + 4 = 1024. Requiring that many
    // bytes lets the loop look up entries without a check for each pixel.
    if (palette == nullptr || source.GetPaletteBytes() < 1024) {
        return;
    }
    ExpandRows(source, destination, rect, x, y,
        [palette](const uint8_t* s, uint8_t* d) { std::memcpy(d, palette + *s * 4, 4); });
}

void ImageExpandX1R5G5B5(const Image& source, Image& destination, const IntRect& rect, int x, int y)
{
    // Expects 16-bit source pixels, as Word reads two bytes for each. The bytes come out as blue,
    // green, red, alpha.
    ExpandRows(source, destination, rect, x, y, [](const uint8_t* s, uint8_t* d) {
        const uint16_t v = Word(s);
        d[0] = uint8_t((v & 31) << 3);
        d[1] = uint8_t(((v >> 5) & 31) << 3);
        d[2] = uint8_t(((v >> 10) & 31) << 3);
        d[3] = 255;
    });
}

void ImageExpandFormat4(const Image& source, Image& destination, const IntRect& rect, int x, int y)
{
    ExpandRows(source, destination, rect, x, y, [](const uint8_t* s, uint8_t* d) {
        const uint16_t v = Word(s);
        // Each 4-bit colour goes to the top half of its byte, so 15 becomes 240; the 3-bit alpha
        // goes to the top three bits, so 7 becomes 224.
        d[0] = uint8_t(v & 0xF0);
        d[1] = uint8_t((v >> 4) & 0xF0);
        d[2] = uint8_t((v >> 8) & 0xF0);
        d[3] = uint8_t((v << 5) & 0xE0);
    });
}

bool ImageShrink(const Image& source, Image& destination)
{
    if (source.GetBitsPerPixel() != 32 || destination.GetBitsPerPixel() != 32 || source.GetPixels() == nullptr
        || destination.GetPixels() == nullptr || destination.GetWidth() < 1 || destination.GetHeight() < 1) {
        return false;
    }
    // Whole division: 10 columns into 3 give blocks of 3, and the tenth column is not read. A
    // destination larger than the source gives 0 and is refused below, which also keeps count from
    // being a zero divisor.
    const int blockWidth = source.GetWidth() / destination.GetWidth();
    const int blockHeight = source.GetHeight() / destination.GetHeight();
    if (blockWidth < 1 || blockHeight < 1) {
        return false;
    }
    const int count = blockWidth * blockHeight;
    for (int y = 0; y < destination.GetHeight(); ++y) {
        uint8_t* d = destination.GetPixels() + size_t(y) * size_t(destination.GetPitch());
        for (int x = 0; x < destination.GetWidth(); ++x, d += 4) {
            int sums[4] = {};
            for (int by = 0; by < blockHeight; ++by) {
                const uint8_t* s = source.GetPixels() + size_t(y * blockHeight + by) * size_t(source.GetPitch())
                    + size_t(x * blockWidth) * 4;
                for (int bx = 0; bx < blockWidth; ++bx, s += 4) {
                    for (int c = 0; c < 4; ++c) {
                        sums[c] += s[c];
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                // The mean is truncated, and each byte is averaged by itself, so colours are not
                // weighted by alpha.
                d[c] = uint8_t(sums[c] / count);
            }
        }
    }
    return true;
}
