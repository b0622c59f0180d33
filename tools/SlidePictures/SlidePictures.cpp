// Draws the sample pictures of the front end as run-length 24-bit TGA
// files of flat shapes (so they stay small): the two strap reminders (a
// horse's head strap on white), the three start-up logos (rings and discs
// on black) and the seven credits backgrounds (bands of colour).
//
//     SlidePictures <common data folder>
#include "tests/Library/Graphics/ImageFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Rgb
{
    int r, g, b;
};

using Painter = std::function<Rgb(int x, int y)>;

void Write(const std::filesystem::path& file, int width, int height, const Painter& paint)
{
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = paint(x, y);
            pixels += { char(c.b), char(c.g), char(c.r) };
        }
    }
    ImageFiles::TgaHeader header;
    header.imageType = 10;
    header.pixelDepth = 24;
    header.descriptor = 0x20; // top-left origin, no alpha
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    const std::string tga = ImageFiles::Tga(header) + ImageFiles::RunLength(pixels, 3);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(tga.data(), std::streamsize(tga.size()));
}

bool InRing(int x, int y, float cx, float cy, float inner, float outer)
{
    const float d = std::hypot(float(x) - cx, float(y) - cy);
    return d >= inner && d <= outer;
}

// A strap across the picture with a buckle; variant B has it the other way.
Painter Strap(bool mirrored)
{
    return [mirrored](int x, int y) {
        const int u = mirrored ? 639 - x : x;
        const bool strap = std::abs(y - (140 + u / 3)) < 28;
        const bool buckle = u > 290 && u < 370 && std::abs(y - (140 + u / 3)) < 44;
        const bool hole = buckle && u > 305 && u < 355 && std::abs(y - (140 + u / 3)) < 30;
        if (buckle && !hole)
            return Rgb { 200, 170, 60 };
        if (strap)
            return Rgb { 120, 70, 30 };
        return Rgb { 255, 255, 255 };
    };
}

Painter Logo(Rgb ring, Rgb disc, float cx, float cy, float radius)
{
    return [=](int x, int y) {
        if (InRing(x, y, cx, cy, radius * 0.8f, radius))
            return ring;
        if (InRing(x, y, cx, cy, 0.0f, radius * 0.5f))
            return disc;
        return Rgb { 0, 0, 0 };
    };
}

Painter Bands(int n)
{
    return [n](int x, int y) {
        const int band = (y / 32 + n) % 4;
        const int shade = 40 + 12 * band;
        return Rgb { shade + 10 * n, shade + 20, shade + 60 - 6 * n };
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: SlidePictures <common data folder>\n");
        return 1;
    }
    const std::filesystem::path common = argv[1];
    Write(common / "StrapReminder/eu/strapA_640x480_English.tga", 640, 480, Strap(false));
    Write(common / "StrapReminder/eu/strapB_640x480_English.tga", 640, 480, Strap(true));
    Write(common / "StartUp/WexoLogo.tga", 1024, 768, Logo({ 230, 180, 40 }, { 200, 60, 40 }, 512, 384, 220));
    Write(common / "StartUp/TalvernLogo.tga", 1024, 768, Logo({ 60, 160, 220 }, { 240, 240, 240 }, 512, 384, 260));
    Write(common / "StartUp/OrvendalLogo.tga", 640, 480, Logo({ 90, 200, 90 }, { 250, 220, 120 }, 320, 240, 160));
    // The credits pictures belong to the project folder's menus.
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "credits" + std::to_string(n) + ".tga";
        Write(common.parent_path() / "Menu/Screens/Textures/Credits" / name, 256, 256, Bands(n));
    }
    return 0;
}
