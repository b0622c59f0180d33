// A panel with rounded corners, a dark rim and a light top edge, darker
// towards the bottom: the boxes of the head-up display and the treatment
// room's bars. It replaces what lies in its area, clear outside the corners.
#pragma once

#include "tools/Kit/Contrast.h"
#include "tools/Kit/Picture.h"

void Plate(Kit::Picture& picture, const Kit::Area& area, Kit::Rgba top, Kit::Rgba bottom);
