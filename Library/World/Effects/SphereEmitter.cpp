#include "Library/World/Effects/SphereEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

#include <cmath>
#include <numbers>

void SphereEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Sphere Emitter", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeFloat("radius", radius);
    serializer.EndGroup();
}

// Uniform in both angles, so points gather towards the poles; the effects
// were tuned with that spread.
void SphereEmitter::Emit(Vector3& out)
{
    const float phi = 2.0f * std::numbers::pi_v<float> * RandomFloat();
    const float theta = std::numbers::pi_v<float> * RandomFloat();
    out = position
        + Vector3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)) * radius;
}
