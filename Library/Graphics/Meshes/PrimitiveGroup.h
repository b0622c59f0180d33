// One range of a mesh's index data drawn with one material: the device's
// draw range for it, the range itself and whether the group owns its range
// and its material.
#pragma once

#include "Library/Graphics/Device/DrawRange.h"

class Material;

struct PrimitiveGroup
{
    DrawRange drawRange;
    bool ownsDrawRange = true;
    int startIndex = 0;
    int primitiveCount = 0;
    Material* material = nullptr;
    bool ownsMaterial = true;
    bool enabled = true;
};
