// Draws the sample pictures of the front end and the menus below the data
// folder given, as TGA files of flat shapes and gradients (run-length
// packed, so they stay small):
//   common/StrapReminder/eu/strap{A,B}_640x480_English.tga  the strap reminder
//   common/StartUp/{Wexo,Talvern,Orvendal}Logo.tga          the start-up logos
//   common/StartUp/GameLogo{_EN,}.tga                       the main menu's logo (English, German)
//   common/misc_textures/Mouse_cursor.tga                   the pointer
//   common/misc_textures/missing.tga                        what stands in for a missing picture
//   common/misc/pictures/badge.tga                          the practice's badge
//   common/Menu/Screens/Textures/button{,_highlight}.tga    the menu buttons
//   common/Menu/Screens/Textures/menu_bkg.tga               the menus' background
//   common/Menu/Screens/Textures/loading01.tga              the loading screen's
//   common/Menu/Screens/Textures/hudElements.tga            sliders, bars, the progress bar, the
//                                                           display's boxes, the quick menu's
//                                                           disc, the tooltip's frame
//   common/Menu/Screens/Textures/{arrowHud,bonusicon}.tga   the riding panel's arrow and coin
//   common/Menu/Screens/Textures/pc_buttons{,_alt}.tga      round button icons
//   common/Menu/Screens/Textures/flag_<language>.tga        the language menu's flags
//   common/Menu/Screens/Textures/messagebox.tga             the message box's panels and answer icons
//   common/Menu/Screens/Textures/Credits/credits1..7.tga    the credits backgrounds
//   common/Menu/Screens/Textures/Lexicon/topic1..3.tga      the lexicon's topics
//   common/Menu/Screens/Textures/lexicon_buttons.tga        the lexicon's read and back icons
//   common/levels/Feeding/Textures/{FoodBag,FoodBowls,FoodShovel}.tga
//                                                           the feeding game's sack, bowls and
//                                                           shovel (FeedingPictures)
//   common/levels/ExaminationTreatment/Textures/            the treatment room's:
//     ProgressBar.tga          the bar's frame at (0, 32), its track at (11, 0, 137, 32)
//     ointment.tga             a soft white blob the marks tint
//     markers_ani.tga          eight frames of a growing tick (row 0) and cross (row 64)
//     mistake_indicators.tga   the mistake bar (0, 0, 128, 32) and its cross (128, 0, 20, 18)
//     splinters.tga            two splinters, 64 x 64 each
//     icons.tga                the drawers' items and the menu buttons in their three
//                              states, and the tool cursor's sprites (ExaminationAtlas)
//     filessheet.tga           the patient file's paper, (0, 0, 512, 384)
//     menu.tga, infobar.tga    the menu bar and the info bar (ExaminationBars)
//   common/levels/Stroking/Textures/Cursors.tga            the stroking hand, one 64 x 64 cell
//                                                           (StrokingHand)
//   common/Menu/Screens/Textures/mapIcons.tga              the overview maps' hotspot icons
//   common/Menu/Screens/Textures/overview{Forest,Beach}.tga
//                                                           the riding map's pictures of the
//                                                           forest and the beach (MapPictures)
//   common/shop_textures/{background,goods}.tga            the shops' and the academy's wall and
//                                                           their goods' and books' sheet
//                                                           (ShopPictures)
//
//     Pictures <data folder>
#include "tools/Kit/ExaminationAtlas.h"
#include "tools/Kit/MenuLook.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/Typeface.h"
#include "tools/Pictures/ExaminationAtlasPicture.h"
#include "tools/Pictures/ExaminationBars.h"
#include "tools/Pictures/FeedingPictures.h"
#include "tools/Pictures/MapPictures.h"
#include "tools/Pictures/Plate.h"
#include "tools/Pictures/ShopPictures.h"
#include "tools/Pictures/StrokingHand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Kit::Picture;
using Kit::Rgba;

constexpr Rgba White { 255, 255, 255, 255 };
constexpr Rgba Black { 0, 0, 0, 255 };
constexpr Rgba Clear { 0, 0, 0, 0 };

