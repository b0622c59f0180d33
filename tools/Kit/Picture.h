// Picture: a picture drawn by code, row by row from the top, in 8-bit RGBA,
// and written as a TGA file. Shapes are drawn over what is there with
// their coverage as opacity (edges are smoothed over one pixel), so the
// same calls give the same bytes on every machine. Noise comes from a
// seeded generator of its own, never from the C library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kit {

class Typeface;

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Picture
{
public:
    enum class Tga
    {
        Rgb24RunLength, // no alpha: flat shapes stay small
        Rgba32RunLength,
        Rgba32, // uncompressed, as the font reader's strips
    };

    Picture(int width, int height, Rgba fill);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba At(int x, int y) const;
    // Pixels outside the picture are left alone.
    void Set(int x, int y, Rgba color);
    // Lays the colour over the pixel with opacity coverage x its alpha.
    void Blend(int x, int y, Rgba color, float coverage);
    // Sets every pixel to what the painter gives for it.
    void Paint(const std::function<Rgba(int x, int y)>& painter);

    void FillRect(int left, int top, int right, int bottom, Rgba color);
    void VerticalGradient(Rgba top, Rgba bottom);
    void Disc(float cx, float cy, float radius, Rgba color);
    void Ring(float cx, float cy, float inner, float outer, Rgba color);
    // A line of the given width with round ends, between two points.
    void Stroke(float x0, float y0, float x1, float y1, float width, Rgba color);
    // Darkens or lightens each pixel by up to amount (0..255) at random.
    void Noise(uint32_t seed, int amount);

    // Text in code page 1252, its baseline at y; returns its width in
    // pixels. TextWidth measures without drawing.
    int DrawText(const Typeface& face, const std::string& text, int x, int baseline, Rgba color);
    int DrawCentredText(const Typeface& face, const std::string& text, int centreX, int baseline, Rgba color);

    std::string TgaFile(Tga kind) const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

} // namespace Kit
