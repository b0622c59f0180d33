// GroundInfo: what the ground under a character is like where it last stood:
// its two ground types (footstep sounds and movement effects pick by them),
// the tint its colour gives the character, and the level of any water
// there. A character that walks with a path walker takes the walker's
// record over every frame; the defaults are what a character has before it
// ever stood on a sector.
#pragma once

#include "Library/Core/Math/Color.h"

struct GroundInfo
{
    int groundType1 = 0;
    int groundType2 = 0;
    Color tint = Color::White;
    float waterLevel = -1000.0f;
};
