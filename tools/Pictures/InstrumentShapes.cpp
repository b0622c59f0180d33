/*
 * Draws tools and medicines with pen strokes in a box of 64 units. Long tools are laid out along a
 * pen's x axis, working end first, and the pen is turned 45 degrees so that this end points to the
 * upper left. DrawInstrument finds a shape by name in a table, while the loaded syringe, ointment
 * tube and disinfectant swab reuse the plain tools' shapes with other colours. Where a shape uses
 * progress, it runs from 0 to 1 and sets how far the tool is bent, closed, filled or squeezed.
 * Later strokes cover earlier ones, so their order matters.
 */
#include "tools/Pictures/InstrumentShapes.h"

#include "Library/Core/Math/MathHelpers.h"

#include <cmath>
#include <cstring>

namespace InstrumentShapes {

namespace {

using Kit::Rgba;
using P = Pen::Point;

// Along the diagonal, from the upper left down to the right.
constexpr float Diagonal = Pi / 4.0f;

constexpr Rgba Steel { 176, 186, 200, 255 };
constexpr Rgba SteelDark { 104, 116, 134, 255 };
constexpr Rgba SteelLight { 232, 236, 242, 255 };
constexpr Rgba Rubber { 58, 60, 68, 255 };
constexpr Rgba Glass { 226, 236, 242, 255 };
constexpr Rgba Lens { 160, 210, 240, 255 };
constexpr Rgba Blood { 178, 22, 32, 255 };
constexpr Rgba Red { 210, 45, 40, 255 };
constexpr Rgba Latex { 120, 185, 235, 255 };
constexpr Rgba LatexDark { 80, 140, 200, 255 };
constexpr Rgba Cotton { 252, 252, 246, 255 };
constexpr Rgba Stick { 236, 222, 188, 255 };
constexpr Rgba Stool { 125, 82, 40, 255 };
constexpr Rgba Plastic { 214, 220, 230, 255 };
constexpr Rgba Skin { 240, 200, 160, 255 };
constexpr Rgba Iodine { 196, 110, 30, 255 };
constexpr Rgba White { 250, 250, 250, 255 };

// Gives a at t 0 and b at 1: from 196 to 252 at 0.85 is 243.6, rounded to 244. Keep t within 0 to
// 1, as nothing clamps the result.
Rgba Mix(Rgba a, Rgba b, float t)
{
    const auto channel
        = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return { channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a) };
}

void Stethoscope(const Pen& pen, float)
{
    // The rubber tube from the chest piece loops down to the Y, whose
    // metal branches rise to the ear tips.
    pen.Path({ { 16, 18 }, { 18, 34 }, { 26, 48 }, { 38, 54 }, { 46, 50 } }, 4.0f, Rubber);
    pen.Path({ { 46, 50 }, { 43, 38 }, { 46, 26 }, { 50, 20 } }, 3.0f, Steel);
    pen.Path({ { 46, 50 }, { 55, 42 }, { 60, 30 }, { 60, 24 } }, 3.0f, Steel);
    pen.Disc({ 50, 19 }, 3.2f, Rubber);
    pen.Disc({ 60, 23 }, 3.2f, Rubber);
    pen.Line({ 14, 14 }, { 17, 20 }, 4.5f, SteelDark);
    pen.Disc({ 11, 11 }, 10.0f, Steel);
    pen.Ring({ 11, 11 }, 6.5f, 8.0f, SteelDark);
    pen.Disc({ 11, 11 }, 5.5f, SteelLight);
}

// A hand along the x axis of the pen, fingers first; bend (0 to 1) curls
// the fingers and brings the thumb in.
void GloveHand(const Pen& hand, float bend, Rgba face, Rgba shade)
{
    // Fingertips lie at low x, so adding up to 6 draws them back towards the palm.
    const float reach = 6.0f * bend;
    hand.Box({ 42, -11 }, { 54, 11 }, shade);
    hand.Line({ 44, -11 }, { 44, 11 }, 2.0f, face);
    hand.Polygon({ { 20, -12 }, { 42, -11 }, { 42, 11 }, { 20, 13 } }, face);
    const float across[] = { -9.0f, -3.0f, 3.0f, 9.0f };
    // Where each fingertip starts on the x axis, so the smallest number makes the longest finger.
    const float length[] = { 5.0f, 1.0f, 2.0f, 6.0f };
    for (int f = 0; f < 4; ++f)
        hand.Line({ length[f] + reach, across[f] }, { 22, across[f] }, 5.6f, face);
    hand.Line({ 28, 12 }, { 17.0f + reach, 18.0f - 5.0f * bend }, 6.5f, face);
    // Creases between the fingers keep them apart in the silhouette.
    for (int f = 0; f < 3; ++f)
        hand.Line({ 10.0f + reach, (across[f] + across[f + 1]) / 2.0f }, { 20, (across[f] + across[f + 1]) / 2.0f },
            0.8f, shade);
}

void Glove(const Pen& pen, float progress)
{
    GloveHand(pen.Turned({ 6, 6 }, Diagonal), progress, Latex, LatexDark);
}

void MagnifyingGlass(const Pen& pen, float)
{
    pen.Line({ 33, 33 }, { 57, 57 }, 8.0f, Rubber);
    pen.Line({ 30, 30 }, { 36, 36 }, 6.5f, SteelDark);
    pen.Disc({ 20, 20 }, 12.0f, Lens);
    pen.Disc({ 15, 15 }, 3.5f, White);
    // The ring starts at 11.5, inside the lens's 12, so no gap shows between them.
    pen.Ring({ 20, 20 }, 11.5f, 15.5f, SteelDark);
}

void Thermometer(const Pen& pen, float)
{
    const Pen along = pen.Turned({ 5, 5 }, Diagonal);
    along.Line({ 2, 0 }, { 62, 0 }, 9.0f, Glass);
    along.Disc({ 4, 0 }, 4.0f, Red);
    along.Line({ 4, 0 }, { 34, 0 }, 2.6f, Red);
    for (float x = 36.0f; x <= 56.0f; x += 4.0f)
        along.Line({ x, -4.0f }, { x, -1.5f }, 1.0f, Ink);
    along.Disc({ 62, 0 }, 4.5f, SteelDark);
}

void Ultrasound(const Pen& pen, float)
{
    // A probe with a broad flat head and its cable, the sound going out in
    // arcs before it.
    const Pen along = pen.Turned({ 16, 16 }, Diagonal);
    along.Path({ { 40, 0 }, { 47, 3 }, { 53, 0 }, { 60, 4 } }, 3.0f, Rubber);
    along.Box({ 17, -4.5f }, { 41, 4.5f }, Plastic);
    along.Polygon({ { 7, -10 }, { 18, -5 }, { 18, 5 }, { 7, 10 } }, Plastic);
    along.Box({ 0, -14 }, { 8, 14 }, SteelDark);
    along.Box({ -1.5f, -13 }, { 1.5f, 13 }, Lens);
    along.Line({ 24, -4.5f }, { 24, 4.5f }, 1.0f, SteelDark);
    // The arcs lie at negative x, before the probe's face, and the pen's start at (16, 16) leaves
    // them room. For a reach of 11 the ends bend back by 3.3, to -7.7.
    for (const float reach : { 6.0f, 11.0f }) {
        const float bend = reach * 0.3f;
        along.Path({ { -reach + bend, -11 }, { -reach, 0 }, { -reach + bend, 11 } }, 2.2f, Lens);
    }
}

void StoolTest(const Pen& pen, float)
{
    pen.Box({ 30, 36 }, { 58, 61 }, Glass);
    pen.Box({ 32, 46 }, { 56, 59 }, Stool);
    pen.Box({ 27, 30 }, { 61, 37 }, { 60, 110, 190, 255 });
    pen.Line({ 7, 7 }, { 40, 40 }, 3.5f, Stick);
    pen.Disc({ 8, 8 }, 5.0f, Stool);
}

void SwabBacterialTest(const Pen& pen, float)
{
    pen.Disc({ 42, 42 }, 20.0f, Glass);
    pen.Disc({ 42, 42 }, 16.5f, { 232, 196, 110, 255 });
    const P colonies[] = { { 36, 36 }, { 48, 38 }, { 44, 50 }, { 34, 47 }, { 51, 47 }, { 41, 43 } };
    for (const P& colony : colonies)
        pen.Disc(colony, 2.3f, { 250, 246, 226, 255 });
    pen.Line({ 6, 6 }, { 34, 34 }, 3.0f, Stick);
    pen.Line({ 4, 4 }, { 10, 10 }, 8.0f, Cotton);
}

void BloodTest(const Pen& pen, float progress)
{
    const Pen along = pen.Turned({ 4, 4 }, Diagonal);
    along.Line({ 0, 0 }, { 14, 0 }, 2.0f, SteelDark);
    along.Box({ 13, -4 }, { 18, 4 }, SteelDark);
    along.Box({ 18, -8 }, { 56, 8 }, Glass);
    along.Box({ 55, -9.5f }, { 64, 9.5f }, Red);
    // Blood grows from the cap towards the needle: 0.6 puts its edge at 34.4, and 1 puts it at 20,
    // just short of the tube's end at 18.
    if (progress > 0.0f)
        along.Box({ 56.0f - 36.0f * progress, -6.0f }, { 55, 6 }, Blood);
}

// A syringe along the pen, needle first; load is the colour it holds,
// filled shows how much (the plunger moves with it).
void SyringeShape(const Pen& along, Rgba load, float filled)
{
    // How far the plunger is pressed in: 0 when full, 12 at half, 24 when empty. The stopper, rod
    // and thumb rest all move by it, and the load ends where the stopper begins, at 32 for half.
    const float push = 24.0f * (1.0f - filled);
    along.Line({ 0, 0 }, { 15, 0 }, 1.8f, SteelDark);
    along.Box({ 14, -3 }, { 18, 3 }, SteelDark);
    along.Box({ 18, -7 }, { 48, 7 }, Glass);
    // Without this test an empty barrel would still show a sliver of load from 19 to 20.
    if (filled > 0.0f)
        along.Box({ 19, -5.5f }, { 44.0f - push, 5.5f }, load);
    for (float x = 22.0f; x <= 42.0f; x += 4.0f)
        along.Line({ x, -7.0f }, { x, -4.0f }, 1.0f, Ink);
    along.Box({ 47, -11 }, { 49.5f, 11 }, Plastic);
    along.Box({ 44.0f - push, -6 }, { 48.0f - push, 6 }, Rubber);
    along.Box({ 48.0f - push, -2 }, { 61.0f - push, 2 }, White);
    along.Box({ 60.0f - push, -7 }, { 63.0f - push, 7 }, White);
}

void Syringe(const Pen& pen, float)
{
    // The load has the barrel's own colour, so the syringe looks empty with its plunger drawn out.
    SyringeShape(pen.Turned({ 4, 4 }, Diagonal), Glass, 1.0f);
}

void Forceps(const Pen& pen, float progress)
{
    const Pen along = pen.Turned({ 5, 5 }, Diagonal);
    // Closing brings each tip from 5 to 0.8 off the axis, near enough for the two arms' strokes to
    // meet.
    const float tip = 5.0f - 4.2f * progress;
    const float bow = 7.0f - 3.5f * progress;
    for (const float side : { -1.0f, 1.0f }) {
        along.Path({ { 60, 0 }, { 22, side * bow }, { 0, side * tip } }, 3.6f, Steel);
        along.Line({ 30, side * (bow + 0.2f) }, { 40, side * (bow - 0.8f) }, 1.2f, SteelDark);
    }
    along.Disc({ 60, 0 }, 3.5f, SteelDark);
}

// A cotton bud along the pen; tip is the colour of its cotton.
void Bud(const Pen& along, Rgba tip)
{
    along.Line({ 6, 0 }, { 58, 0 }, 3.0f, Stick);
    along.Line({ 2, 0 }, { 11, 0 }, 8.5f, tip);
    along.Line({ 56, 0 }, { 62, 0 }, 7.0f, Cotton);
}

void Swab(const Pen& pen, float)
{
    Bud(pen.Turned({ 4, 4 }, Diagonal), Cotton);
}

void MassageBall(const Pen& pen, float)
{
    constexpr Rgba Ball { 90, 175, 120, 255 };
    for (int spike = 0; spike < 16; ++spike) {
        // The spikes are centred on the ball's edge, 22.5 degrees apart, so about half of each
        // stands out beyond it.
        const float angle = float(spike) * Pi / 8.0f;
        pen.Disc({ 32.0f + 18.0f * std::cos(angle), 32.0f + 18.0f * std::sin(angle) }, 3.4f, Ball);
    }
    pen.Disc({ 32, 32 }, 18.0f, Ball);
    for (int bump = 0; bump < 8; ++bump) {
        const float angle = float(bump) * Pi / 4.0f + Pi / 8.0f;
        pen.Disc({ 32.0f + 10.0f * std::cos(angle), 32.0f + 10.0f * std::sin(angle) }, 2.4f, { 60, 140, 95, 255 });
    }
    pen.Disc({ 32, 32 }, 3.0f, { 60, 140, 95, 255 });
    pen.Disc({ 25, 24 }, 4.0f, { 170, 225, 190, 255 });
}

// A tube along the pen, nozzle first, with a band of the colour; squeezed
// (0 to 1) flattens and rolls up its end.
void TubeShape(const Pen& along, Rgba band, float squeezed)
{
    // Squeezing shortens the tube from 58 to 40 and narrows its end from a half width of 11 to 5.
    const float end = 58.0f - 18.0f * squeezed;
    const float half = 11.0f - 6.0f * squeezed;
    along.Box({ 0, -2.5f }, { 7, 2.5f }, White);
    along.Box({ 6, -6 }, { 13, 6 }, Plastic);
    along.Polygon({ { 12, -8 }, { end, -half }, { end, half }, { 12, 8 } }, White);
    along.Polygon(
        { { 22, -8.5f }, { 36, -8.5f - (half - 8.0f) * 0.4f }, { 36, 8.5f + (half - 8.0f) * 0.4f }, { 22, 8.5f } },
        band);
    along.Box({ end - 1.0f, -half - 1.5f }, { end + 4.0f, half + 1.5f }, Plastic);
    // A crease ends 1.5 further across than it starts, and the fold reaches 1.5 past half, so the
    // last one stays inside it.
    for (float y = -half; y < half; y += 3.0f)
        along.Line({ end, y }, { end + 3.0f, y + 1.5f }, 0.8f, SteelDark);
}

void Tube(const Pen& pen, float)
{
    TubeShape(pen.Turned({ 4, 4 }, Diagonal), { 150, 160, 175, 255 }, 0.0f);
}

void EyeDrops(const Pen& pen, float)
{
    const Pen along = pen.Turned({ 4, 4 }, Diagonal);
    along.Polygon({ { 0, -1.2f }, { 11, -4 }, { 11, 4 }, { 0, 1.2f } }, White);
    along.Box({ 10, -6 }, { 17, 6 }, Plastic);
    along.Polygon({ { 17, -9 }, { 21, -12 }, { 50, -12 }, { 50, 12 }, { 21, 12 }, { 17, 9 } }, { 150, 200, 235, 255 });
    along.Box({ 25, -12 }, { 44, 12 }, White);
    along.Ring({ 34.5f, 0 }, 2.2f, 4.6f, Ink);
    along.Disc({ 34.5f, 0 }, 1.6f, { 70, 130, 200, 255 });
}

struct Instrument
{
    const char* name;
    // The shared signature lets one table hold all the shapes; those that leave the float unnamed
    // look the same at any progress.
    void (*draw)(const Pen&, float);
};

// Names are matched exactly, case included. Cursor sprites are looked up here by their name
// without the _cursor ending, so a name changed here must change in the atlas too.
const Instrument Instruments[] = {
    { "EStethoscope", Stethoscope },
    { "EGlove", Glove },
    { "EMagnifyingGlass", MagnifyingGlass },
    { "EThermometer", Thermometer },
    { "EUltrasound", Ultrasound },
    { "EStoolTest", StoolTest },
    { "ESwabBacterialTest", SwabBacterialTest },
    { "EBloodTest", BloodTest },
    { "ESyringe", Syringe },
    { "EForceps", Forceps },
    { "ESwab", Swab },
    { "EMassageball", MassageBall },
    { "ETube", Tube },
    { "EEyeDrops", EyeDrops },
};

bool IsOintment(const char* name)
{
    const size_t length = std::strlen(name);
    // The length test keeps the pointer from moving before the start of a short name; 8 is the
    // length of the ending.
    return length > 8 && std::strcmp(name + length - 8, "Ointment") == 0;
}

} // namespace

