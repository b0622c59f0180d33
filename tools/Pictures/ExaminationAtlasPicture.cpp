/*
 * Builds one sprite sheet by walking the atlas and drawing each sprite that belongs to the sheet.
 * A sprite whose name matches an icon becomes a row of state cells: a plate, then the shape with
 * its dark rim, then greying for the inactive state. Other sprites are tool cursors, whose frames
 * run from progress 0 to 1. Each shape is first drawn on a layer of its own, because the rim is
 * worked out from that layer's alpha before the result is blended into the sheet.
 */
#include "tools/Pictures/ExaminationAtlasPicture.h"

#include "tools/Kit/ExaminationAtlas.h"
#include "tools/Kit/MenuLook.h"
#include "tools/Pictures/InstrumentShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

using InstrumentShapes::Ink;
using Kit::Picture;
using Kit::Rgba;

constexpr float IconScale = 0.66f;
constexpr float MedicineScale = 0.8f;
constexpr float ButtonScale = 0.62f;
constexpr float OutlineWidth = 1.4f;

// A clear picture whose clear pixels carry the outline's colour, so that
// smoothed edges drawn on it blend towards the outline, not black.
Picture Layer(int side)
{
    return Picture(side, side, Rgba { Ink.r, Ink.g, Ink.b, 0 });
}

// Rounds to the nearest whole number before clamping, so 254.6 gives 255 and -3 gives 0.
uint8_t Channel(float value)
{
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// Top laid over under at (x, y), both with straight alpha.
void Over(Picture& under, const Picture& top, int x, int y)
{
    for (int ty = 0; ty < top.Height(); ++ty) {
        for (int tx = 0; tx < top.Width(); ++tx) {
            const Rgba t = top.At(tx, ty);
            const Rgba u = under.At(x + tx, y + ty);
            const float ta = float(t.a) / 255.0f;
            const float ua = float(u.a) / 255.0f * (1.0f - ta);
            const float a = ta + ua;
            // Two clear pixels would divide by zero below.
            if (a <= 0.0f)
                continue;
            // Each colour is weighted by the alpha it contributes, then divided by the total, as
            // straight alpha needs. Over a clear pixel ua is 0, so the top colour comes through
            // unchanged.
            const auto mix = [&](uint8_t tc, uint8_t uc) { return Channel((float(tc) * ta + float(uc) * ua) / a); };
            under.Set(x + tx, y + ty, { mix(t.r, u.r), mix(t.g, u.g), mix(t.b, u.b), Channel(a * 255.0f) });
        }
    }
}

// The layer with a dark rim of the width around everything drawn on it.
Picture Outlined(const Picture& layer)
{
    // The rim is a square of the layer's width, so the layer passed in must be square too.
    Picture rim = Layer(layer.Width());
    const int reach = int(std::ceil(OutlineWidth)) + 1;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            float alpha = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= layer.Width() || ny >= layer.Height())
                        continue;
                    // Full at the pixel itself, 0.9 at distance 1, about 0.49 at a diagonal
                    // neighbour and 0 from 1.9 on, which softens the rim's edge.
                    const float near = std::clamp(OutlineWidth + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    // The strongest neighbour counts, not the sum, so the rim is no darker where
                    // many drawn pixels lie close together.
                    alpha = std::max(alpha, float(layer.At(nx, ny).a) * near);
                }
            }
            rim.Set(x, y, { Ink.r, Ink.g, Ink.b, Channel(alpha) });
        }
    }
    Over(rim, layer, 0, 0);
    return rim;
}

// What a drawer item or button shows in a state, drawn on a pen.
using Drawing = std::function<void(const Pen&)>;