// A leather strap across the picture with a brass buckle; B has it the
// other way, and both say what the reminder is for.
Picture Strap(bool mirrored, const Kit::Typeface& heading)
{
    Picture picture(640, 480, White);
    picture.Paint([mirrored](int x, int y) {
        const int u = mirrored ? 639 - x : x;
        const int across = std::abs(y - (140 + u / 3));
        const bool buckle = u > 290 && u < 370 && across < 44;
        const bool hole = buckle && u > 305 && u < 355 && across < 30;
        if (buckle && !hole)
            return Rgba { 200, 170, 60, 255 };
        if (across < 28)
            return Rgba { 120, 70, 30, 255 };
        return White;
    });
    picture.DrawCentredText(
        heading, mirrored ? "Check the girth" : "Wear a riding hat", 320, 440, Rgba { 60, 40, 20, 255 });
    return picture;
}

// A ring around a disc on black, with the studio's name below.
Picture Logo(int width, int height, Rgba ring, Rgba disc, float radius, const char* name, const Kit::Typeface& heading)
{
    Picture picture(width, height, Black);
    const float cx = float(width) / 2.0f;
    const float cy = float(height) / 2.0f - 30.0f;
    picture.Ring(cx, cy, radius * 0.8f, radius, ring);
    picture.Disc(cx, cy, radius * 0.5f, disc);
    picture.DrawCentredText(heading, name, width / 2, int(cy + radius) + 50, ring);
    return picture;
}

Picture Credits(int n)
{
    Picture picture(256, 256, Black);
    picture.Paint([n](int, int y) {
        const int shade = 40 + 12 * ((y / 32 + n) % 4);
        return Rgba { uint8_t(shade + 10 * n), uint8_t(shade + 20), uint8_t(shade + 60 - 6 * n), 255 };
    });
    return picture;
}

// The practice's name under a ring, on a clear ground; the ring stands
// whole inside the picture.
Picture GameLogo(const Kit::Typeface& title)
{
    Picture picture(512, 256, Clear);
    picture.Ring(256.0f, 80.0f, 45.0f, 65.0f, Rgba { 200, 150, 60, 255 });
    picture.DrawCentredText(title, "FENHAVEN", 256, 210, Rgba { 245, 235, 200, 255 });
    return picture;
}

// An arrow with a dark rim on a clear 32 x 32 texture, its tip at texel
// (10, 0), where the pointer's anchor sits.
bool InArrow(float x, float y, float grow)
{
    const float u = x - 10.0f;
    const bool wedge = y >= -grow && y <= 20.0f + grow && u >= -grow && u <= y * 0.7f + grow;
    const bool stem = y >= 14.0f - grow && y <= 27.0f + grow && u >= 3.0f - grow && u <= 7.0f + grow
        && u >= (y - 14.0f) * 0.3f - grow;
    return wedge || stem;
}

Picture Pointer()
{
    Picture picture(32, 32, Clear);
    picture.Paint([](int x, int y) {
        if (InArrow(float(x), float(y), 0.0f))
            return Rgba { 250, 245, 230, 255 };
        if (InArrow(float(x), float(y), 1.0f))
            return Rgba { 40, 30, 20, 255 };
        return Clear;
    });
    return picture;
}

// Magenta and black squares: a missing picture shows plainly.
Picture Missing()
{
    Picture picture(64, 64, Black);
    picture.Paint([](int x, int y) { return ((x / 16 + y / 16) % 2 == 0) ? Rgba { 255, 0, 255, 255 } : Black; });
    return picture;
}

// A paw print in a ring, in warm cream with soft edges and a little grain.
Picture Badge()
{
    constexpr Rgba Cream { 250, 238, 216, 255 };
    Picture picture(128, 128, Rgba { 250, 238, 216, 0 });
    picture.Ring(64.0f, 64.0f, 52.0f, 60.0f, Cream);
    picture.Disc(64.0f, 78.0f, 17.0f, Cream);
    picture.Disc(40.0f, 56.0f, 9.0f, Cream);
    picture.Disc(55.0f, 43.0f, 9.5f, Cream);
    picture.Disc(73.0f, 43.0f, 9.5f, Cream);
    picture.Disc(88.0f, 56.0f, 9.0f, Cream);
    picture.Noise(11, 6);
    return picture;
}