// Returns false and draws nothing for an unknown name. Of the shapes in the table, the glove, the
// blood test and the forceps change with progress.
bool DrawInstrument(const Pen& box, const std::string& name, float progress)
{
    for (const Instrument& instrument : Instruments) {
        if (name == instrument.name) {
            instrument.draw(box, progress);
            return true;
        }
    }
    return false;
}

void DrawLoadedSyringe(const Pen& box, Rgba load, float progress)
{
    // Progress counts the emptying, the reverse of filled: 0.25 leaves the barrel 0.75 full.
    SyringeShape(box.Turned({ 4, 4 }, Diagonal), load, 1.0f - progress);
}

void DrawOintmentTube(const Pen& box, Rgba load, float progress)
{
    TubeShape(box.Turned({ 4, 4 }, Diagonal), load, progress);
}

void DrawDisinfectantSwab(const Pen& box, float progress)
{
    // Goes at most 0.85 of the way to cotton, so even the last frame keeps a tint.
    Bud(box.Turned({ 4, 4 }, Diagonal), Mix(Iodine, Cotton, progress * 0.85f));
}

void DrawHand(const Pen& box)
{
    const Pen hand = box.Turned({ 3, 3 }, Diagonal);
    constexpr Rgba Shade { 200, 150, 110, 255 };
    hand.Box({ 44, -10 }, { 54, 10 }, { 90, 120, 170, 255 });
    hand.Polygon({ { 20, -11 }, { 44, -10 }, { 44, 10 }, { 22, 12 } }, Skin);
    // This finger stretches to x 2 while the other three stop at 18, so the hand points.
    hand.Line({ 2, -6 }, { 24, -6 }, 6.5f, Skin);
    for (const float y : { 0.5f, 6.0f, 11.0f })
        hand.Line({ 18, y }, { 24, y }, 5.5f, Skin);
    hand.Line({ 30, -11 }, { 20, -16 }, 6.0f, Skin);
    for (const float y : { 3.2f, 8.6f })
        hand.Line({ 16, y }, { 22, y }, 0.8f, Shade);
}

