/*
 * Draws the menu bar and the info bar as whole pictures, each on a clear ground with a plate
 * beneath its other shapes.
 */
#include "tools/Pictures/ExaminationBars.h"

#include "tools/Kit/ExaminationXml.h"
#include "tools/Pictures/Plate.h"

namespace {

using Kit::Picture;
using Kit::Rgba;

constexpr Rgba Clear { 0, 0, 0, 0 };

} // namespace

Picture MenuBarPicture()
{
    Picture bar(800, 72, Clear);
    Plate(bar, { 0, 0, 800, 72 }, { 104, 78, 50, 240 }, { 52, 38, 24, 240 });
    for (const Kit::ExaminationButton& button : Kit::ExaminationButtons()) {
        const float cx = float(button.x) + float(Kit::ButtonSide) / 2.0f;
        // Button places are screen positions, so the bar's top is taken off; x needs no change, as
        // the bar starts at 0.
        const float cy = float(Kit::ButtonRow - Kit::MenuBarTop) + float(Kit::ButtonSide) / 2.0f;
        // Being a pixel lower and half a pixel wider, this lighter disc shows as a lit lower edge
        // under the dark well.
        bar.Disc(cx, cy + 1.0f, 31.5f, { 190, 150, 100, 160 });
        bar.Disc(cx, cy, 31.0f, { 28, 20, 12, 230 });
    }
    // An engraved line between the drawer buttons and the quit button.
    bar.FillRect(280, 38, 696, 40, { 30, 22, 14, 220 });
    bar.FillRect(280, 40, 696, 41, { 190, 150, 100, 120 });
    return bar;
}

Picture InfoBarPicture(const Kit::Typeface& glyph)
{
    Picture bar(600, 40, Clear);
    Plate(bar, { 20, 2, 580, 36 }, { 30, 40, 52, 228 }, { 18, 24, 32, 228 });
    bar.Disc(22.0f, 20.0f, 19.0f, { 40, 30, 20, 255 });
    bar.Disc(22.0f, 20.0f, 16.5f, { 60, 120, 200, 255 });
    bar.DrawCentredText(glyph, "i", 22, 29, { 255, 255, 255, 255 });
    return bar;
}
