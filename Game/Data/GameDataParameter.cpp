/*
 * Passes each campaign influence through the serializer as its own float field,
 * AdvertisementCustomerInfluences[0] to [2], within two nested groups that must be closed again in
 * turn.
 */
#include "Game/Data/GameDataParameter.h"

#include "Library/Core/Data/Serializer.h"

void GameDataParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameDataParameter", name);
    serializer.BeginGroup("Advertisement Customer Influences", name);
    for (int i = 0; i < InfluenceCount; ++i) {
        const String field = String::FromFormat("AdvertisementCustomerInfluences[%d]", i);
        serializer.SerializeFloat(field.CStr(), influences[i]);
    }
    serializer.EndGroup();
    serializer.EndGroup();
}
