/*
 * Makes the obstacle known to the element factory by name and passes its jump settings through one
 * path that serves reading and writing alike.
 */
#include "Game/World/TerrainObstacle.h"

#include "Library/Core/Data/Serializer.h"

namespace {

GameElementFactory::Registrar<TerrainObstacle> registerTerrainObstacle("TerrainObstacle");

} // namespace

void TerrainObstacle::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainObstacle", name);
    // The obstacle's own settings are passed only if the shared element group answers true;
    // EndGroup follows in both cases, so the groups stay paired.
    if (SerializeElementGroup(serializer, name)) {
        serializer.SetOptions("angle", "");
        serializer.SerializeFloat("Angle", angle);
        serializer.SerializeFloat("Distance", distance);
        serializer.SerializeFloat("Threshold", threshold);
        serializer.SetOptions("combobox [Low][Medium][High][Wide][Down]", "");
        serializer.SerializeInt("JumpType", jumpType);
        serializer.SerializeBool("Always Visible", alwaysVisible);
        serializer.SerializeInt("Bonus Id", bonusId);
    }
    serializer.EndGroup();
}
