// What a collision answers: where two shapes meet, the direction that
// separates them and how far. Movers push themselves out with it: a sphere
// mover adds depth times normal (with the normal's y dropped), a capsule
// mover adds normal itself in x and z, where its shape test put the whole
// push.
#pragma once

#include "Library/Core/Math/Vector3.h"

struct CollisionContact
{
    Vector3 point;
    Vector3 normal;
    float depth = 0.0f;
};
