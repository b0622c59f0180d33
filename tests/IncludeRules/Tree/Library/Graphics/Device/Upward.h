// The device reaching up to the 2D renderer built on it: the check must name
// it.
#pragma once

#include "Library/Graphics/Sprites/Render2d.h"
