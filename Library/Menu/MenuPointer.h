// Where the pointer is, in the 800 x 600 units the menus lay out in. The
// whole form drops the fraction, as the widgets that hit-test in whole
// units want. Main thread only.
#pragma once

#include "Library/Core/Math/Vector2.h"

namespace MenuPointer {

Vector2 Position();
Vector2 WholePosition();

} // namespace MenuPointer
