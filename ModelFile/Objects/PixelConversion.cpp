/*
 * Converts images between packed pixel layouts and publishes a set of common layouts. A layout
 * gives, for red, green, blue and alpha, a bit position and a width within a pixel of 1 to 4
 * bytes. The conversion first checks both layouts, copies whole rows if they are equal, and
 * otherwise loads each pixel into a 32-bit word, moves its components one by one and stores the
 * result.
 */
#include "ModelFile/Api/SinewTextures.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Objects/PixelLayouts.h"

#include <cstdint>
#include <cstring>

namespace sinew {

namespace {

// Each layout lists bytes per pixel, then the shifts and then the widths of red, green, blue and
// alpha. Shifts count from the lowest bit of the word LoadPixel builds, so the first-named
// component lies lowest; width 0 marks an absent component.
constexpr SinewPixelLayout kRGB555 = { 2, { 0, 5, 10, 0 }, { 5, 5, 5, 0 } };
constexpr SinewPixelLayout kRGB565 = { 2, { 0, 5, 11, 0 }, { 5, 6, 5, 0 } };
constexpr SinewPixelLayout kRGBA5551 = { 2, { 0, 5, 10, 15 }, { 5, 5, 5, 1 } };
constexpr SinewPixelLayout kRGBA4444 = { 2, { 0, 4, 8, 12 }, { 4, 4, 4, 4 } };
constexpr SinewPixelLayout kRGB888 = { 3, { 0, 8, 16, 0 }, { 8, 8, 8, 0 } };
constexpr SinewPixelLayout kRGBA8888 = { 4, { 0, 8, 16, 24 }, { 8, 8, 8, 8 } };
constexpr SinewPixelLayout kARGB8888 = { 4, { 8, 16, 24, 0 }, { 8, 8, 8, 8 } };
constexpr SinewPixelLayout kBGR555 = { 2, { 10, 5, 0, 0 }, { 5, 5, 5, 0 } };
constexpr SinewPixelLayout kBGR565 = { 2, { 11, 5, 0, 0 }, { 5, 6, 5, 0 } };
constexpr SinewPixelLayout kBGRA5551 = { 2, { 10, 5, 0, 15 }, { 5, 5, 5, 1 } };
constexpr SinewPixelLayout kBGRA4444 = { 2, { 8, 4, 0, 12 }, { 4, 4, 4, 4 } };
constexpr SinewPixelLayout kBGR888 = { 3, { 16, 8, 0, 0 }, { 8, 8, 8, 0 } };
constexpr SinewPixelLayout kBGRA8888 = { 4, { 16, 8, 0, 24 }, { 8, 8, 8, 8 } };

// The first byte becomes the lowest, whatever the machine's byte order: bytes 0x34, 0x12 give
// 0x1234. Going byte by byte also permits 3-byte pixels and unaligned addresses.
uint32_t LoadPixel(const uint8_t* pixel, int32_t bytes)
{
    uint32_t value = 0;
    for (int32_t i = 0; i < bytes; ++i)
        value |= uint32_t(pixel[i]) << (8 * i);
    return value;
}

void StorePixel(uint8_t* pixel, int32_t bytes, uint32_t value)
{
    for (int32_t i = 0; i < bytes; ++i)
        pixel[i] = uint8_t(value >> (8 * i));
}

// Full width is handled apart because shifting a 32-bit value by 32 is undefined. 5 bits give 31.
uint32_t Mask(int32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Compares every field, even the shift of an absent component. Layouts differing only there take
// the slower path, which ignores such components.
bool SameLayout(const SinewPixelLayout* a, const SinewPixelLayout* b)
{
    return std::memcmp(a, b, sizeof *a) == 0;
}

} // namespace

// Keeps the later shifts in range: a component with bits must end within the pixel, so 5 bits at
// shift 11 fit 2 bytes exactly. An absent component may have any shift that is not negative.
bool PixelLayoutIsValid(const SinewPixelLayout& layout)
{
    if (layout.BytesPerPixel < 1 || layout.BytesPerPixel > 4)
        return false;
    for (int32_t c = 0; c < 4; ++c) {
        const int32_t shift = layout.ShiftForComponent[c], bits = layout.BitsForComponent[c];
        // In 64 bits: a damaged file's shift and width may each be near the
        // int limit, and their wrapped sum would pass.
        if (bits < 0 || shift < 0 || (bits > 0 && int64_t(shift) + bits > 8 * layout.BytesPerPixel))
            return false;
    }
    return true;
}

SINEW_API const SinewPixelLayout* const SinewRGB555PixelFormat = &kRGB555;
SINEW_API const SinewPixelLayout* const SinewRGB565PixelFormat = &kRGB565;
SINEW_API const SinewPixelLayout* const SinewRGBA5551PixelFormat = &kRGBA5551;
SINEW_API const SinewPixelLayout* const SinewRGBA4444PixelFormat = &kRGBA4444;
SINEW_API const SinewPixelLayout* const SinewRGB888PixelFormat = &kRGB888;
SINEW_API const SinewPixelLayout* const SinewRGBA8888PixelFormat = &kRGBA8888;
SINEW_API const SinewPixelLayout* const SinewARGB8888PixelFormat = &kARGB8888;
SINEW_API const SinewPixelLayout* const SinewBGR555PixelFormat = &kBGR555;
SINEW_API const SinewPixelLayout* const SinewBGR565PixelFormat = &kBGR565;
SINEW_API const SinewPixelLayout* const SinewBGRA5551PixelFormat = &kBGRA5551;
SINEW_API const SinewPixelLayout* const SinewBGRA4444PixelFormat = &kBGRA4444;
SINEW_API const SinewPixelLayout* const SinewBGR888PixelFormat = &kBGR888;
SINEW_API const SinewPixelLayout* const SinewBGRA8888PixelFormat = &kBGRA8888;

// Strides are in bytes. An invalid layout is logged and leaves the destination untouched.
SINEW_API void SinewConvertPixelFormat(int32_t width, int32_t height, const SinewPixelLayout* sourceLayout,
    int32_t sourceStride, const void* sourcePixels, const SinewPixelLayout* destinationLayout,
    int32_t destinationStride, void* destinationPixels)
{
    if (!PixelLayoutIsValid(*sourceLayout) || !PixelLayoutIsValid(*destinationLayout)) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Pixel layout of %d and %d bytes per pixel cannot be converted",
            sourceLayout->BytesPerPixel, destinationLayout->BytesPerPixel);
        return;
    }
    const uint8_t* sourceRow = static_cast<const uint8_t*>(sourcePixels);
    uint8_t* destinationRow = static_cast<uint8_t*>(destinationPixels);
    const int32_t sourceBytes = sourceLayout->BytesPerPixel;
    const int32_t destinationBytes = destinationLayout->BytesPerPixel;
    if (SameLayout(sourceLayout, destinationLayout)) {
        // Rows are copied singly because the strides may differ, and bytes between rows stay as
        // they were. The offset is computed in intptr_t so that large images do not overflow 32
        // bits.
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(destinationRow + intptr_t(y) * destinationStride, sourceRow + intptr_t(y) * sourceStride,
                size_t(width) * size_t(sourceBytes));
        return;
    }
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = sourceRow + intptr_t(y) * sourceStride;
        uint8_t* destination = destinationRow + intptr_t(y) * destinationStride;
        for (int32_t x = 0; x < width; ++x, source += sourceBytes, destination += destinationBytes) {
            const uint32_t pixel = LoadPixel(source, sourceBytes);
            uint32_t converted = 0;
            for (int32_t c = 0; c < 4; ++c) {
                const int32_t from = sourceLayout->BitsForComponent[c];
                const int32_t to = destinationLayout->BitsForComponent[c];
                // A component missing on either side leaves zero bits, so alpha becomes 0 when the
                // source has none. Skipping also avoids shifting by an absent component's
                // unchecked shift.
                if (from == 0 || to == 0)
                    continue;
                uint32_t value = (pixel >> sourceLayout->ShiftForComponent[c]) & Mask(from);
                // Only the top bits are matched: 8-bit 255 narrows to 5-bit 31, while 31 widens to
                // 248, since the new low bits are zero.
                value = to > from ? value << (to - from) : value >> (from - to);
                converted |= (value & Mask(to)) << destinationLayout->ShiftForComponent[c];
            }
            StorePixel(destination, destinationBytes, converted);
        }
    }
}

} // namespace sinew
