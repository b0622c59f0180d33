// Draws the practice's badge, a paw print in a ring, as a top-down 32-bit
// TGA with soft edges in its alpha: the picture the blank start state shows
// with the sprite batch.
//
//     SamplePicture out.tga
#include "tests/Library/Graphics/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int Size = 128;

struct Disc
{
    float x, y, radius;
};

// How far inside the shape the point is, in pixels (negative: outside).
float Inside(float x, float y)
{
    const float dx = x - 64.0f;
    const float dy = y - 64.0f;
    const float distance = std::sqrt(dx * dx + dy * dy);
    float best = std::min(60.0f - distance, distance - 52.0f); // the ring
    const Disc paw[] = { { 64, 78, 17 }, { 40, 56, 9 }, { 55, 43, 9.5f }, { 73, 43, 9.5f }, { 88, 56, 9 } };
    for (const Disc& disc : paw)
        best = std::max(best, disc.radius - std::hypot(x - disc.x, y - disc.y));
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: SamplePicture out.tga\n");
        return 1;
    }
    std::string pixels;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float coverage = std::clamp(Inside(float(x) + 0.5f, float(y) + 0.5f) + 0.5f, 0.0f, 1.0f);
            // Blue, green, red, alpha: a warm cream.
            pixels += { char(0xD8), char(0xEE), char(0xFA), char(std::lround(coverage * 255.0f)) };
        }
    }
    ImageFiles::TgaHeader header;
    header.width = Size;
    header.height = Size;
    const std::string tga = ImageFiles::Tga(header) + pixels;
    std::ofstream(argv[1], std::ios::binary).write(tga.data(), std::streamsize(tga.size()));
    return 0;
}