// Picks one of three containers by the icon's name: an ointment tube lying flat, the
// disinfectant's bottle, or a vial for any other name, such as the EMedicine icon on the menu
// button.
void DrawMedicine(const Pen& box, const Kit::ExaminationIcon& icon, const Kit::Typeface& letters)
{
    if (IsOintment(icon.name)) {
        // An angle of 0 just moves the pen: the tube stays above y 39 and leaves room for the
        // letters below it.
        TubeShape(box.Turned({ 4, 26 }, 0.0f), icon.color, 0.0f);
        box.CentredText(letters, icon.label, { 32, 54 }, Ink);
        return;
    }
    const bool bottle = std::strcmp(icon.name, "EDesinfectant") == 0;
    const float left = bottle ? 16.0f : 19.0f;
    // Mirrors the left side about 32: the bottle spans 16 to 48, the vial 19 to 45.
    const float right = 64.0f - left;
    if (bottle) {
        box.Box({ 26, 4 }, { 38, 12 }, White);
        box.Polygon({ { 24, 12 }, { 40, 12 }, { right, 22 }, { left, 22 } }, Mix(icon.color, Glass, 0.2f));
    } else {
        box.Box({ 22, 6 }, { 42, 14 }, Steel);
        box.Box({ 26, 14 }, { 38, 19 }, Glass);
    }
    box.Box({ left, bottle ? 22.0f : 19.0f }, { right, 58 }, Glass);
    box.Box({ left + 2.0f, 28 }, { right - 2.0f, 56 }, icon.color);
    // The label covers the contents from 31 to 47; their colour stays visible in a strip above it
    // and down to 56 below.
    box.Box({ left, 31 }, { right, 47 }, White);
    box.CentredText(letters, icon.label, { 32, 44 }, Ink);
}

} // namespace InstrumentShapes
