// One grass mesh standing in a grid cell of the disc the grass fills: its
// cell, its place in the pool, its free-list link, how far its placing got,
// where and how it stands, and its fade and sway clocks.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"

class Mesh;

struct GrassPatch
{
    // How far a patch got.
    enum State : int
    {
        Free = 0,
        Claimed = 1, // the cell is held, but its ground grows no grass
        Placed = 2
    };

    int gx = 0;
    int gz = 0;
    int index = 0;
    GrassPatch* nextFree = nullptr;
    int state = Free;
    Vector3 position { 0.0f, 0.0f, 0.0f };
    Matrix4 world;
    Color colour; // the ground colour under the patch; alpha is the current fade
    float distanceSq = -1.0f; // to the camera; -1 when not measured
    float age = 0.0f; // seconds since placing
    Mesh* mesh = nullptr; // not owned: one of the sector's decorations
    float time = 0.0f; // sway clock in seconds
};