// A rounded bar with a light top edge; the highlight is warmer.
Picture Button(Rgba top, Rgba bottom)
{
    Picture picture(256, 64, Clear);
    Picture fill(256, 64, top);
    fill.VerticalGradient(top, bottom);
    constexpr float Radius = 14.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float dx = std::max({ Radius - float(x) - 0.5f, float(x) + 0.5f - (256.0f - Radius), 0.0f });
            const float dy = std::max({ Radius - float(y) - 0.5f, float(y) + 0.5f - (64.0f - Radius), 0.0f });
            const float coverage = std::clamp(Radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            picture.Blend(x, y, fill.At(x, y), coverage);
        }
    }
    picture.FillRect(14, 3, 242, 5, Rgba { 255, 255, 255, 90 });
    return picture;
}

// Green fields under a dusk sky, darker towards the edges.
Picture MenuBackground()
{
    Picture picture(1024, 768, Black);
    picture.VerticalGradient(Rgba { 20, 45, 30, 255 }, Rgba { 8, 20, 14, 255 });
    picture.Disc(820.0f, 150.0f, 60.0f, Rgba { 250, 235, 190, 40 });
    for (int ring = 0; ring < 6; ++ring)
        picture.Ring(
            512.0f, 1400.0f, 700.0f + 60.0f * float(ring), 720.0f + 60.0f * float(ring), Rgba { 40, 80, 50, 90 });
    return picture;
}

Picture LoadingBackground(const Kit::Typeface& heading)
{
    Picture picture = MenuBackground();
    picture.DrawCentredText(heading, "Fenhaven", 512, 330, Rgba { 245, 235, 200, 255 });
    return picture;
}

using Part = Kit::Area;

void Panel(Picture& atlas, const Part& part, Rgba top, Rgba bottom)
{
    Picture fill(part.width, part.height, top);
    fill.VerticalGradient(top, bottom);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x)
            atlas.Set(part.x + x, part.y + y, fill.At(x, y));
    }
}

void RoundButton(Picture& atlas, const Part& part, Rgba face, bool plus)
{
    const float cx = float(part.x) + float(part.width) / 2.0f;
    const float cy = float(part.y) + float(part.height) / 2.0f;
    const float radius = float(std::min(part.width, part.height)) / 2.0f - 1.0f;
    atlas.Disc(cx, cy, radius, Rgba { 40, 30, 20, 255 });
    atlas.Disc(cx, cy, radius - 2.0f, face);
    const int arm = int(radius * 0.5f);
    atlas.FillRect(int(cx) - arm, int(cy) - 2, int(cx) + arm, int(cy) + 2, Rgba { 40, 30, 20, 255 });
    if (plus)
        atlas.FillRect(int(cx) - 2, int(cy) - arm, int(cx) + 2, int(cy) + arm, Rgba { 40, 30, 20, 255 });
}

// The display's own boxes: the money and clock box, the clock-and-weekday
// panel, the properties panel, the context bar with its side bar (tall
// enough for a dozen actions) and the dot that marks the chosen action.
void HudBoxes(Picture& atlas)
{
    constexpr Rgba Wood { 120, 85, 50, 230 };
    constexpr Rgba DarkWood { 70, 48, 28, 230 };
    Plate(atlas, { 455, 655, 120, 60 }, Wood, DarkWood); // money and clock
    Plate(atlas, { 735, 447, 289, 81 }, Wood, DarkWood); // clock and weekday
    Plate(atlas, { 763, 620, 261, 404 }, Rgba { 60, 80, 55, 220 }, Rgba { 35, 50, 32, 220 }); // properties
    Plate(atlas, { 446, 447, 289, 81 }, Wood, DarkWood); // context bar
    atlas.FillRect(309 + 26, 296, 309 + 38, 296 + 444, Rgba { 90, 65, 40, 200 }); // side bar
    atlas.Disc(379.5f, 285.0f, 8.5f, Rgba { 255, 236, 41, 255 }); // dot
}