// The light plate an item sits on; gold when selected.
void Plate(Picture& cell, bool selected, bool button)
{
    using namespace Kit::MenuLook;
    const float c = float(cell.Width()) / 2.0f;
    // The discs are painted from the largest to the smallest, each leaving a ring of the one
    // before. With a side of 64 the selected plate has its halo at 31.5, its rim at 29.5 and its
    // face at 27.
    const float radius = c - 2.5f;
    if (selected) {
        cell.Disc(c, c, c - 0.5f, { 255, 214, 60, 150 });
        cell.Disc(c, c, radius, { 190, 110, 20, 255 });
        cell.Disc(c, c, radius - 2.5f, button ? HighlightTop : Rgba { 255, 232, 150, 255 });
    } else {
        cell.Disc(c, c, radius, { 70, 52, 34, 255 });
        cell.Disc(c, c, radius - 2.0f, button ? BarTop : Rgba { 246, 238, 214, 255 });
    }
    cell.Disc(c - radius * 0.3f, c - radius * 0.35f, radius * 0.45f, { 255, 255, 255, 50 });
}

// The item greyed and faint: it cannot be chosen now.
void Grey(Picture& cell)
{
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            const Rgba p = cell.At(x, y);
            const float grey = 0.3f * float(p.r) + 0.59f * float(p.g) + 0.11f * float(p.b);
            // Squeezes the brightness into 75 to about 202, so neither black nor white remains.
            const uint8_t v = Channel(grey * 0.5f + 75.0f);
            cell.Set(x, y, { v, v, v, Channel(float(p.a) * 0.55f) });
        }
    }
}

// State 0 is the plain cell, 1 the selected and 2 the inactive one. A side other than
// Kit::IconCell marks a menu button, which changes the colour of the plate's face.
Picture StateCell(int side, int state, float scale, const Drawing& draw)
{
    Picture cell = Layer(side);
    Plate(cell, state == 1, side != Kit::IconCell);
    // On the plate's own layer the rim would follow the plate's edge instead of the shape's.
    Picture shape = Layer(side);
    // Puts the middle of the 64 unit drawing box on the middle of the cell: a side of 64 at scale
    // 0.5 gives an offset of 16.
    const float offset = float(side) / 2.0f - 32.0f * scale;
    draw(Pen(shape, offset, offset, scale));
    Over(cell, Outlined(shape), 0, 0);
    if (state == 2)
        Grey(cell);
    return cell;
}

// The files button: a clipboard with a written sheet.
void Clipboard(const Pen& pen)
{
    pen.Box({ 14, 8 }, { 50, 58 }, { 150, 100, 55, 255 });
    pen.Box({ 18, 14 }, { 46, 54 }, { 250, 248, 240, 255 });
    for (float y = 22.0f; y <= 46.0f; y += 6.0f)
        pen.Line({ 22, y }, { 42, y }, 1.6f, { 90, 110, 150, 255 });
    pen.Box({ 24, 4 }, { 40, 12 }, { 176, 186, 200, 255 });
}

void Cross(const Pen& pen)
{
    pen.Line({ 16, 16 }, { 48, 48 }, 9.0f, { 200, 40, 35, 255 });
    pen.Line({ 16, 48 }, { 48, 16 }, 9.0f, { 200, 40, 35, 255 });
}

// The drawings that use faces hold a reference to it, so they must run while it lives. Medicines
// is static, so it needs no capture and still exists when its drawing runs.
Drawing ButtonDrawing(const std::string& name, const ExaminationFaces& faces)
{
    static const Kit::ExaminationIcon Medicines { "EMedicine", "+", { 210, 45, 40, 255 } };
    if (name == "but_instruments")
        return [](const Pen& pen) { InstrumentShapes::DrawInstrument(pen, "EStethoscope", 0.0f); };
    if (name == "but_medicines")
        return [&faces](const Pen& pen) { InstrumentShapes::DrawMedicine(pen, Medicines, faces.letters); };
    if (name == "but_files")
        return Clipboard;
    if (name == "but_quit")
        return Cross;
    return [&faces](const Pen& pen) { pen.CentredText(faces.glyph, "?", { 32, 44 }, Ink); };
}

