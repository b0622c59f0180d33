// The engine's pixel formats: the numbers images, textures and the render
// device agree on, and how many bits one pixel of each takes in memory.
// Palette formats (0, 1) store indices into a table of 4-byte entries (blue,
// green, red, alpha); A8R8G8B8 stores blue, green, red, alpha bytes per
// pixel; Rgb444A3 is a little-endian 16-bit word with red in bits 12-15,
// green 8-11, blue 4-7 and a 3-bit alpha in bits 0-2. The DXT formats are
// 4 x 4 blocks; their bit counts are per pixel.
#pragma once

namespace PixelFormat {

enum : int
{
    Palette4 = 0,
    Palette8 = 1,
    R5G6B5 = 2,
    X1R5G5B5 = 3,
    Rgb444A3 = 4,
    A8R8G8B8 = 5,
    L8 = 6,
    Dxt1 = 7,
    Dxt3 = 8,
    Dxt5 = 9,
    // What a texture falls back to when the device takes none of the above;
    // the device makes it A8R8G8B8.
    Fallback = -1,
    None = 11
};

// L8 counts 0 bits: images of it get no storage.
constexpr int BitsPerPixel(int format)
{
    switch (format) {
    case Palette4:
    case Dxt1:
        return 4;
    case Palette8:
    case Dxt3:
    case Dxt5:
        return 8;
    case R5G6B5:
    case X1R5G5B5:
    case Rgb444A3:
        return 16;
    case A8R8G8B8:
        return 32;
    default:
        return 0;
    }
}

constexpr bool IsBlockCompressed(int format)
{
    return format == Dxt1 || format == Dxt3 || format == Dxt5;
}

constexpr bool HasPalette(int format)
{
    return format == Palette4 || format == Palette8;
}

// The 16- and 32-bit formats whose alpha means something.
constexpr bool HasAlphaChannel(int format)
{
    return format == Rgb444A3 || format == A8R8G8B8;
}

// Entries of a palette of this format: 2 to the bits per pixel.
constexpr int PaletteEntryCount(int format)
{
    return 1 << BitsPerPixel(format);
}

constexpr bool IsPowerOfTwoSize(int width, int height)
{
    return width > 0 && height > 0 && (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

} // namespace PixelFormat