// The quick menu: a disc of four quarters with a dark rim (its corner at
// 630,892, radius 57 about 57,57), the highlight laid over a quarter (a
// soft warm glow, 125 x 82), the objectives' notice (a yellow star disc at
// 520,760) and one quarter of the tooltip's frame (a light box's upper left,
// at 0,840), which the tooltip draws four times mirrored.
void HudButtons(Picture& atlas)
{
    constexpr float Cx = 630.0f + 57.0f;
    constexpr float Cy = 892.0f + 57.0f;
    const Rgba quarters[4]
        = { { 150, 110, 65, 235 }, { 125, 90, 55, 235 }, { 150, 110, 65, 235 }, { 125, 90, 55, 235 } };
    for (int y = 892; y < 892 + 132; ++y) {
        for (int x = 630; x < 630 + 133; ++x) {
            const float dx = float(x) + 0.5f - Cx;
            const float dy = float(y) + 0.5f - Cy;
            const float distance = std::hypot(dx, dy);
            if (distance > 57.0f)
                continue;
            // The quarters as the item finds them: angle from +y towards +x,
            // turned by pi/4.
            float angle = std::atan2(dx, dy) + 0.785398f;
            if (angle < 0.0f)
                angle += 6.283185f;
            const int quarter = int(angle / 1.570796f) % 4;
            const bool seam = std::fabs(std::fabs(dx) - std::fabs(dy)) < 1.5f;
            atlas.Set(x, y, distance > 54.0f || seam ? Rgba { 40, 30, 20, 255 } : quarters[quarter]);
        }
    }
    atlas.Disc(Cx, Cy, 12.0f, Rgba { 40, 30, 20, 255 });
    for (int y = 0; y < 82; ++y) {
        for (int x = 0; x < 125; ++x) {
            const float u = (float(x) + 0.5f - 62.5f) / 62.5f;
            const float v = (float(y) + 0.5f - 41.0f) / 41.0f;
            const float glow = std::clamp(1.0f - (u * u + v * v), 0.0f, 1.0f);
            atlas.Set(385 + x, 754 + y, Rgba { 255, 236, 120, uint8_t(glow * 140.0f) });
        }
    }
    atlas.Disc(535.0f, 775.0f, 14.0f, Rgba { 40, 30, 20, 255 });
    atlas.Disc(535.0f, 775.0f, 11.5f, Rgba { 255, 236, 41, 255 });
    atlas.FillRect(533, 767, 537, 778, Rgba { 40, 30, 20, 255 });
    atlas.FillRect(533, 780, 537, 784, Rgba { 40, 30, 20, 255 });
    Picture box(300, 50, Clear);
    Plate(box, { 0, 0, 300, 50 }, Rgba { 250, 240, 210, 240 }, Rgba { 230, 215, 175, 240 });
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 150; ++x)
            atlas.Set(x, 840 + y, box.At(x, y));
    }
}

// The race arrow (pointing left; the right one is drawn mirrored).
Picture RaceArrow()
{
    Picture picture(64, 64, Clear);
    picture.Paint([](int x, int y) {
        const float u = float(x) + 0.5f;
        const float v = std::fabs(float(y) + 0.5f - 32.0f);
        const bool head = u >= 6.0f && u <= 34.0f && v <= (u - 6.0f) * 0.9f;
        const bool shaft = u > 30.0f && u <= 58.0f && v <= 8.0f;
        return head || shaft ? Rgba { 255, 236, 41, 255 } : Clear;
    });
    return picture;
}

// A gold coin in the upper left 33 x 34 texels: a pick-up's bonus.
Picture BonusIcon()
{
    Picture picture(64, 64, Clear);
    picture.Disc(16.5f, 17.0f, 16.0f, Rgba { 140, 100, 20, 255 });
    picture.Disc(16.5f, 17.0f, 13.0f, Rgba { 250, 205, 60, 255 });
    picture.FillRect(14, 9, 19, 25, Rgba { 140, 100, 20, 255 });
    return picture;
}

// The head-up display's atlas: the parts of the sliders (lying and
// standing), the percentage bar and its background, at the texels the
// menu items take them from by default, and the display's boxes.
Picture HudElements()
{
    Picture atlas(1024, 1024, Clear);
    constexpr Rgba Light { 230, 220, 170, 255 };
    constexpr Rgba Warm { 255, 236, 41, 255 };
    constexpr Rgba Track { 60, 50, 35, 220 };
    Panel(atlas, { 0, 741, 184, 33 }, Track, Rgba { 90, 75, 50, 220 });
    Panel(atlas, { 398, 0, 33, 278 }, Track, Rgba { 90, 75, 50, 220 });
    const Part buttons[] = { { 233, 741, 33, 33 }, { 273, 741, 33, 33 }, { 311, 741, 33, 33 }, { 351, 741, 33, 33 },
        { 398, 365, 33, 33 }, { 398, 322, 33, 33 }, { 398, 443, 33, 33 }, { 398, 400, 33, 33 } };
    for (int i = 0; i < 8; ++i)
        RoundButton(atlas, buttons[i], (i % 4) >= 2 ? Warm : Light, i % 2 == 1);
    atlas.Disc(215.0f, 758.0f, 13.0f, Light); // thumb
    atlas.Disc(414.0f, 311.0f, 13.0f, Warm); // thumb highlight
    Panel(atlas, { 169, 814, 207, 16 }, Track, Track); // bar background
    Panel(atlas, { 177, 791, 201, 10 }, Warm, Rgba { 220, 140, 30, 255 }); // bar
    HudBoxes(atlas);
    HudButtons(atlas);
    return atlas;
}

