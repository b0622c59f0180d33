/*
 * Places points on the rim of a circle, not within it: one random number picks the angle, and the
 * plane setting picks which two axes the cosine and sine go to.
 */
#include "Library/World/Effects/CircleEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

#include <cmath>
#include <numbers>

void CircleEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Circle Emitter", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeFloat("radius", radius);
    // The options stand in the order of the Plane enum, so yz is 0, xz 1 and xy 2.
    serializer.SetOptions("combobox [yz plane][xz plane][xy plane]", "");
    serializer.SerializeInt("plane", plane);
    serializer.EndGroup();
}

// A plane number the editor does not offer emits the centre.
void CircleEmitter::Emit(Vector3& out)
{
    const float a = 2.0f * std::numbers::pi_v<float> * RandomFloat();
    const float across = radius * std::cos(a);
    const float along = radius * std::sin(a);
    switch (plane) {
    case PlaneYZ:
        out = Vector3(position.x, position.y + across, position.z + along);
        break;
    case PlaneXZ:
        // Here the sine goes to x, so angle 0 lies on +z.
        out = Vector3(position.x + along, position.y, position.z + across);
        break;
    case PlaneXY:
        out = Vector3(position.x + across, position.y + along, position.z);
        break;
    default:
        out = position;
    }
}
