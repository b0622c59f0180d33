/*
 * Rearranges row-ordered pixels into small tiles and reads or writes single 32-bit pixels in
 * either layout. The encoders check both images with SameShape, write the tiles back to back from
 * the start of the destination, then set its packed flag. PixelBytes looks at that flag to find a
 * pixel's four bytes, so ImageReadPixel and ImageWritePixel give the same result for both layouts.
 * ImageEncodeTiled32 and PixelBytes share TiledOffset and must keep agreeing on the split of a
 * pixel into two halves.
 */
#include "Library/Graphics/Images/ImageTiles.h"

#include "Library/Graphics/Images/Image.h"

#include <cstring>

namespace {

constexpr int Tile32Side = 4;
// Half a tile: 4 x 4 pixels with 2 bytes each.
constexpr int Tile32HalfBytes = 32;

// Both sides must be whole multiples of the tile, and the minimum size rules out 0, which the
// remainder test would let through. The destination's pitch counts only towards its total size,
// because tiles ignore it.
bool SameShape(const Image& source, const Image& destination, int bits, int tileWidth, int tileHeight)
{
    return source.GetBitsPerPixel() == bits && destination.GetBitsPerPixel() == bits
        && source.GetWidth() == destination.GetWidth() && source.GetHeight() == destination.GetHeight()
        && source.GetWidth() >= tileWidth && source.GetHeight() >= tileHeight && source.GetWidth() % tileWidth == 0
        && source.GetHeight() % tileHeight == 0 && source.GetPixels() != nullptr && destination.GetPixels() != nullptr
        && destination.GetPitch() * destination.GetHeight() >= source.GetWidth() * source.GetHeight() * bits / 8;
}

// Tiles whose pixels are stored row by row inside the tile.
bool EncodeRowTiles(const Image& source, Image& destination, int bytes, int tileWidth, int tileHeight)
{
    if (!SameShape(source, destination, bytes * 8, tileWidth, tileHeight)) {
        return false;
    }
    uint8_t* to = destination.GetPixels();
    const size_t tileRowBytes = size_t(tileWidth) * size_t(bytes);
    for (int tileY = 0; tileY < source.GetHeight(); tileY += tileHeight) {
        for (int tileX = 0; tileX < source.GetWidth(); tileX += tileWidth) {
            // The output pointer just runs on, so the loop order is the storage order. With 8 x 4
            // tiles of one byte in a 16-wide image, pixel (9, 1) lands at 32 + 8 + 1 = 41. Source
            // and destination need separate buffers.
            for (int row = 0; row < tileHeight; ++row, to += tileRowBytes) {
                std::memcpy(to,
                    source.GetPixels() + size_t(tileY + row) * size_t(source.GetPitch())
                        + size_t(tileX) * size_t(bytes),
                    tileRowBytes);
            }
        }
    }
    destination.SetPacked(true);
    return true;
}

// Where bytes 0 and 1 of a pixel of a tiled 32-bit image lie; bytes 2 and 3
// follow half a tile later.
size_t TiledOffset(int width, int x, int y)
{
    // For width 8, pixel (5, 6) is in tile 1 x 2 + 1 = 3 at place 2 x 4 + 1 = 9, so the offset is
    // 3 x 64 + 18 = 210. Its other two bytes are at 242 and 243. The width must be a multiple of
    // 4.
    const int tile = (y / Tile32Side) * (width / Tile32Side) + x / Tile32Side;
    const int inside = (y % Tile32Side) * Tile32Side + x % Tile32Side;
    return size_t(tile) * 2 * Tile32HalfBytes + size_t(inside) * 2;
}

uint8_t* PixelBytes(const Image& image, int x, int y, uint8_t* parts[4])
{
    if (image.GetBitsPerPixel() != 32 || image.GetPixels() == nullptr || x < 0 || y < 0 || x >= image.GetWidth()
        || y >= image.GetHeight()) {
        return nullptr;
    }
    // The const is cast away so that reading and writing can share this lookup; only
    // ImageWritePixel, which takes a non-const image, stores through the pointers.
    uint8_t* pixels = const_cast<uint8_t*>(image.GetPixels());
    if (!image.IsPacked()) {
        uint8_t* pixel = pixels + size_t(y) * size_t(image.GetPitch()) + size_t(x) * 4;
        for (int i = 0; i < 4; ++i) {
            parts[i] = pixel + i;
        }
        return pixel;
    }
    uint8_t* low = pixels + TiledOffset(image.GetWidth(), x, y);
    parts[0] = low;
    parts[1] = low + 1;
    parts[2] = low + Tile32HalfBytes;
    parts[3] = low + Tile32HalfBytes + 1;
    return low;
}

} // namespace

bool ImageEncodeTiled8(const Image& source, Image& destination)
{
    return EncodeRowTiles(source, destination, 1, 8, 4);
}

bool ImageEncodeTiled16(const Image& source, Image& destination)
{
    return EncodeRowTiles(source, destination, 2, 4, 4);
}

bool ImageEncodeTiled32(const Image& source, Image& destination)
{
    if (!SameShape(source, destination, 32, Tile32Side, Tile32Side)) {
        return false;
    }
    uint8_t* to = destination.GetPixels();
    for (int y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* from = source.GetPixels() + size_t(y) * size_t(source.GetPitch());
        for (int x = 0; x < source.GetWidth(); ++x, from += 4) {
            uint8_t* low = to + TiledOffset(source.GetWidth(), x, y);
            low[0] = from[0];
            low[1] = from[1];
            low[Tile32HalfBytes] = from[2];
            low[Tile32HalfBytes + 1] = from[3];
        }
    }
    destination.SetPacked(true);
    return true;
}

uint16_t ToR5G6B5(const uint8_t* pixel)
{
    // The first byte goes to the top five bits and low bits are dropped: 255, 128, 8 give 31, 32,
    // 1, which make 0xFC01.
    return uint16_t((pixel[0] >> 3) << 11 | (pixel[1] >> 2) << 5 | pixel[2] >> 3);
}

uint32_t ImageReadPixel(const Image& image, int x, int y)
{
    uint8_t* parts[4];
    // parts is filled only when the result is not null. The 0 returned otherwise looks the same as
    // a pixel whose bytes are all 0.
    if (PixelBytes(image, x, y, parts) == nullptr) {
        return 0;
    }
    return uint32_t(*parts[0]) | uint32_t(*parts[1]) << 8 | uint32_t(*parts[2]) << 16 | uint32_t(*parts[3]) << 24;
}

void ImageWritePixel(Image& image, int x, int y, uint32_t value)
{
    uint8_t* parts[4];
    if (PixelBytes(image, x, y, parts) == nullptr) {
        return;
    }
    // Byte 0 comes from the lowest bits, the reverse of ImageReadPixel, so a value that was read
    // can be written back unchanged.
    for (int i = 0; i < 4; ++i) {
        *parts[i] = uint8_t(value >> (8 * i));
    }
}