// A row of round icons 38 texels apart: the closed and the open look of a
// list button, then the answer icons (yes, no).
Picture ButtonIcons(Rgba face)
{
    Picture atlas(256, 64, Clear);
    for (int i = 0; i < 4; ++i)
        RoundButton(atlas, { 38 * i, 0, 38, 38 }, face, i % 2 == 0);
    return atlas;
}

// The lexicon button's two faces in a 144 x 144 atlas: an open book to
// read (48,48) and an arrow back to the list (0,96), dark discs with a
// light rim and a muted glyph, so the button's light word reads over them.
Picture LexiconButtons()
{
    Picture atlas(144, 144, Clear);
    const Rgba rim { 230, 220, 170, 255 };
    const Rgba ink { 40, 30, 20, 255 };
    const Rgba glyph { 130, 100, 60, 255 };
    for (const float cx : { 72.0f, 24.0f }) {
        const float cy = cx == 72.0f ? 72.0f : 120.0f;
        atlas.Disc(cx, cy, 23.0f, rim);
        atlas.Disc(cx, cy, 21.0f, ink);
    }
    atlas.FillRect(58, 62, 71, 84, glyph);
    atlas.FillRect(73, 62, 86, 84, glyph);
    atlas.FillRect(14, 118, 36, 122, glyph);
    for (int step = 0; step < 8; ++step) {
        atlas.FillRect(14 + step, 118 - step, 16 + step, 119 - step, glyph);
        atlas.FillRect(14 + step, 121 + step, 16 + step, 122 + step, glyph);
    }
    return atlas;
}

// A topic's picture: a field of its colour with its initial on a disc.
Picture LexiconTopic(Rgba top, Rgba bottom, const std::string& initial, const Kit::Typeface& face)
{
    Picture picture(256, 256, top);
    picture.VerticalGradient(top, bottom);
    picture.Noise(uint32_t(top.r) * 65536u + uint32_t(top.g) * 256u + top.b, 10);
    picture.Disc(128.0f, 128.0f, 70.0f, Rgba { 250, 245, 230, 255 });
    picture.DrawCentredText(face, initial, 128, 140, Rgba { 60, 40, 20, 255 });
    return picture;
}

// The frame (160 x 32 at (0, 32)) around a dark track, and above it the
// track the fill and the remainder are cut from: light, so the fill shows
// the colour it is given.
Picture ProgressBarPicture()
{
    Picture picture(256, 64, Clear);
    Panel(picture, { 11, 0, 137, 32 }, Rgba { 250, 250, 245, 255 }, Rgba { 200, 200, 190, 255 });
    Panel(picture, { 0, 32, 160, 32 }, Rgba { 120, 80, 40, 255 }, Rgba { 70, 45, 20, 255 });
    Panel(picture, { 9, 36, 141, 24 }, Rgba { 30, 20, 10, 255 }, Rgba { 30, 20, 10, 255 });
    return picture;
}

// White, fading towards the edge: the marks take their substance's colour.
Picture OintmentPicture()
{
    Picture picture(64, 64, Clear);
    picture.Paint([](int x, int y) {
        const float r = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 30.0f;
        return Rgba { 255, 255, 255, uint8_t(std::clamp(1.0f - r * r, 0.0f, 1.0f) * 255.0f) };
    });
    return picture;
}

// A tick (row 0) and a cross (row 64), each growing over eight frames.
Picture MarkersPicture()
{
    Picture picture(512, 128, Clear);
    constexpr Rgba Tick { 40, 190, 60, 255 };
    constexpr Rgba Cross { 210, 40, 40, 255 };
    for (int frame = 0; frame < 8; ++frame) {
        const float s = float(frame + 1) / 8.0f * 24.0f;
        const float cx = float(frame) * 64.0f + 32.0f;
        picture.Stroke(cx - s, 32.0f, cx - s * 0.3f, 32.0f + s * 0.7f, 8.0f, Tick);
        picture.Stroke(cx - s * 0.3f, 32.0f + s * 0.7f, cx + s, 32.0f - s * 0.8f, 8.0f, Tick);
        picture.Stroke(cx - s, 96.0f - s, cx + s, 96.0f + s, 8.0f, Cross);
        picture.Stroke(cx - s, 96.0f + s, cx + s, 96.0f - s, 8.0f, Cross);
    }
    return picture;
}

