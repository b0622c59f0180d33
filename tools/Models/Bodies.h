// Bodies: the meshes of the creatures the player examines, one material
// per body part, each material named after its part so that a click on the
// model finds the part: a four-legged body (the small animals and the
// horse) and a bird's. Every primitive is skinned to the bones under it.
#pragma once

#include "tools/Kit/Models/Geometry.h"
#include "tools/Kit/Models/Rig.h"

#include <string>
#include <vector>

struct Body
{
    Kit::Geometry geometry;
    // The body part of each material slot, in slot order.
    std::vector<std::string> parts;

    // The slot of a part, added on first use.
    int Slot(const std::string& part);
};

struct QuadrupedLook
{
    float girth = 0.12f; // body radius, as a share of length
    float ears = 0.1f; // ear length, as a share of length
    bool earsHang = false;
    bool whiskers = true;
    bool tail = true;
};

Body QuadrupedBody(const Kit::Rig& rig, const Kit::QuadrupedShape& shape, const QuadrupedLook& look);
Body BirdBody(const Kit::Rig& rig, float height);
