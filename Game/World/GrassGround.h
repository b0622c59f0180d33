// The ground the grass grows on, as the grass asks it for each new patch:
// whether a sector lies under a point, the ground's height, colour and
// slope there, and which of the sector's decoration meshes (and at what
// scale) the ground colour's alpha picks.
//
// The grass holds one, not owned. The level's terrain answers it in the
// game; a test hands the grass a ground of its own. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"

class Mesh;

class GrassGround
{
public:
    struct Sample
    {
        float height = 0.0f;
        Color colour;
        Vector3 normal { 0.0f, 0.0f, 0.0f };
        Mesh* mesh = nullptr; // the sector's decoration for colour.a, or null
        float scale = 0.0f; // the decoration's density: grass where a draw in 0..1 is at most this
    };

    virtual ~GrassGround() = default;

    // False where no sector lies under (x, z); the sample is then left as
    // it is. On a hit every field is written.
    virtual bool GetGroundInfo(float x, float z, Sample& sample) = 0;
};
