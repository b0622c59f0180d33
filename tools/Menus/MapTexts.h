// The overview maps' texts: the hotspots' titles and the bodies of their
// boxes, for the yard's places (72010 .. 72441, 400003 .. 400016) and the
// town's (71900 .. 71981), and " (locked)", which a locked hotspot's box
// adds to its title (72000).
#pragma once

#include "tools/Kit/TextTable.h"

namespace MapTexts {

// The texts; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace MapTexts
