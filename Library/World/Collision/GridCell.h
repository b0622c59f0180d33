// One cell of a collision mesh's grid: the numbers of the triangles with a
// vertex in the cell, and a box around those whole triangles, so that a ray
// that meets a triangle meets the box of every cell that lists it.
#pragma once

#include "Library/Core/Math/AABB.h"

#include <vector>

struct GridCell
{
    AABB bounds;
    std::vector<int> triangles;
};
