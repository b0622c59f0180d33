// The riding state's own pictures:
//   common/Menu/Screens/Textures/overviewFields.tga  256 x 256: the fields
//                       course seen from above, north up, as its overview
//                       map shows it: the meadow, the pond in the north-east
//                       corner, the track loop and its obstacles
//   common/misc_textures/Mouse_cursor2.tga  32 x 32: the steering pointer,
//                       a double arrow pointing left and right, which the
//                       ride turns with the steering
#pragma once

namespace Kit {
class OutputFolder;
}

void WriteRidingPictures(Kit::OutputFolder& out);