// The mistake bar with three dark places for the crosses (27 texels
// apart, from (28, 6)), and the cross itself at (128, 0).
Picture MistakeIndicatorsPicture()
{
    Picture picture(256, 32, Clear);
    Panel(picture, { 0, 0, 128, 32 }, Rgba { 90, 70, 50, 220 }, Rgba { 50, 40, 30, 220 });
    for (int place = 0; place < 3; ++place)
        Panel(picture, { 28 + 27 * place, 6, 20, 18 }, Rgba { 20, 15, 10, 230 }, Rgba { 20, 15, 10, 230 });
    constexpr Rgba Cross { 220, 30, 30, 255 };
    picture.Stroke(131.0f, 3.0f, 144.0f, 14.0f, 4.0f, Cross);
    picture.Stroke(131.0f, 14.0f, 144.0f, 3.0f, 4.0f, Cross);
    return picture;
}

// Kind 1 (left) a thick light splinter, kind 0 (right) a thin dark one.
Picture SplintersPicture()
{
    Picture picture(128, 64, Clear);
    picture.Stroke(12.0f, 50.0f, 52.0f, 14.0f, 6.0f, Rgba { 190, 150, 90, 255 });
    picture.Stroke(76.0f, 14.0f, 116.0f, 50.0f, 3.0f, Rgba { 110, 70, 30, 255 });
    return picture;
}

// A sheet of cream paper with a darker rim, a header rule and faint ruled
// lines, in the upper 384 rows of a square texture.
Picture FilesSheetPicture()
{
    Picture picture(512, 512, Clear);
    const Rgba rim { 150, 130, 100, 255 };
    picture.FillRect(0, 0, 512, 384, rim);
    picture.FillRect(4, 4, 508, 380, Rgba { 246, 238, 214, 255 });
    picture.FillRect(24, 70, 488, 73, rim);
    for (int y = 100; y < 360; y += 22)
        picture.FillRect(28, y, 484, y + 1, Rgba { 200, 210, 230, 255 });
    return picture;
}

// A flag of three bands, lying or standing; the middle band takes
// middleShare of the flag (a third or a half).
Picture BandedFlag(bool standing, Rgba first, Rgba middle, Rgba last, float middleShare)
{
    constexpr int Width = 96;
    constexpr int Height = 64;
    Picture flag(Width, Height, middle);
    flag.Paint([=](int x, int y) {
        const float along = standing ? (float(x) + 0.5f) / Width : (float(y) + 0.5f) / Height;
        const float edge = (1.0f - middleShare) / 2.0f;
        return along < edge ? first : (along < 1.0f - edge ? middle : last);
    });
    return flag;
}

// English: a red cross on white.
Picture CrossFlag()
{
    Picture flag(96, 64, White);
    flag.FillRect(40, 0, 56, 64, Rgba { 200, 16, 46, 255 });
    flag.FillRect(0, 24, 96, 40, Rgba { 200, 16, 46, 255 });
    return flag;
}

struct LanguageFlag
{
    const char* language;
    Picture picture;
};

std::vector<LanguageFlag> LanguageFlags()
{
    constexpr float Third = 1.0f / 3.0f;
    return {
        { "english", CrossFlag() },
        { "french", BandedFlag(true, { 0, 35, 149, 255 }, White, { 237, 41, 57, 255 }, Third) },
        { "italian", BandedFlag(true, { 0, 146, 70, 255 }, White, { 206, 43, 55, 255 }, Third) },
        { "german", BandedFlag(false, Black, { 221, 0, 0, 255 }, { 255, 206, 0, 255 }, Third) },
        { "spanish", BandedFlag(false, { 170, 21, 27, 255 }, { 241, 191, 0, 255 }, { 170, 21, 27, 255 }, 0.5f) },
    };
}