void DrawItem(Picture& atlas, const Kit::AtlasSprite& sprite, const Kit::ExaminationIcon& icon, int place,
    const ExaminationFaces& faces)
{
    const std::string name = icon.name;
    float scale = IconScale;
    Drawing draw;
    // The prefix is tested before the place, so a button is recognised wherever it stands in the
    // list. For the rest the order decides: the first Kit::InstrumentIconCount places are
    // instruments, the later ones medicines.
    if (name.rfind("but_", 0) == 0) {
        scale = ButtonScale;
        draw = ButtonDrawing(name, faces);
    } else if (place < Kit::InstrumentIconCount) {
        // The blood test's icon shows it part filled, so its blood shows.
        const float progress = name == "EBloodTest" ? 0.6f : 0.0f;
        draw = [name, progress](const Pen& pen) { InstrumentShapes::DrawInstrument(pen, name, progress); };
    } else {
        scale = MedicineScale;
        draw = [&icon, &faces](const Pen& pen) { InstrumentShapes::DrawMedicine(pen, icon, faces.letters); };
    }
    for (int state = 0; state < sprite.frames; ++state)
        Over(atlas, StateCell(sprite.width, state, scale, draw), sprite.x + state * sprite.width, sprite.y);
}

bool EndsWith(const std::string& text, const char* end, std::string& before)
{
    const size_t length = std::strlen(end);
    // Refusing a text no longer than the ending keeps the subtraction from wrapping and the stem
    // from being empty. EGlove_cursor gives EGlove; on failure before is left alone.
    if (text.size() <= length || text.compare(text.size() - length, length, end) != 0)
        return false;
    before = text.substr(0, text.size() - length);
    return true;
}

Rgba IconColor(const std::string& name)
{
    for (const Kit::ExaminationIcon& icon : Kit::ExaminationIcons()) {
        if (name == icon.name)
            return icon.color;
    }
    return Ink;
}

void DrawCursorFrame(const Pen& pen, const std::string& sprite, float progress)
{
    std::string stem;
    if (EndsWith(sprite, "_cursor", stem))
        InstrumentShapes::DrawInstrument(pen, stem, progress);
    else if (EndsWith(sprite, "_ointment", stem))
        InstrumentShapes::DrawOintmentTube(pen, IconColor(stem + "Ointment"), progress);
    else if (EndsWith(sprite, "_syringe", stem))
        InstrumentShapes::DrawLoadedSyringe(pen, IconColor(stem), progress);
    else if (sprite == "EDesinfectantSwab")
        InstrumentShapes::DrawDisinfectantSwab(pen, progress);
    else
        InstrumentShapes::DrawHand(pen);
}

void DrawCursor(Picture& atlas, const Kit::AtlasSprite& sprite)
{
    for (int frame = 0; frame < sprite.frames; ++frame) {
        Picture shape = Layer(sprite.width);
        // Five frames give 0, 0.25, 0.5, 0.75 and 1; a single frame stays at 0, which avoids
        // dividing by zero.
        const float progress = sprite.frames > 1 ? float(frame) / float(sprite.frames - 1) : 0.0f;
        DrawCursorFrame(Pen(shape, 0.0f, 0.0f, 1.0f), sprite.name, progress);
        Over(atlas, Outlined(shape), sprite.x + frame * sprite.width, sprite.y);
    }
}

} // namespace

Picture ExaminationAtlasPicture(const ExaminationFaces& faces, Kit::ExaminationSheet sheet)
{
    // The enum's value is the index, so the table must keep the enum's order.
    const Kit::SpriteSheet& size = Kit::ExaminationSheets()[size_t(sheet)];
    Picture atlas(size.width, size.height, Rgba { 0, 0, 0, 0 });
    const auto& icons = Kit::ExaminationIcons();
    for (const Kit::AtlasSprite& sprite : Kit::ExaminationAtlas()) {
        if (sprite.sheet != sheet)
            continue;
        const auto icon = std::find_if(
            icons.begin(), icons.end(), [&sprite](const Kit::ExaminationIcon& i) { return sprite.name == i.name; });
        if (icon != icons.end())
            DrawItem(atlas, sprite, *icon, int(icon - icons.begin()), faces);
        else
            DrawCursor(atlas, sprite);
    }
    return atlas;
}
