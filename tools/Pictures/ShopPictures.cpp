#include "tools/Pictures/ShopPictures.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/SampleGoods.h"

#include <string>

namespace {

using Kit::Picture;
using Kit::Rgba;

constexpr Rgba Clear { 0, 0, 0, 0 };
constexpr Rgba Outline { 40, 36, 30, 255 };
constexpr Rgba Label { 245, 240, 225, 255 };
constexpr int Cell = Kit::SampleGoodsCell;

// One colour for each counter, in the shop's numbering.
constexpr Rgba CounterColours[] = {
    { 70, 150, 200, 255 }, // pharmacy
    { 200, 150, 70, 255 }, // food
    { 150, 100, 60, 255 }, // horses
    { 120, 70, 40, 255 }, // saddles
    { 200, 70, 70, 255 }, // medical centre
    { 230, 190, 60, 255 }, // advertising
    { 90, 160, 90, 255 }, // bank
    { 140, 190, 80, 255 }, // seeds
};

constexpr Rgba BookColours[] = {
    { 160, 60, 60, 255 },
    { 60, 90, 160, 255 },
    { 70, 130, 70, 255 },
    { 130, 80, 150, 255 },
};

Picture Background()
{
    Picture wall(1024, 768, Rgba {});
    wall.VerticalGradient(Rgba { 120, 96, 70, 255 }, Rgba { 70, 52, 36, 255 });
    wall.FillRect(0, 700, 1024, 768, Rgba { 50, 36, 26, 255 });
    return wall;
}

// A good: a jar (pharmacy, medical centre) or a sack with its label, in
// the counter's colour.
void Good(Picture& sheet, int cell, int category)
{
    const int x = (cell % Kit::SampleGoodsColumns) * Cell;
    const int y = (cell / Kit::SampleGoodsColumns) * Cell;
    const Rgba colour = CounterColours[category];
    const float cx = float(x) + 32.0f;
    const float cy = float(y) + 34.0f;
    sheet.Disc(cx, cy, 26.0f, Outline);
    sheet.Disc(cx, cy, 23.0f, colour);
    sheet.FillRect(x + 20, y + 28, x + 44, y + 42, Label);
    sheet.Stroke(cx - 8.0f, cy, cx + 8.0f, cy, 2.0f, Outline);
}

// A book: its cover, the spine darker, the pages' edge light.
void Book(Picture& sheet, int cell, Rgba cover)
{
    const int x = (cell % Kit::SampleGoodsColumns) * Cell;
    const int y = (cell / Kit::SampleGoodsColumns) * Cell;
    sheet.FillRect(x + 12, y + 8, x + 52, y + 56, Outline);
    sheet.FillRect(x + 14, y + 10, x + 50, y + 54, cover);
    sheet.FillRect(
        x + 14, y + 10, x + 20, y + 54, Rgba { uint8_t(cover.r / 2), uint8_t(cover.g / 2), uint8_t(cover.b / 2), 255 });
    sheet.FillRect(x + 46, y + 12, x + 50, y + 52, Label);
    sheet.FillRect(x + 26, y + 20, x + 42, y + 26, Label);
}

Picture Goods()
{
    Picture sheet(Kit::SampleGoodsColumns * Cell, 4 * Cell, Clear);
    int cell = 0;
    for (const Kit::SampleGood& good : Kit::SampleGoods)
        Good(sheet, cell++, good.category);
    for (int book = 0; book < int(sizeof(BookColours) / sizeof(BookColours[0])); ++book)
        Book(sheet, Kit::SampleBookCell(book), BookColours[book]);
    return sheet;
}

} // namespace

void WriteShopPictures(Kit::OutputFolder& out)
{
    out.Write("common/shop_textures/background.tga", Background().TgaFile(Picture::Tga::Rgb24RunLength));
    out.Write("common/shop_textures/goods.tga", Goods().TgaFile(Picture::Tga::Rgba32RunLength));
}
