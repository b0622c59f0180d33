/*
 * Passes a gait row's two tunable numbers through the serializer in one group, closed again after
 * the last.
 */
#include "Game/Horses/Gait/HorseGaitData.h"

#include "Library/Core/Data/Serializer.h"

void HorseGaitData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("HorseGaitData", name);
    serializer.SerializeFloat("Steer Factor", steerFactor);
    serializer.SerializeFloat("Animation Speed", animationSpeed);
    serializer.EndGroup();
}
