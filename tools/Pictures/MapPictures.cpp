/*
 * Builds three pictures in memory from flat shapes and hands each, packed as a TGA, to the output
 * folder. The drawing functions share nothing but the constants and return finished pictures by
 * value. Later shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "tools/Pictures/MapPictures.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"

#include <string>

namespace {

using Kit::Picture;
using Kit::Rgba;

constexpr Rgba Clear { 0, 0, 0, 0 };
constexpr Rgba Outline { 40, 36, 30, 255 };
constexpr Rgba Steel { 150, 150, 150, 255 };
constexpr Rgba SteelDark { 96, 96, 96, 255 };
constexpr Rgba Gold { 240, 196, 50, 255 };
constexpr Rgba Red { 200, 50, 40, 255 };
constexpr Rgba Meadow { 110, 160, 70, 255 };
constexpr Rgba Tree { 40, 100, 40, 255 };
constexpr Rgba TreeLight { 70, 130, 60, 255 };
constexpr Rgba Track { 190, 160, 110, 255 };
constexpr Rgba Sand { 230, 210, 150, 255 };
constexpr Rgba Sea { 60, 120, 190, 255 };
constexpr Rgba Foam { 235, 240, 245, 255 };
// Padlock and Pin place their shapes for a cell of 64, so a new size here needs new offsets there.
constexpr int Cell = 64;
constexpr int MapSize = 256;

// A padlock on a grey disc, in the cell at x.
void Padlock(Picture& icons, float x)
{
    icons.Disc(x + 32.0f, 32.0f, 28.0f, Outline);
    icons.Disc(x + 32.0f, 32.0f, 25.0f, SteelDark);
    // The ring reaches down to y 37; the body, drawn after it from y 28, hides the lower part and
    // leaves a shackle.
    icons.Ring(x + 32.0f, 26.0f, 7.0f, 11.0f, Steel);
    icons.FillRect(int(x) + 20, 28, int(x) + 44, 46, Steel);
    icons.Disc(x + 32.0f, 35.0f, 3.0f, Outline);
    icons.Stroke(x + 32.0f, 35.0f, x + 32.0f, 41.0f, 2.5f, Outline);
}

// A map pin: a golden head with a red dot over its point, in the cell at x.
void Pin(Picture& icons, float x)
{
    icons.Stroke(x + 32.0f, 34.0f, x + 32.0f, 58.0f, 7.0f, Outline);
    icons.Stroke(x + 32.0f, 34.0f, x + 32.0f, 56.0f, 4.0f, Gold);
    icons.Disc(x + 32.0f, 24.0f, 20.0f, Outline);
    icons.Disc(x + 32.0f, 24.0f, 17.0f, Gold);
    icons.Disc(x + 32.0f, 24.0f, 7.0f, Red);
}

Picture Icons()
{
    Picture icons(2 * Cell, Cell, Clear);
    Padlock(icons, 0.0f);
    Pin(icons, float(Cell));
    return icons;
}

// Woods from above: a meadow crossed by a riding track, trees in rows.
Picture Forest()
{
    Picture map(MapSize, MapSize, Meadow);
    map.Stroke(10.0f, 240.0f, 120.0f, 130.0f, 10.0f, Track);
    map.Stroke(120.0f, 130.0f, 246.0f, 40.0f, 10.0f, Track);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const float x = 16.0f + float(column) * 32.0f + float(row % 2) * 10.0f;
            const float y = 16.0f + float(row) * 30.0f;
            // Along both legs of the track x + y runs from 250 to 286, so a diagonal band finds
            // them. Row 4, column 3 gives (112, 136), a sum of 248, and gets no tree.
            const bool onTrack
                = (x + y > 230.0f && x + y < 290.0f) || (x > 100.0f && x < 150.0f && y > 110.0f && y < 150.0f);
            if (onTrack)
                continue;
            map.Disc(x, y, 11.0f, Tree);
            map.Disc(x - 3.0f, y - 3.0f, 5.0f, TreeLight);
        }
    }
    return map;
}

// The shore from above: the sea to the right, foam along a curved beach.
Picture Beach()
{
    Picture map(MapSize, MapSize, Sand);
    map.Paint([](int x, int y) {
        // The integer division moves the waterline by 20 texels every 32 rows, and the last term
        // leans it to the right. Row 40 gives 170 + 20 + 4 = 194: foam on 195 to 200, sea from
        // 201.
        const float shore = 170.0f + 20.0f * float((y / 32) % 2) + float(y) * 0.1f;
        // The sea is tested first, as its texels pass the foam's test too.
        if (float(x) > shore + 6.0f)
            return Sea;
        if (float(x) > shore)
            return Foam;
        return Sand;
    });
    map.Stroke(20.0f, 20.0f, 140.0f, 236.0f, 8.0f, Track);
    return map;
}

} // namespace

void WriteMapPictures(Kit::OutputFolder& out)
{
    const std::string folder = "common/Menu/Screens/Textures/";
    // The icons need alpha for their clear ground; the maps are opaque, so 24 bits do.
    out.Write(folder + "mapIcons.tga", Icons().TgaFile(Picture::Tga::Rgba32RunLength));
    out.Write(folder + "overviewForest.tga", Forest().TgaFile(Picture::Tga::Rgb24RunLength));
    out.Write(folder + "overviewBeach.tga", Beach().TgaFile(Picture::Tga::Rgb24RunLength));
}
