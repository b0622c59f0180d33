// One particle of a particle system's pool: where it is, how it moves, spins
// and grows, and how much of its life is left. A new record is all zero;
// next links it into the system's live or free list.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Particle
{
public:
    virtual ~Particle() = default;

    Particle* next = nullptr;
    float lifeTime = 0.0f; // seconds, drawn at birth
    float remaining = 0.0f; // seconds left
    Vector3 position;
    Vector3 velocity; // units per second
    float angle = 0.0f; // radians, the quad's turn in the view plane
    float deltaAngle = 0.0f; // radians per second
    float size = 0.0f;
    float deltaSize = 0.0f; // per second
};
