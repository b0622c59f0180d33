/*
 * Ties the town's tuning values to their settings keys, with the radius in a nested group that
 * must close before the outer one.
 */
#include "Game/Places/CityParameters.h"

#include "Library/Core/Data/Serializer.h"

void CityParameters::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CityParameters", name);
    serializer.SerializeFloat("Avatar anim. speed", avatarAnimSpeed);
    serializer.BeginGroup("Collisions", "");
    serializer.SerializeFloat("Avatar <-> Scene radius", avatarSceneRadius);
    serializer.EndGroup();
    serializer.EndGroup();
}
