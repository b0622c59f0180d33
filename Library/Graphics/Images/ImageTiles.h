// The tiled layout of packed images (the packed flag of a ".wii" image), its
// encoders, and pixel access that follows an image's packed flag.
//
// Tiles follow each other along a row of tiles, rows of tiles from the top.
// 8-bit images use tiles of 8 x 4 pixels, 16-bit ones 4 x 4 pixels, both
// stored row by row inside the tile. 32-bit images use 4 x 4 tiles of 64
// bytes: bytes 0 and 1 of each of the 16 pixels first, then their bytes 2
// and 3. An encoder writes the source's tiles into a destination of the same
// size and depth and sets its packed flag; it refuses (false) sizes that are
// not whole tiles.
#pragma once

#include <cstdint>

class Image;

bool ImageEncodeTiled8(const Image& source, Image& destination);
bool ImageEncodeTiled16(const Image& source, Image& destination);
bool ImageEncodeTiled32(const Image& source, Image& destination);

// A 32-bit pixel as R5G6B5: red from byte 0, green from byte 1, blue from
// byte 2, each cut to its top bits.
uint16_t ToR5G6B5(const uint8_t* pixel);

// One pixel of a 32-bit image, its four bytes as a little-endian word, in
// the linear or the tiled layout as the packed flag says. Reads outside the
// image give 0; writes outside it do nothing.
uint32_t ImageReadPixel(const Image& image, int x, int y);
void ImageWritePixel(Image& image, int x, int y, uint32_t value);
