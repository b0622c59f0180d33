// World: what the yard, the town's skies and the intro show that is not a
// creature: the terrain archetypes (their settings on the root bone, level-
// of-detail meshes on bones ending "L0", "L1", collision shapes on "COL_"
// bones, their own textures inside the file), the sky dome's models and
// textures, the carried props, the way-point arrow, the bird of the flocks,
// and the intro's camera path with its two flights.
#pragma once

#include "tools/Kit/Models/BoneAttributes.h"
#include "tools/Kit/Models/Geometry.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class SampleWriter;

// One terrain archetype: its settings and its shape at a level of detail
// (0 full, 1 plain), all around the model's origin.
struct Collision
{
    std::string bone;
    Vector3 size;
    // Where the bone stands in the model.
    Vector3 at = Vector3(0.0f, 0.0f, 0.0f);
};

struct Archetype
{
    const char* name;
    std::function<void(Kit::Geometry&, int detail)> shape;
    std::function<void(Kit::BoneAttributes&)> settings;
    int lods = 2;
    // Collision shapes, each on a bone of its own: a box (its width along x,
    // height, length along z, as the model's own shape stands), a sphere
    // (its radius in z) or a cylinder (radius, height).
    std::vector<Collision> collisions = {};
    bool animated = false;
};

void WriteWorld(SampleWriter& sample);
// The archetype's model, named after it, and the door animation of an
// animated one.
void WriteArchetype(SampleWriter& sample, const Archetype& archetype);
