#include "tools/Levels/FieldsGate.h"

#include "tools/Kit/LevelText.h"
#include "tools/Levels/YardLayout.h"

namespace {

struct Sphere
{
    const char* name;
    Vector3 offset; // from the gate, the fields lying east
    float radius;
};

// The gate's trigger just inside it, short of where riders come back
// (4 m in); the way out a few steps beyond the open gate.
constexpr Sphere Spheres[] = {
    { "TriggerGateFields", Vector3(-2.0f, 0.0f, 0.0f), 1.5f },
    { "TriggerGotoFields1", Vector3(3.5f, 0.0f, 0.0f), 1.5f },
};

} // namespace

void AddFieldsGate(Kit::LevelText& triggers)
{
    for (const Sphere& sphere : Spheres)
        triggers.Add("TerrainTrigger", sphere.name, "Trigger_Sphere", YardLayout::FieldsGate + sphere.offset, 0.0f,
            Vector3(sphere.radius, sphere.radius, sphere.radius));
}
