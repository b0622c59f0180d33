#include "tools/Pictures/FeedingPictures.h"

#include "Library/Core/Math/MathHelpers.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"
#include "tools/Pictures/Pen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Kit::Picture;
using Kit::Rgba;
using P = Pen::Point;

constexpr Rgba Clear { 0, 0, 0, 0 };
constexpr Rgba Outline { 48, 32, 20, 255 };
constexpr Rgba Paper { 196, 150, 96, 255 };
constexpr Rgba PaperShade { 160, 116, 70, 255 };
constexpr Rgba Label { 250, 240, 210, 255 };
constexpr Rgba LabelRed { 190, 40, 36, 255 };
constexpr Rgba Kibble { 150, 88, 40, 255 };
constexpr Rgba KibbleLight { 196, 128, 64, 255 };
constexpr Rgba Glow { 255, 220, 60, 255 };
constexpr Rgba Steel { 176, 186, 200, 255 };
constexpr Rgba SteelDark { 96, 108, 126, 255 };
constexpr Rgba Wood { 170, 110, 56, 255 };

// A bowl's colours: its glaze, the darker inside and the rim.
struct Glaze
{
    Rgba body;
    Rgba inside;
    Rgba rim;
};

// A place on the picture to draw at: the pen's origin and turn, so that
// ellipses, which the pen lacks, land where its shapes do.
struct Canvas
{
    Picture& picture;
    float x;
    float y;
    float angle = 0.0f;

    Pen MakePen() const { return Pen(picture, x, y, 1.0f, angle); }
    P Map(P p) const
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return { x + c * p.x - s * p.y, y + s * p.x + c * p.y };
    }
    // A filled ellipse, turned with the canvas, smoothed by sampling each
    // pixel 4 x 4.
    void Ellipse(P centre, float rx, float ry, Rgba color) const
    {
        const P at = Map(centre);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float reach = std::max(rx, ry) + 1.0f;
        for (int py = int(at.y - reach); py <= int(at.y + reach); ++py) {
            for (int px = int(at.x - reach); px <= int(at.x + reach); ++px) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float dx = float(px) + (float(sx) + 0.5f) / 4.0f - at.x;
                        const float dy = float(py) + (float(sy) + 0.5f) / 4.0f - at.y;
                        const float u = (c * dx + s * dy) / rx;
                        const float v = (-s * dx + c * dy) / ry;
                        inside += u * u + v * v <= 1.0f ? 1 : 0;
                    }
                }
                picture.Blend(px, py, color, float(inside) / 16.0f);
            }
        }
    }
};

// Kibble: a heap of pellets in an ellipse, as full as amount (0 to 1).
void Pellets(const Canvas& canvas, P centre, float rx, float ry, float amount)
{
    if (amount <= 0.0f)
        return;
    canvas.Ellipse(centre, rx * std::sqrt(amount), ry * std::sqrt(amount), Kibble);
    const int count = int(24.0f * amount);
    const Pen pen = canvas.MakePen();
    for (int i = 0; i < count; ++i) {
        const float a = float(i) * 2.39996f; // the golden angle spreads them evenly
        const float r = std::sqrt((float(i) + 0.5f) / 24.0f);
        pen.Disc({ centre.x + rx * 0.85f * r * std::cos(a), centre.y + ry * 0.8f * r * std::sin(a) },
            std::max(1.5f, rx * 0.07f), KibbleLight);
    }
}

