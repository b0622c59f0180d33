/*
 * Describes the stable's models as a small table of archetypes and passes each to WriteArchetype,
 * which builds the rig, mesh and file.
 */
#include "Stables.h"

#include "SampleWriter.h"
#include "World.h"

namespace {

using Kit::Skin;

void Solid(Kit::BoneAttributes& a)
{
    a.Int("SHADER", 1).Int("ISWALKABLE", 0);
}

void AddWalls(Kit::Geometry& g, bool withDoor)
{
    // Three walls of a 3 m box, open to the front where the door swings.
    g.AddBox(Vector3(0, 1.1f, -1.5f), Vector3(1.5f, 1.1f, 0.05f), 0, Skin::Rigid(0));
    // AddBox takes half sizes: centre 1.1 and half height 1.1 make walls from 0 to 2.2, while the
    // door reaches only 1.4.
    for (const float side : { -1.5f, 1.5f })
        g.AddBox(Vector3(side, 1.1f, 0), Vector3(0.05f, 1.1f, 1.5f), 0, Skin::Rigid(0));
    if (withDoor)
        g.AddBox(Vector3(0, 0.7f, 1.5f), Vector3(1.5f, 0.7f, 0.04f), 0, Skin::Rigid(0));
}

} // namespace

void WriteStables(SampleWriter& sample)
{
    // The 1 is the number of detail levels; StallBox's closing {} and true mean no collision
    // shapes, but an animation.
    const Archetype stalls[] = {
        { "StallBox", [](Kit::Geometry& g, int) { AddWalls(g, true); }, Solid, 1, {}, true },
        { "StallBoxEmpty", [](Kit::Geometry& g, int) { AddWalls(g, false); }, Solid, 1 },
        { "Bucket",
            [](Kit::Geometry& g, int) {
                g.AddCylinder(Vector3(0, 0, 0), Vector3(0, 0.3f, 0), 0.15f, 0, Skin::Rigid(0), {}, 8);
            },
            Solid, 1 },
    };
    for (const Archetype& archetype : stalls)
        WriteArchetype(sample, archetype);
}