// A rounded panel with a warm rim, darker towards the bottom.
void BoxPanel(Picture& atlas, const Kit::Area& area)
{
    using namespace Kit::MenuLook;
    Picture fill(area.width, area.height, PanelTop);
    fill.VerticalGradient(PanelTop, PanelBottom);
    constexpr float Radius = 18.0f;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const float dx
                = std::max({ Radius - float(x) - 0.5f, float(x) + 0.5f - (float(area.width) - Radius), 0.0f });
            const float dy
                = std::max({ Radius - float(y) - 0.5f, float(y) + 0.5f - (float(area.height) - Radius), 0.0f });
            const float inside = Radius - std::hypot(dx, dy);
            const float edge = std::min({ float(x) + 0.5f, float(y) + 0.5f, float(area.width - x) - 0.5f,
                float(area.height - y) - 0.5f, inside });
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            atlas.Blend(area.x + x, area.y + y, edge < 3.0f ? PanelRim : fill.At(x, y), coverage);
        }
    }
}

// An answer icon: a round face with its mark (a tick, a cross, an arrow).
void AnswerIcon(Picture& atlas, int icon, bool second)
{
    using namespace Kit::MenuLook;
    const Kit::Area area = Icon(icon, second);
    const float cx = float(area.x) + float(area.width) / 2.0f;
    const float cy = float(area.y) + float(area.height) / 2.0f;
    const float r = float(area.width) / 2.0f - 1.0f;
    atlas.Disc(cx, cy, r, IconMark);
    atlas.Disc(cx, cy, r - 2.5f, second ? IconFaceAlt : IconFace);
    constexpr float W = 4.5f;
    switch (icon) {
    case 0: // yes
    case 2: // OK
        atlas.Stroke(cx - 9.0f, cy + 1.0f, cx - 3.0f, cy + 8.0f, W, IconMark);
        atlas.Stroke(cx - 3.0f, cy + 8.0f, cx + 10.0f, cy - 8.0f, W, IconMark);
        break;
    case 1: // no, cancel
        atlas.Stroke(cx - 8.0f, cy - 8.0f, cx + 8.0f, cy + 8.0f, W, IconMark);
        atlas.Stroke(cx - 8.0f, cy + 8.0f, cx + 8.0f, cy - 8.0f, W, IconMark);
        break;
    default: { // continue points right, back left
        const float way = icon == 3 ? 1.0f : -1.0f;
        atlas.Stroke(cx - 9.0f * way, cy, cx + 9.0f * way, cy, W, IconMark);
        atlas.Stroke(cx + 9.0f * way, cy, cx + 2.0f * way, cy - 7.0f, W, IconMark);
        atlas.Stroke(cx + 9.0f * way, cy, cx + 2.0f * way, cy + 7.0f, W, IconMark);
    }
    }
}