// The sack in a 196 x 256 frame: a paper bag with a folded top and a label
// with a bowl on it; highlighted, a glowing outline goes round it.
void Bag(Picture& picture, float left, bool highlighted)
{
    const Pen pen(picture, left, 0.0f, 1.0f);
    if (highlighted)
        pen.Polygon({ { 18, 30 }, { 178, 30 }, { 188, 248 }, { 8, 248 } }, Glow);
    pen.Polygon({ { 26, 38 }, { 170, 38 }, { 180, 240 }, { 16, 240 } }, Outline);
    pen.Polygon({ { 31, 43 }, { 165, 43 }, { 174, 235 }, { 22, 235 } }, Paper);
    pen.Box({ 31, 43 }, { 165, 72 }, PaperShade); // the folded top
    pen.Line({ 31, 72 }, { 165, 72 }, 3.0f, Outline);
    pen.Box({ 44, 100 }, { 152, 200 }, Outline);
    pen.Box({ 48, 104 }, { 148, 196 }, Label);
    const Canvas label { picture, left + 98.0f, 150.0f };
    const Pen bowl = label.MakePen();
    Pellets(label, { 0, -6 }, 30, 12, 1.0f);
    bowl.Polygon({ { -38, -4 }, { 38, -4 }, { 26, 24 }, { -26, 24 } }, LabelRed);
    bowl.Line({ -40, -4 }, { 40, -4 }, 4.0f, Outline);
}

// Where a bowl's opening lies: its centre at 40 % of the bowl's height
// and its half height a fifth of it. The food and the front are cut in
// frames centred on the bowl's centre, so they lie over the opening when
// drawn at the bowl's place.
struct Opening
{
    float y; // from the bowl's centre, downwards
    float halfWidth;
    float halfHeight;
};

Opening OpeningOf(float width, float height)
{
    return { height * 0.4f - height / 2.0f, width / 2.0f - 6.0f, height * 0.2f };
}

// A bowl: a glazed dish seen from a little above; highlighted, a glowing
// rim.
Picture Bowl(float width, float height, const Glaze& glaze, bool highlighted)
{
    Picture picture(int(width), int(height), Clear);
    const Canvas canvas { picture, width / 2.0f, height / 2.0f };
    const Pen pen = canvas.MakePen();
    const Opening opening = OpeningOf(width, height);
    const float w = opening.halfWidth;
    const float bottom = height / 2.0f - 6.0f;
    if (highlighted) {
        pen.Polygon({ { -w - 4, opening.y }, { w + 4, opening.y }, { w * 0.72f + 3, bottom + 4 },
                        { -w * 0.72f - 3, bottom + 4 } },
            Glow);
        canvas.Ellipse({ 0, opening.y }, w + 5, opening.halfHeight + 5, Glow);
    }
    pen.Polygon({ { -w, opening.y }, { w, opening.y }, { w * 0.72f, bottom }, { -w * 0.72f, bottom } }, glaze.body);
    pen.Line({ -w * 0.72f, bottom }, { w * 0.72f, bottom }, 3.0f, Outline);
    canvas.Ellipse({ 0, opening.y }, w, opening.halfHeight, glaze.rim);
    canvas.Ellipse({ 0, opening.y }, w - 7, opening.halfHeight - 5, glaze.inside);
    return picture;
}

// The food heaped in the opening, kept inside the frame.
Picture Food(float width, float height, const Opening& opening)
{
    Picture picture(int(width), int(height), Clear);
    const Canvas canvas { picture, width / 2.0f, height / 2.0f };
    const float ry = std::min(opening.halfHeight - 6.0f, height / 2.0f + opening.y - 2.0f);
    Pellets(canvas, { 0, opening.y }, opening.halfWidth - 14.0f, std::max(ry, 4.0f), 1.0f);
    return picture;
}

// The front of the rim, drawn over the food.
Picture Front(float width, float height, const Opening& opening, const Glaze& glaze)
{
    Picture picture(int(width), int(height), Clear);
    const Pen pen(picture, width / 2.0f, height / 2.0f, 1.0f);
    const float w = opening.halfWidth;
    const float y = opening.y;
    const float ry = opening.halfHeight;
    pen.Polygon({ { -w, y }, { -w * 0.5f, y + ry * 0.86f }, { 0, y + ry }, { w * 0.5f, y + ry * 0.86f }, { w, y },
                    { w * 0.5f, y + ry * 0.86f - 6 }, { 0, y + ry - 6 }, { -w * 0.5f, y + ry * 0.86f - 6 } },
        glaze.rim);
    return picture;
}

