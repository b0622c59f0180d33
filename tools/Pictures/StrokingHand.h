// The stroking game's hand cursor, "Cursors.tga": one 64 x 64 cell with an
// open hand, palm down and fingers to the upper left, on a clear ground.
#pragma once

#include "tools/Kit/Picture.h"

Kit::Picture StrokingHandPicture();
