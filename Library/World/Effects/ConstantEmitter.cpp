/*
 * Passes the emitter's one setting, the number Emit returns, through the serializer in a named
 * group.
 */
#include "Library/World/Effects/ConstantEmitter.h"

#include "Library/Core/Data/Serializer.h"

void ConstantEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Constant Emitter", name);
    serializer.SerializeFloat("Value", value);
    serializer.EndGroup();
}
