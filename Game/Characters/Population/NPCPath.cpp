/*
 * Registers the path class with the element factory and serializes the two place names ahead of
 * the base path's own data.
 */
#include "Game/Characters/Population/NPCPath.h"

#include "Library/Core/Data/Serializer.h"

static GameElementFactory::Registrar<NPCPath> registerNPCPath("NPCPath");

void NPCPath::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("NPCPath", name);
    serializer.SerializeString("Start", startName);
    serializer.SerializeString("End", endName);
    Path::Serialize(serializer, name);
    serializer.EndGroup();
}
