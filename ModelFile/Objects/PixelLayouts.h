// What makes a pixel layout usable: 1 to 4 bytes per pixel, and every
// component's bits inside them. Layouts come from files too, so every
// conversion checks both of its layouts first.
#pragma once

#include "ModelFile/Api/SinewObjects.h"

namespace sinew {

bool PixelLayoutIsValid(const SinewPixelLayout& layout);

} // namespace sinew
