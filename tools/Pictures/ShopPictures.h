// The town shops' and the academy's pictures below common/shop_textures:
//   background.tga  1024 x 768: the wall behind both screens, a warm
//                   gradient with a darker skirting
//   goods.tga       256 x 96: the goods' and books' sheet, one 32 x 32
//                   cell each, in the order of the kit's goods and books:
//                   a labelled jar or sack in the counter's colour for a
//                   good, a bound book for a book
#pragma once

namespace Kit {
class OutputFolder;
}

void WriteShopPictures(Kit::OutputFolder& out);
