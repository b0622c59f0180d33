/*
 * Draws into one array of pixels, stored row after row, and encodes it as a TGA file. Shapes and
 * text work out a coverage for each pixel and hand it to Blend, which clips at the picture's edges
 * and mixes in place, so the order of calls decides what lies on top. Paint and the gradient
 * replace pixels instead, and noise shifts the colours already there.
 */
#include "tools/Kit/Picture.h"

#include "tests/Library/Graphics/ImageFiles.h"
#include "tools/Kit/Typeface.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

// Callers keep opacity within 0 to 1, so the rounded result fits a byte: under 100, over 200 and
// opacity 0.25 give 125.
uint8_t Mix(uint8_t under, uint8_t over, float opacity)
{
    return static_cast<uint8_t>(std::lround(under + (over - under) * opacity));
}

// How much of the pixel at (x, y) lies within distance radius of the
// centre, smoothed over one pixel.
float CircleCoverage(float x, float y, float cx, float cy, float radius)
{
    // Measured from the pixel's centre, hence the 0.5 added to x and y. With radius 5, a distance
    // of 4.5 gives 1, 5 gives 0.5 and 5.5 gives 0.
    return std::clamp(radius - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
}

} // namespace

Picture::Picture(int width, int height, Rgba fill)
    : width(width)
    , height(height)
    , pixels(size_t(width) * size_t(height), fill)
{
}

// Nothing is clipped here, unlike in Set: the caller keeps x and y inside the picture.
Rgba Picture::At(int x, int y) const
{
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

void Picture::Set(int x, int y, Rgba color)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        pixels[size_t(y) * size_t(width) + size_t(x)] = color;
}

void Picture::Blend(int x, int y, Rgba color, float coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f)
        return;
    Rgba& under = pixels[size_t(y) * size_t(width) + size_t(x)];
    const float opacity = std::min(coverage, 1.0f) * float(color.a) / 255.0f;
    under.r = Mix(under.r, color.r, opacity);
    under.g = Mix(under.g, color.g, opacity);
    under.b = Mix(under.b, color.b, opacity);
    // Alpha moves towards 255, not towards the colour's own alpha, so an opaque picture stays
    // opaque. Opacity 0.5 over alpha 0 gives 128.
    under.a = Mix(under.a, 255, opacity);
}

void Picture::Paint(const std::function<Rgba(int x, int y)>& painter)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            Set(x, y, painter(x, y));
    }
}

void Picture::FillRect(int left, int top, int right, int bottom, Rgba color)
{
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x)
            Blend(x, y, color, 1.0f);
    }
}

void Picture::VerticalGradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the first row to 1 in the last; a single row takes the top colour, as
        // height - 1 would divide by zero.
        const float t = height > 1 ? float(y) / float(height - 1) : 0.0f;
        const Rgba row { Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t),
            Mix(top.a, bottom.a, t) };
        for (int x = 0; x < width; ++x)
            Set(x, y, row);
    }
}

void Picture::Disc(float cx, float cy, float radius, Rgba color)
{
    // A negative inner radius means no hole. Zero would not do: smoothing would still thin the
    // pixels at the centre.
    Ring(cx, cy, -1.0f, radius, color);
}

void Picture::Ring(float cx, float cy, float inner, float outer, Rgba color)
{
    // One pixel wider than the outer radius, so that the smoothed edge is not cut off. The box may
    // reach past the picture, since Blend drops what lies outside.
    const int top = int(std::floor(cy - outer - 1.0f));
    const int left = int(std::floor(cx - outer - 1.0f));
    for (int y = top; y <= int(cy + outer + 1.0f); ++y) {
        for (int x = left; x <= int(cx + outer + 1.0f); ++x) {
            const float outside = CircleCoverage(float(x), float(y), cx, cy, outer);
            const float hole = inner < 0.0f ? 0.0f : CircleCoverage(float(x), float(y), cx, cy, inner);
            Blend(x, y, color, outside - hole);
        }
    }
}

void Picture::Stroke(float x0, float y0, float x1, float y1, float width, Rgba color)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    // The lower bound keeps the division below defined when both points are the same; the stroke
    // is then a dot.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    const int left = int(std::min(x0, x1) - width);
    const int right = int(std::max(x0, x1) + width) + 1;
    const int top = int(std::min(y0, y1) - width);
    const int bottom = int(std::max(y0, y1) + width) + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = float(x) + 0.5f - x0;
            const float py = float(y) + 0.5f - y0;
            // The place of the nearest point on the line, 0 at the start and 1 at the end. The
            // clamp makes distances beyond an end count from that end, which rounds it.
            const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
            const float distance = std::hypot(px - t * dx, py - t * dy);
            Blend(x, y, color, std::clamp(width * 0.5f - distance + 0.5f, 0.0f, 1.0f));
        }
    }
}

void Picture::Noise(uint32_t seed, int amount)
{
    uint32_t state = seed * 2654435761u + 1u;
    for (Rgba& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        // Amount 10 takes the remainder by 21, 0 to 20, and shifts it to -10 to 10. The same
        // change goes to red, green and blue, while alpha stays.
        const int change = int((state >> 16) % uint32_t(2 * amount + 1)) - amount;
        const auto shift = [change](uint8_t value) { return uint8_t(std::clamp(int(value) + change, 0, 255)); };
        pixel.r = shift(pixel.r);
        pixel.g = shift(pixel.g);
        pixel.b = shift(pixel.b);
    }
}

int Picture::DrawText(const Typeface& face, const std::string& text, int x, int baseline, Rgba color)
{
    int pen = x;
    for (const char c : text) {
        // Where char is signed, codes above 127 are negative; the cast turns them back into 128 to
        // 255.
        const Typeface::Glyph glyph = face.Render(static_cast<unsigned char>(c));
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                const float coverage = float(glyph.alpha[size_t(row * glyph.width + column)]) / 255.0f;
                // Rows count downwards, so the glyph's top is subtracted from the baseline to find
                // its first row.
                Blend(pen + glyph.left + column, baseline - glyph.top + row, color, coverage);
            }
        }
        pen += glyph.advance;
    }
    return pen - x;
}

int Picture::DrawCentredText(const Typeface& face, const std::string& text, int centreX, int baseline, Rgba color)
{
    return DrawText(face, text, centreX - face.TextWidth(text) / 2, baseline, color);
}

std::string Picture::TgaFile(Tga kind) const
{
    const bool alpha = kind != Tga::Rgb24RunLength;
    const size_t valueBytes = alpha ? 4 : 3;
    std::string values;
    values.reserve(pixels.size() * valueBytes);
    for (const Rgba& pixel : pixels) {
        // TGA stores blue first, then green and red.
        values += { char(pixel.b), char(pixel.g), char(pixel.r) };
        if (alpha)
            values += char(pixel.a);
    }
    ImageFiles::TgaHeader header;
    // Type 2 is uncompressed true colour, type 10 the same with run lengths. It must agree with
    // the choice of data in the return below.
    header.imageType = kind == Tga::Rgba32 ? 2 : 10;
    header.pixelDepth = uint8_t(valueBytes * 8);
    header.descriptor = alpha ? 0x28 : 0x20; // top-left origin, alpha bits
    // The format holds each side in 16 bits, so neither may exceed 65535.
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    return ImageFiles::Tga(header) + (kind == Tga::Rgba32 ? values : ImageFiles::RunLength(values, valueBytes));
}

} // namespace Kit
