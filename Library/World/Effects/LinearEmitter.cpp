/*
 * Draws a fresh random value for each Emit: base 4 with variance 0.1 gives 3.9 to 4.1, and
 * variance 0 gives the base.
 */
#include "Library/World/Effects/LinearEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

void LinearEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Linear Emitter", name);
    serializer.SerializeFloat("Base Value", baseValue);
    serializer.SerializeFloat("Variance", variance);
    serializer.EndGroup();
}

float LinearEmitter::Emit()
{
    return baseValue + variance * RandomSignedFloat();
}
