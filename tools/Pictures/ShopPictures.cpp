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

// The shapes are laid out on a cell of 32 pixels: the sheet stays small.
static_assert(Cell == 32);

// A good: a jar or a sack with its label, in the counter's colour.
void Good(Picture& sheet, int cell, int category)
{
    const int x = (cell % Kit::SampleGoodsColumns) * Cell;
    const int y = (cell / Kit::SampleGoodsColumns) * Cell;
    const float cx = float(x) + 16.0f;
    const float cy = float(y) + 17.0f;
    sheet.Disc(cx, cy, 13.0f, Outline);
    sheet.Disc(cx, cy, 11.5f, CounterColours[category]);
    sheet.FillRect(x + 10, y + 14, x + 22, y + 21, Label);
}

// A book: its cover, the spine darker, the pages' edge light.
void Book(Picture& sheet, int cell, Rgba cover)
{
    const int x = (cell % Kit::SampleGoodsColumns) * Cell;
    const int y = (cell / Kit::SampleGoodsColumns) * Cell;
    sheet.FillRect(x + 6, y + 4, x + 26, y + 28, Outline);
    sheet.FillRect(x + 7, y + 5, x + 25, y + 27, cover);
    sheet.FillRect(
        x + 7, y + 5, x + 10, y + 27, Rgba { uint8_t(cover.r / 2), uint8_t(cover.g / 2), uint8_t(cover.b / 2), 255 });
    sheet.FillRect(x + 23, y + 6, x + 25, y + 26, Label);
    sheet.FillRect(x + 13, y + 10, x + 21, y + 13, Label);
}

Picture Goods()
{
    Picture sheet(Kit::SampleGoodsColumns * Cell, 3 * Cell, Clear);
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
