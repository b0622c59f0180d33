/*
 * Passes a float emitter's settings through the serializer, type number first, so that a read has
 * the right kind in place before the emitter's own values go into it.
 */
#include "Library/World/Effects/GenericFloatEmitter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/World/Effects/FloatEmitterFactory.h"

GenericFloatEmitter::GenericFloatEmitter(std::unique_ptr<FloatEmitter> emitter)
    : emitter(std::move(emitter))
{
}

void GenericFloatEmitter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Emitter", name);
    serializer.SetOptions("combobox [Constant][Linear]", "");
    int type = emitter->GetType();
    serializer.SerializeInt("Type", type);
    // Writing skips this, since the type was just taken from the emitter.
    if (serializer.IsReading() && FloatEmitterFactory::Replace(emitter, type))
        serializer.SetOptions("changed", "");
    serializer.SetOptions("notitle", "");
    serializer.SerializeObject("", *emitter);
    serializer.EndGroup();
}
