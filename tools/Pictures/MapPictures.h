// The overview maps' pictures below common/Menu/Screens/Textures:
//   mapIcons.tga        128 x 64: the hotspot icons of the yard's and the
//                       town's maps, two cells of 64 x 64: a grey padlock
//                       (locked) at (0, 0) and a golden pin (active) at
//                       (64, 0)
//   overviewForest.tga  256 x 256: the forest seen from above, the riding
//   overviewBeach.tga   map's own pictures for those two areas
#pragma once

namespace Kit {
class OutputFolder;
}

void WriteMapPictures(Kit::OutputFolder& out);