Picture MessageBoxAtlas()
{
    using namespace Kit::MenuLook;
    Picture atlas(BoxAtlasSide, BoxAtlasSide, Clear);
    BoxPanel(atlas, BigPanel);
    BoxPanel(atlas, SmallPanel);
    atlas.FillRect(Divider.x, Divider.y, Divider.x + Divider.width, Divider.y + Divider.height,
        Rgba { PanelRim.r, PanelRim.g, PanelRim.b, 150 });
    for (int icon = 0; icon < IconCount; ++icon) {
        AnswerIcon(atlas, icon, false);
        AnswerIcon(atlas, icon, true);
    }
    return atlas;
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Pictures");
    if (data.empty())
        return 2;
    const Kit::Typeface heading(Kit::DejaVuFile("DejaVuSans-Bold.ttf"), 28);
    const Kit::Typeface title(Kit::DejaVuFile("DejaVuSerif-Bold.ttf"), 64);
    const Kit::Typeface letters(Kit::DejaVuFile("DejaVuSans-Bold.ttf"), 12);
    if (!heading.IsOpen() || !title.IsOpen() || !letters.IsOpen())
        return 1;
    Kit::OutputFolder out(data);
    const auto write = [&out](const std::string& path, const Picture& picture, Picture::Tga kind) {
        out.Write(path, picture.TgaFile(kind));
    };
    constexpr auto Rgb = Picture::Tga::Rgb24RunLength;
    constexpr auto Rgba32 = Picture::Tga::Rgba32RunLength;
    write("common/StrapReminder/eu/strapA_640x480_English.tga", Strap(false, heading), Rgb);
    write("common/StrapReminder/eu/strapB_640x480_English.tga", Strap(true, heading), Rgb);
    write("common/StartUp/WexoLogo.tga",
        Logo(1024, 768, { 230, 180, 40, 255 }, { 200, 60, 40, 255 }, 200, "Wexo", heading), Rgb);
    write("common/StartUp/TalvernLogo.tga",
        Logo(1024, 768, { 60, 160, 220, 255 }, { 240, 240, 240, 255 }, 230, "Talvern", heading), Rgb);
    write("common/StartUp/OrvendalLogo.tga",
        Logo(640, 480, { 90, 200, 90, 255 }, { 250, 220, 120, 255 }, 140, "Orvendal", heading), Rgb);
    write("common/StartUp/GameLogo_EN.tga", GameLogo(title), Rgba32);
    write("common/StartUp/GameLogo.tga", GameLogo(title), Rgba32);
    write("common/misc_textures/Mouse_cursor.tga", Pointer(), Rgba32);
    write("common/misc_textures/missing.tga", Missing(), Rgb);
    write("common/misc/pictures/badge.tga", Badge(), Picture::Tga::Rgba32);
    using namespace Kit::MenuLook;
    write("common/Menu/Screens/Textures/button.tga", Button(BarTop, BarBottom), Rgba32);
    write("common/Menu/Screens/Textures/button_highlight.tga", Button(HighlightTop, HighlightBottom), Rgba32);
    write("common/Menu/Screens/Textures/messagebox.tga", MessageBoxAtlas(), Rgba32);
    write("common/Menu/Screens/Textures/menu_bkg.tga", MenuBackground(), Rgb);
    write("common/Menu/Screens/Textures/loading01.tga", LoadingBackground(heading), Rgb);
    write("common/Menu/Screens/Textures/hudElements.tga", HudElements(), Rgba32);
    write("common/Menu/Screens/Textures/arrowHud.tga", RaceArrow(), Rgba32);
    write("common/Menu/Screens/Textures/bonusicon.tga", BonusIcon(), Rgba32);
    write("common/Menu/Screens/Textures/pc_buttons.tga", ButtonIcons({ 230, 220, 170, 255 }), Rgba32);
    write("common/Menu/Screens/Textures/pc_buttons_alt.tga", ButtonIcons({ 255, 236, 41, 255 }), Rgba32);
    for (int n = 1; n <= 7; ++n)
        write("common/Menu/Screens/Textures/Credits/credits" + std::to_string(n) + ".tga", Credits(n), Rgb);
    write("common/Menu/Screens/Textures/lexicon_buttons.tga", LexiconButtons(), Rgba32);
    write("common/Menu/Screens/Textures/Lexicon/topic1.tga",
        LexiconTopic({ 150, 110, 60, 255 }, { 90, 60, 30, 255 }, "H", heading), Rgb);
    write("common/Menu/Screens/Textures/Lexicon/topic2.tga",
        LexiconTopic({ 110, 150, 90, 255 }, { 50, 90, 40, 255 }, "D", heading), Rgb);
    write("common/Menu/Screens/Textures/Lexicon/topic3.tga",
        LexiconTopic({ 120, 120, 160, 255 }, { 60, 60, 100, 255 }, "C", heading), Rgb);
    const std::string room = "common/levels/ExaminationTreatment/Textures/";
    write(room + "ProgressBar.tga", ProgressBarPicture(), Rgba32);
    write(room + "ointment.tga", OintmentPicture(), Rgba32);
    write(room + "markers_ani.tga", MarkersPicture(), Rgba32);
    write(room + "mistake_indicators.tga", MistakeIndicatorsPicture(), Rgba32);
    write(room + "splinters.tga", SplintersPicture(), Rgba32);
    write(room + Kit::IconAtlas, ExaminationAtlasPicture({ letters, heading }), Rgba32);
    write(room + "menu.tga", MenuBarPicture(), Rgba32);
    write(room + "infobar.tga", InfoBarPicture(heading), Rgba32);
    write(room + "filessheet.tga", FilesSheetPicture(), Rgba32);
    write("common/levels/Stroking/Textures/Cursors.tga", StrokingHandPicture(), Rgba32);
    for (const LanguageFlag& flag : LanguageFlags())
        write(std::string("common/Menu/Screens/Textures/flag_") + flag.language + ".tga", flag.picture, Rgb);
    WriteFeedingPictures(out);
    WriteMapPictures(out);
    WriteShopPictures(out);
    return out.ExitCode();
}