void Paste(Picture& sheet, const Picture& part, float left, float top)
{
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            sheet.Set(int(left) + x, int(top) + y, part.At(x, y));
}

// One bowl set: the bowl's two frames from (0, y), the food and the front
// side by side below them.
struct BowlPlace
{
    float y;
    float width;
    float bowlHeight;
    float partHeight;
    Glaze glaze;
};

void BowlSet(Picture& sheet, const BowlPlace& place)
{
    Paste(sheet, Bowl(place.width, place.bowlHeight, place.glaze, false), 0.0f, place.y);
    Paste(sheet, Bowl(place.width, place.bowlHeight, place.glaze, true), place.width, place.y);
    const Opening opening = OpeningOf(place.width, place.bowlHeight);
    const float partsTop = place.y + place.bowlHeight;
    Paste(sheet, Food(place.width, place.partHeight, opening), 0.0f, partsTop);
    Paste(sheet, Front(place.width, place.partHeight, opening, place.glaze), place.width, partsTop);
}

// The shovel in a 128 x 128 frame: a steel scoop with a wooden handle to
// the lower right, tipped by angle, holding food as full as amount.
void Shovel(Picture& picture, float left, float top, float angle, float amount)
{
    const Canvas canvas { picture, left + 64.0f, top + 64.0f, angle };
    const Pen pen = canvas.MakePen();
    pen.Line({ 18, 8 }, { 46, 28 }, 9.0f, Outline);
    pen.Line({ 18, 8 }, { 46, 28 }, 6.0f, Wood);
    pen.Polygon({ { -40, -24 }, { 20, -24 }, { 24, 16 }, { -36, 16 } }, SteelDark);
    pen.Polygon({ { -36, -20 }, { 16, -20 }, { 20, 12 }, { -32, 12 } }, Steel);
    Pellets(canvas, { -8, -4 }, 22, 12, amount);
}

Picture FoodBag()
{
    Picture picture(392, 256, Clear);
    Bag(picture, 0.0f, false);
    Bag(picture, 196.0f, true);
    return picture;
}

Picture FoodBowls()
{
    Picture picture(512, 512, Clear);
    BowlSet(picture,
        { 0.0f, 195.0f, 128.0f, 60.0f, { { 70, 120, 200, 255 }, { 40, 70, 130, 255 }, { 120, 170, 235, 255 } } });
    BowlSet(picture,
        { 188.0f, 224.0f, 93.0f, 64.0f, { { 200, 60, 50, 255 }, { 120, 30, 26, 255 }, { 235, 120, 100, 255 } } });
    BowlSet(picture,
        { 345.0f, 148.0f, 76.0f, 46.0f, { { 70, 160, 80, 255 }, { 36, 96, 44, 255 }, { 130, 210, 130, 255 } } });
    return picture;
}

Picture FoodShovel()
{
    constexpr int Frames = 8;
    Picture picture(512, 512, Clear);
    for (int frame = 0; frame < Frames; ++frame) {
        const float t = float(frame) / float(Frames - 1);
        const float x = float(frame % 4) * 128.0f;
        const float y = float(frame / 4) * 128.0f;
        Shovel(picture, x, y, 0.0f, t); // filling
        Shovel(picture, x, 256.0f + y, -t * Pi / 3.0f, 1.0f - t); // tipping out
    }
    return picture;
}

} // namespace

void WriteFeedingPictures(Kit::OutputFolder& out)
{
    const std::string folder = "common/levels/Feeding/Textures/";
    out.Write(folder + "FoodBag.tga", FoodBag().TgaFile(Picture::Tga::Rgba32RunLength));
    out.Write(folder + "FoodBowls.tga", FoodBowls().TgaFile(Picture::Tga::Rgba32RunLength));
    out.Write(folder + "FoodShovel.tga", FoodShovel().TgaFile(Picture::Tga::Rgba32RunLength));
}
