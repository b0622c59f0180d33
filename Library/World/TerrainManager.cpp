#include "Library/World/TerrainManager.h"

float TerrainManager::GetGroundHeight(float, float) const
{
    return NoGroundHeight;
}
