// S3TC block decoding into 32-bit BGRA pixels. Colours are 5:6:5 words
// widened by repeating their top bits; the in-between colours are the usual
// thirds (or the half of DXT1's three-colour mode), computed on the widened
// 8-bit values. Edge blocks of images that are not a multiple of 4 write only
// the pixels inside the image.
#include "ModelFile/Api/SinewTextures.h"

#include <cstring>

namespace sinew {

namespace {

// The member order is the byte order of the output, because DecodeBlocks copies these four bytes
// straight into the image.
struct Colour
{
    uint8_t blue, green, red, alpha;
};

// Repeating the top bits makes the range reach both ends: 5-bit 0 stays 0, 16 becomes 132 and 31
// becomes 255.
Colour Widen565(uint16_t word)
{
    const uint8_t r = uint8_t((word >> 11) & 31), g = uint8_t((word >> 5) & 63), b = uint8_t(word & 31);
    return Colour { uint8_t((b << 3) | (b >> 2)), uint8_t((g << 2) | (g >> 4)), uint8_t((r << 3) | (r >> 2)), 255 };
}

// Weighted average that rounds down; 255 and 0 at weights 2 and 1 give 170. The result is opaque
// whatever the inputs' alpha.
Colour Mix(Colour a, Colour b, int wa, int wb)
{
    const int total = wa + wb;
    return Colour { uint8_t((a.blue * wa + b.blue * wb) / total), uint8_t((a.green * wa + b.green * wb) / total),
        uint8_t((a.red * wa + b.red * wb) / total), 255 };
}

// The 16 colours of a colour block; allowThreeColours is DXT1's rule.
void DecodeColourBlock(const uint8_t* block, bool allowThreeColours, Colour out[16])
{
    const uint16_t first = uint16_t(block[0] | (block[1] << 8));
    const uint16_t second = uint16_t(block[2] | (block[3] << 8));
    Colour palette[4];
    palette[0] = Widen565(first);
    palette[1] = Widen565(second);
    // The order of the two stored words selects the mode, so they must be compared before
    // widening. DXT3 and DXT5 pass false and thus get four colours in either order.
    if (first > second || !allowThreeColours) {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = Colour { 0, 0, 0, 0 };
    }
    // Bytes 4 to 7 hold one row each, leftmost pixel in the lowest two bits. Pixel 6 takes bits 4
    // and 5 of byte 5.
    for (int pixel = 0; pixel < 16; ++pixel)
        out[pixel] = palette[(block[4 + pixel / 4] >> (2 * (pixel % 4))) & 3];
}

void DecodeExplicitAlpha(const uint8_t* block, Colour out[16])
{
    for (int pixel = 0; pixel < 16; ++pixel) {
        const uint8_t nibble = uint8_t((block[pixel / 2] >> (4 * (pixel % 2))) & 15);
        // 17 spreads 0 to 15 evenly over 0 to 255: 8 gives 136 and 15 gives 255.
        out[pixel].alpha = uint8_t(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* block, Colour out[16])
{
    const int first = block[0], second = block[1];
    uint8_t palette[8] = { uint8_t(first), uint8_t(second) };
    // The order of the end values again selects the mode: six steps between them, or four steps
    // plus fixed 0 and 255. With 255 and 0, entry 2 is 6 * 255 / 7 = 218.
    if (first > second) {
        for (int i = 1; i < 7; ++i)
            palette[i + 1] = uint8_t(((7 - i) * first + i * second) / 7);
    } else {
        for (int i = 1; i < 5; ++i)
            palette[i + 1] = uint8_t(((5 - i) * first + i * second) / 5);
        palette[6] = 0;
        palette[7] = 255;
    }
    // The 3-bit indices cross byte borders, so all 48 bits are gathered in one word first; pixel
    // 15 starts at bit 45.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int pixel = 0; pixel < 16; ++pixel)
        out[pixel].alpha = palette[(bits >> (3 * pixel)) & 7];
}

// Blocks are read in sequence, row by row, and a partly covered edge block still takes its full
// size: a 5x5 image consumes 4 blocks. The decoder must fill all 16 pixels, though only those
// inside the image are copied.
template <typename DecodeBlock>
void DecodeBlocks(int32_t width, int32_t height, const void* blocks, int32_t blockBytes, int32_t destinationStride,
    void* destination, DecodeBlock decode)
{
    const uint8_t* block = static_cast<const uint8_t*>(blocks);
    uint8_t* rows = static_cast<uint8_t*>(destination);
    for (int32_t blockY = 0; blockY < height; blockY += 4) {
        for (int32_t blockX = 0; blockX < width; blockX += 4, block += blockBytes) {
            Colour pixels[16];
            decode(block, pixels);
            for (int32_t y = 0; y < 4 && blockY + y < height; ++y) {
                uint8_t* row = rows + intptr_t(blockY + y) * destinationStride + intptr_t(blockX) * 4;
                for (int32_t x = 0; x < 4 && blockX + x < width; ++x)
                    std::memcpy(row + x * 4, &pixels[y * 4 + x], 4);
            }
        }
    }
}

} // namespace

SINEW_API void SinewS3TCDecodeDXT1(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination)
{
    DecodeBlocks(width, height, blocks, 8, destinationStride, destination,
        [](const uint8_t* block, Colour* pixels) { DecodeColourBlock(block, true, pixels); });
}

SINEW_API void SinewS3TCDecodeDXT3(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination)
{
    DecodeBlocks(width, height, blocks, 16, destinationStride, destination, [](const uint8_t* block, Colour* pixels) {
        // Colour sits in the second 8 bytes and must be decoded first, because it writes whole
        // pixels with alpha 255; the alpha step then replaces only that byte.
        DecodeColourBlock(block + 8, false, pixels);
        DecodeExplicitAlpha(block, pixels);
    });
}

SINEW_API void SinewS3TCDecodeDXT5(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination)
{
    DecodeBlocks(width, height, blocks, 16, destinationStride, destination, [](const uint8_t* block, Colour* pixels) {
        // The same order is needed here as for DXT3.
        DecodeColourBlock(block + 8, false, pixels);
        DecodeInterpolatedAlpha(block, pixels);
    });
}

} // namespace sinew
