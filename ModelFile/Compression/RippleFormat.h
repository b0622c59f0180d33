// The fixed numbers of the Ripple image format that its decoder and encoder
// share: the padded size, where each of a plane's thirteen bands lies, the
// bit length that picks a coefficient's context, and the run-length symbol
// maps of the detail bands.
//
// A plane is W x H signed 16-bit values (both multiples of 16). Images of 256
// pixels or fewer are stored as their raw pixels instead.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

struct RippleBand
{
    int32_t firstColumn;
    int32_t firstRow;
    int32_t rowStep;
    int32_t width;
    int32_t height;
};

class RippleFormat
{
public:
    static constexpr int32_t kBandCount = 13;
    static constexpr int32_t kLargestRawPixelCount = 256;
    // Sides beyond this are refused: the decoded image must stay well inside
    // what 32-bit sizes can count.
    static constexpr int32_t kLargestSide = 8192;
    static constexpr uint32_t kFlagAlpha = 1;
    static constexpr uint32_t kFlagNoColourTransform = 2;
    static constexpr uint32_t kFlagRangeCoder = 4;

    static int32_t PlaneCount(uint32_t flags) { return (flags & kFlagAlpha) != 0 ? 4 : 3; }
    static bool IsRaw(int32_t width, int32_t height) { return int64_t(width) * height <= kLargestRawPixelCount; }
    static int32_t Padded(int32_t size) { return (size + 15) & ~15; }
    // Band index 0 is LL4, then HL, LH, HH from the coarsest level down.
    static RippleBand Band(int32_t index, int32_t paddedWidth, int32_t paddedHeight);
    // 0 for 0, else the position of the highest set bit plus 1, capped at 15.
    static int32_t BitLength(uint32_t value);
    // The magnitude context of the detail band coefficient at (x, y), from its
    // decoded neighbours; rows of the band lie rowStride values apart.
    static int32_t Context(const int16_t* band, size_t rowStride, int32_t width, int32_t x, int32_t y);
    static int32_t NonZeroRunLength(int32_t symbol);
    static int32_t ZeroRunLength(int32_t symbol);
};

} // namespace sinew
