/*
 * Stores the point emitter's position through the serializer, inside a named group of its own.
 */
#include "Library/World/Effects/PointEmitter.h"

#include "Library/Core/Data/Serializer.h"

void PointEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Point Emitter", name);
    serializer.SerializeVector3("Position", position);
    serializer.EndGroup();
}
