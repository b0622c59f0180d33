/*
 * Paints two pictures in memory and writes them as run-length TGA files. The map is layered, later
 * shapes covering earlier ones, with places in metres turned to pixels by MapX and MapY. The
 * pointer is decided pixel by pixel from one arrow test, run plain and then grown for the rim.
 */
#include "tools/Pictures/RidingPictures.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"

#include <cmath>

namespace {

using Kit::Picture;
using Kit::Rgba;

constexpr Rgba Clear { 0, 0, 0, 0 };
constexpr Rgba Meadow { 120, 170, 75, 255 };
constexpr Rgba Track { 190, 160, 110, 255 };
constexpr Rgba Pond { 70, 130, 190, 255 };
constexpr Rgba Shore { 200, 190, 140, 255 };
constexpr Rgba Fence { 90, 60, 35, 255 };
constexpr Rgba Tree { 40, 100, 40, 255 };
constexpr Rgba Light { 250, 245, 230, 255 };
constexpr Rgba Dark { 40, 30, 20, 255 };
constexpr int MapSize = 256;
// The course spans -96..96 m on both axes.
constexpr float CourseHalf = 96.0f;

float MapX(float x)
{
    return (x + CourseHalf) * float(MapSize) / (2.0f * CourseHalf);
}

// Flipped against MapX, since rows count downwards while z grows to the north: z 96 gives row 0.
float MapY(float z)
{
    return (CourseHalf - z) * float(MapSize) / (2.0f * CourseHalf);
}

Picture Fields()
{
    Picture map(MapSize, MapSize, Meadow);
    // The pond fills the north-east sector (x and z 32..96), its shore a
    // little wider.
    map.Disc(MapX(66.0f), MapY(66.0f), 44.0f, Shore);
    // Radii are in pixels, 4/3 to the metre: 40 is 30 m, around pixel (216, 40). Drawn after the
    // shore, it leaves a ring 4 pixels wide.
    map.Disc(MapX(66.0f), MapY(66.0f), 40.0f, Pond);
    // The track loop: north up the middle, west along the far side, back
    // south by the west.
    const float loop[][2]
        = { { 0.0f, -80.0f }, { 0.0f, 40.0f }, { -50.0f, 50.0f }, { -50.0f, -60.0f }, { 0.0f, -80.0f } };
    // Five points make four strokes; the last repeats the first to close the loop.
    for (size_t i = 0; i + 1 < std::size(loop); ++i)
        map.Stroke(MapX(loop[i][0]), MapY(loop[i][1]), MapX(loop[i + 1][0]), MapY(loop[i + 1][1]), 6.0f, Track);
    const float obstacles[][3] = { { 0.0f, -40.0f, 0.0f }, { 0.0f, 10.0f, 0.0f }, { -50.0f, 0.0f, 1.0f },
        { 50.0f, 10.0f, 1.0f }, { -30.0f, 60.0f, 0.0f } };
    for (const auto& [x, z, across] : obstacles) {
        const float half = 6.0f;
        // A third value other than 0 lays the fence north to south, otherwise west to east.
        if (across != 0.0f)
            map.Stroke(MapX(x), MapY(z) - half, MapX(x), MapY(z) + half, 3.0f, Fence);
        else
            map.Stroke(MapX(x) - half, MapY(z), MapX(x) + half, MapY(z), 3.0f, Fence);
    }
    const float trees[][2] = { { -40.0f, -50.0f }, { 45.0f, -20.0f }, { -60.0f, 30.0f }, { 20.0f, 40.0f } };
    for (const auto& [x, z] : trees)
        map.Disc(MapX(x), MapY(z), 6.0f, Tree);
    return map;
}

// A double arrow across the middle, light with a dark rim.
bool InDoubleArrow(float x, float y, float grow)
{
    // Distances from the centre of pixels 0 to 31, so one test serves both arrowheads.
    const float u = std::fabs(x - 15.5f);
    const float v = std::fabs(y - 15.5f);
    // The head narrows to its tip at column 1; grow 1 carries it to column 0, the picture's edge.
    const bool head = u >= 7.0f - grow && u <= 15.0f + grow && v <= (15.0f - u) + grow;
    const bool shaft = u <= 7.0f + grow && v <= 2.5f + grow;
    return head || shaft;
}

Picture SteerPointer()
{
    Picture picture(32, 32, Clear);
    picture.Paint([](int x, int y) {
        // The plain shape goes first: the grown one contains it and would turn the arrow all dark.
        if (InDoubleArrow(float(x), float(y), 0.0f))
            return Light;
        if (InDoubleArrow(float(x), float(y), 1.0f))
            return Dark;
        return Clear;
    });
    return picture;
}

} // namespace

void WriteRidingPictures(Kit::OutputFolder& out)
{
    out.Write("common/Menu/Screens/Textures/overviewFields.tga", Fields().TgaFile(Picture::Tga::Rgb24RunLength));
    // Keeps alpha for the clear ground, which the opaque map does without.
    out.Write("common/misc_textures/Mouse_cursor2.tga", SteerPointer().TgaFile(Picture::Tga::Rgba32RunLength));
}
