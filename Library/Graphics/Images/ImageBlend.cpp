/*
 * Mixes 32-bit pixels into a destination image in place, with a weight that is constant or taken
 * from a mask, the source's alpha or a grey image. Mix does the arithmetic for one byte
 * throughout, and the callers differ in how they get the weight and which bytes they touch. The
 * rectangle forms go through BlendRectangle, which skips pixels outside either image.
 * ImageBlendGrey alone goes through ImageReadPixel and ImageWritePixel, so it also handles tiled
 * images; the other image functions step through rows by pitch.
 */
#include "Library/Graphics/Images/ImageBlend.h"

#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageTiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float NoWeight = 1.1920929e-7f;

uint8_t Mix(float source, float destination, float t, float offset = 0.0f)
{
    // Clamped before the cast, since converting a float outside the byte's range is undefined.
    // Source 200 over destination 100 at t 0.25 gives 50 + 75 = 125.
    return uint8_t(std::clamp(offset + t * source + (1.0f - t) * destination, 0.0f, 255.0f));
}

// Stops weights that are nearly 0 from changing a byte through truncation: at 1.1920929e-7, source
// 0 over destination 255 gives about 254.99997, which would be stored as 254.
bool IsNoWeight(float weight)
{
    return std::fabs(weight) <= NoWeight;
}

bool IsThirtyTwoBit(const Image& image)
{
    return image.GetBitsPerPixel() == 32 && image.GetPixels() != nullptr;
}

bool SameSize(const Image& a, const Image& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// Calls blend(sourcePixel, destinationPixel) for every pixel of the source
// rectangle that lands inside the destination.
template <class Blend>
void BlendRectangle(const Image& source, Image& destination, const IntRect& rect, int x, int y, Blend blend)
{
    if (!IsThirtyTwoBit(source) || !IsThirtyTwoBit(destination)) {
        return;
    }
    const IntRect wanted = rect.width < 1 ? IntRect(0, 0, source.GetWidth(), source.GetHeight()) : rect;
    for (int row = 0; row < wanted.height; ++row) {
        const int sy = wanted.y + row;
        const int dy = y + row;
        // Tested for each row and column instead of clipping the rectangle first, so negative
        // positions are skipped before they are turned into size_t offsets.
        if (sy < 0 || dy < 0 || sy >= source.GetHeight() || dy >= destination.GetHeight()) {
            continue;
        }
        for (int column = 0; column < wanted.width; ++column) {
            const int sx = wanted.x + column;
            const int dx = x + column;
            if (sx < 0 || dx < 0 || sx >= source.GetWidth() || dx >= destination.GetWidth()) {
                continue;
            }
            blend(source.GetPixels() + size_t(sy) * size_t(source.GetPitch()) + size_t(sx) * 4,
                destination.GetPixels() + size_t(dy) * size_t(destination.GetPitch()) + size_t(dx) * 4);
        }
    }
}

} // namespace

void ImageBlend(const Image& source, Image& destination, const IntRect& sourceRect, int x, int y, float t)
{
    BlendRectangle(source, destination, sourceRect, x, y, [t](const uint8_t* s, uint8_t* d) {
        for (int c = 0; c < 3; ++c) {
            d[c] = Mix(s[c], d[c], t);
        }
    });
}

void ImageBlendMasked(const Image& source, Image& destination, const Image& mask, float t)
{
    // Only the first byte of each mask pixel is used, and this is the step to the next one. A mask
    // format without bits gives 0 and is refused.
    const int maskBytes = (mask.GetBitsPerPixel() + 7) / 8;
    if (!IsThirtyTwoBit(source) || !IsThirtyTwoBit(destination) || mask.GetPixels() == nullptr || maskBytes < 1
        || !SameSize(source, destination) || !SameSize(source, mask)) {
        return;
    }
    for (int y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* s = source.GetPixels() + size_t(y) * size_t(source.GetPitch());
        uint8_t* d = destination.GetPixels() + size_t(y) * size_t(destination.GetPitch());
        const uint8_t* m = mask.GetPixels() + size_t(y) * size_t(mask.GetPitch());
        for (int x = 0; x < source.GetWidth(); ++x, s += 4, d += 4, m += maskBytes) {
            // A mask byte of 51 with t 0.5 gives 0.5 x 0.2 = 0.1.
            const float weight = t * (float(*m) / 255.0f);
            if (IsNoWeight(weight) || s[0] == 0 || d[0] == 0) {
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                d[c] = Mix(s[c], d[c], weight);
            }
        }
    }
}

void ImageBlendAlpha(
    const Image& source, Image& destination, const IntRect& sourceRect, int x, int y, float t, float offset)
{
    BlendRectangle(source, destination, sourceRect, x, y, [t, offset](const uint8_t* s, uint8_t* d) {
        const float weight = t * (float(s[3]) / 255.0f);
        if (IsNoWeight(weight)) {
            return;
        }
        for (int c = 0; c < 3; ++c) {
            // The offset is added before weighting, so it fades with the weight: source 100,
            // offset 20, destination 60 and weight 0.5 give 60 + 30 = 90. BlendPixel adds it in
            // full and would give 100.
            d[c] = Mix(float(s[c]) + offset, d[c], weight);
        }
    });
}

void ImageBlendGrey(const Image& source, Image& destination, const Image& grey, float t)
{
    if (grey.GetBitsPerPixel() != 8 || grey.GetPixels() == nullptr || !SameSize(source, destination)
        || !SameSize(source, grey)) {
        return;
    }
    for (int y = 0; y < source.GetHeight(); ++y) {
        for (int x = 0; x < source.GetWidth(); ++x) {
            const float weight
                = t * (float(grey.GetPixels()[size_t(y) * size_t(grey.GetPitch()) + size_t(x)]) / 255.0f);
            const uint32_t from = ImageReadPixel(source, x, y);
            // Read as one value so that the fourth byte survives: the loop replaces only the lower
            // three, and the whole pixel is written back. A weight of 0 writes back the same
            // value.
            uint32_t to = ImageReadPixel(destination, x, y);
            for (int c = 0; c < 3; ++c) {
                const uint32_t mixed = Mix(float((from >> (8 * c)) & 0xFF), float((to >> (8 * c)) & 0xFF), weight);
                to = (to & ~(0xFFu << (8 * c))) | mixed << (8 * c);
            }
            ImageWritePixel(destination, x, y, to);
        }
    }
}

void BlendPixel(const uint8_t* source, uint8_t* destination, float t, float offset)
{
    // With no weight the offset is not applied either, so the pixel stays exactly as it was.
    if (IsNoWeight(t)) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        destination[c] = Mix(source[c], destination[c], t, offset);
    }
}

void BlendPixelWithAlpha(const uint8_t* source, uint8_t* destination, float t, float offset)
{
    // BlendPixel makes the same test for the first three bytes; this one protects the fourth.
    if (IsNoWeight(t)) {
        return;
    }
    BlendPixel(source, destination, t, offset);
    destination[3] = Mix(source[3], destination[3], t);
}
