// The feeding game's pictures below common/levels/Feeding/Textures:
//   FoodBag.tga     392 x 256: two frames of 196 x 256, a paper sack of
//                   kibble with a label, plain and highlighted
//   FoodBowls.tga   512 x 512: three bowls, each a bowl in two frames
//                   (plain, highlighted), the food that fills it and the
//                   bowl's front rim, at the places the game cuts them
//                   (bowl set 0 from (0, 188), set 1 from (0, 0), set 2
//                   from (0, 345))
//   FoodShovel.tga  512 x 512: eight frames of 128 x 128 of the shovel
//                   filling (rows y 0 and 128) and eight of it pouring out
//                   (rows y 256 and 384), the scoop centred in each frame
#pragma once

namespace Kit {
class OutputFolder;
}

void WriteFeedingPictures(Kit::OutputFolder& out);
