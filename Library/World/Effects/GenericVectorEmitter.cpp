/*
 * Stores a vector emitter as its type number followed by its own settings.
 */
#include "Library/World/Effects/GenericVectorEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/World/Effects/VectorEmitterFactory.h"

GenericVectorEmitter::GenericVectorEmitter(std::unique_ptr<VectorEmitter> emitter)
    : emitter(std::move(emitter))
{
}

void GenericVectorEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Emitter", name);
    serializer.SetOptions("combobox [Point][Box][Sphere][Circle]", "");
    int type = emitter->GetType();
    serializer.SerializeInt("Type", type);
    // The replacement must come before the nested object is read, whose values belong to the new
    // kind. A pointer got earlier from GetEmitter does not outlive it.
    if (serializer.IsReading() && VectorEmitterFactory::Replace(emitter, type))
        serializer.SetOptions("changed", "");
    serializer.SetOptions("notitle", "");
    serializer.SerializeObject("", *emitter);
    serializer.EndGroup();
}
