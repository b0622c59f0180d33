#include "Library/World/Effects/BoxEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

void BoxEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Box Emitter", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeVector3("Size", size);
    serializer.EndGroup();
}

void BoxEmitter::Emit(Vector3& out)
{
    // Drawn x, then y, then z, so a seeded run places the same points.
    const float x = RandomSignedFloat();
    const float y = RandomSignedFloat();
    const float z = RandomSignedFloat();
    out = Vector3(position.x + size.x * x, position.y + size.y * y, position.z + size.z * z);
}
