// Draws the sample pictures of the game screens as run-length TGA files of
// flat shapes: the mouse pointer (an arrow with a dark rim on a clear 32 x
// 32 texture, its tip at texel (10, 0) where the pointer's anchor sits) and
// the main menu's game logo (the practice's name over a horseshoe).
//
//     ScreenPictures <common data folder>
#include "tests/Library/Graphics/ImageFiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Rgba
{
    int r, g, b, a;
};

using Painter = std::function<Rgba(int x, int y)>;

void Write(const std::filesystem::path& file, int width, int height, const Painter& paint)
{
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            pixels += { char(c.b), char(c.g), char(c.r), char(c.a) };
        }
    }
    ImageFiles::TgaHeader header;
    header.imageType = 10;
    header.pixelDepth = 32;
    header.descriptor = 0x28; // top-left origin, 8 alpha bits
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    const std::string tga = ImageFiles::Tga(header) + ImageFiles::RunLength(pixels, 4);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(tga.data(), std::streamsize(tga.size()));
}

// The arrow: a wedge from the tip at (10, 0) down to y 20, and a short
// stem below it.
bool InArrow(float x, float y, float grow)
{
    const float u = x - 10.0f;
    const bool wedge = y >= -grow && y <= 20.0f + grow && u >= -grow && u <= y * 0.7f + grow;
    const bool stem = y >= 14.0f - grow && y <= 27.0f + grow && u >= 3.0f - grow && u <= 7.0f + grow
        && u >= (y - 14.0f) * 0.3f - grow;
    return wedge || stem;
}

Rgba Pointer(int x, int y)
{
    if (InArrow(float(x), float(y), 0.0f))
        return { 250, 245, 230, 255 };
    if (InArrow(float(x), float(y), 1.0f))
        return { 40, 30, 20, 255 };
    return { 0, 0, 0, 0 };
}

// Blocky letters of "FENHAVEN", five by seven cells each.
bool InTitle(int x, int y)
{
    static const char* const letters[] = {
        "#####.#####.#...#.#...#..###..#...#.#####.#...#",
        "#.....#.....##..#.#...#.#...#.#...#.#.....##..#",
        "#.....#.....#.#.#.#...#.#...#.#...#.#.....#.#.#",
        "####..####..#..##.#####.#####.#...#.####..#..##",
        "#.....#.....#...#.#...#.#...#..#.#..#.....#...#",
        "#.....#.....#...#.#...#.#...#..#.#..#.....#...#",
        "#.....#####.#...#.#...#.#...#...#...#####.#...#",
    };
    const int cell = 10;
    const int left = 21;
    const int top = 150;
    const int column = (x - left) / cell;
    const int row = (y - top) / cell;
    if (x < left || y < top || row >= 7 || column >= int(std::strlen(letters[0])))
        return false;
    return letters[row][column] == '#';
}

Rgba Logo(int x, int y)
{
    if (InTitle(x, y))
        return { 245, 235, 200, 255 };
    const float d = std::hypot(float(x) - 256.0f, float(y) - 80.0f);
    const bool shoe = d > 45.0f && d < 65.0f && y < 125;
    if (shoe)
        return { 200, 150, 60, 255 };
    return { 0, 0, 0, 0 };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ScreenPictures <common data folder>\n");
        return 1;
    }
    const std::filesystem::path common = argv[1];
    Write(common / "misc_textures/Mouse_cursor.tga", 32, 32, Pointer);
    Write(common / "StartUp/GameLogo_EN.tga", 512, 256, Logo);
    return 0;
}
