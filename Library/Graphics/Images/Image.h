// A picture in memory: size, row pitch, engine pixel format, an optional
// palette of 4-byte entries (blue, green, red, alpha) and two flags.
//
// An image either owns its pixels (Create) or looks at someone else's
// (Wrap, for a locked texture level); palettes are always owned. The copy
// and expansion operations below write a rectangle of the source (a width
// below 1: all of it) to a position of the destination, normally a locked
// texture level at (0, 0); the rectangle is clipped to both images, so they
// never read or write outside either, and they leave the destination alone
// when its bits per pixel are not what they write.
#pragma once

#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/IntRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PaletteFormat {
enum : int
{
    Entries32 = 0,
    Entries16 = 1,
    // Given to Create for a palette format: 32-bit entries.
    Unset = 3
};
} // namespace PaletteFormat

// Bits of one palette entry of a palette format.
constexpr int PaletteEntryBits(int paletteFormat)
{
    return paletteFormat == PaletteFormat::Entries16 ? 16 : 32;
}

class Image : public Uncopyable
{
public:
    Image() = default;

    // Frees any old data. Pitch = width x bits / 8; palette formats also get
    // a palette of 2^bits entries; formats without bits get no storage.
    void Create(int width, int height, int format, bool hasAlpha, int paletteFormat);
    // A new zeroed buffer for the new size keeping the old rows that fit;
    // the pitch stays (grows an atlas downwards at the same width).
    void Resize(int width, int height);
    // Looks at pixels the image does not own.
    void Wrap(uint8_t* pixels, int width, int height, int pitch, int format, bool hasAlpha);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetPitch() const { return pitch; }
    int GetFormat() const { return format; }
    int GetBitsPerPixel() const;
    int GetPaletteFormat() const { return paletteFormat; }
    bool HasAlpha() const { return hasAlpha; }
    void SetHasAlpha(bool alpha) { hasAlpha = alpha; }
    bool IsPacked() const { return packed; }
    void SetPacked(bool isPacked) { packed = isPacked; }

    uint8_t* GetPixels() { return pixels; }
    const uint8_t* GetPixels() const { return pixels; }
    // Bytes of pixel storage the image owns (0 for a wrapped one).
    size_t GetPixelBytes() const { return storage.size(); }
    uint8_t* GetPalette() { return palette.data(); }
    const uint8_t* GetPalette() const { return palette.data(); }
    size_t GetPaletteBytes() const { return palette.size(); }

private:
    int width = 0;
    int height = 0;
    int pitch = 0;
    int format = 11;
    int paletteFormat = PaletteFormat::Unset;
    bool hasAlpha = false;
    bool packed = false;
    std::vector<uint8_t> storage;
    uint8_t* pixels = nullptr;
    std::vector<uint8_t> palette;
};

// The source's rows as they are; the packed flag goes along.
void ImageCopy(const Image& source, Image& destination, const IntRect& sourceRect = {}, int x = 0, int y = 0);
// 8-bit palette indices to 32-bit pixels through the source's palette.
void ImageExpandPalette(const Image& source, Image& destination, const IntRect& sourceRect = {}, int x = 0, int y = 0);
// 16-bit X1R5G5B5 to 32-bit: each 5-bit channel shifted up by 3, alpha 255.
void ImageExpandX1R5G5B5(const Image& source, Image& destination, const IntRect& sourceRect = {}, int x = 0, int y = 0);
// The engine's 16-bit 4-4-4 colour with 3-bit alpha to 32-bit.
void ImageExpandFormat4(const Image& source, Image& destination, const IntRect& sourceRect = {}, int x = 0, int y = 0);
// A 32-bit image into a smaller 32-bit one: each destination pixel is the
// mean, per byte, of the block of source pixels it covers (source size over
// destination size, whole pixels). False when the sizes do not allow it.
bool ImageShrink(const Image& source, Image& destination);
