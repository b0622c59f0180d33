/*
 * Answers what grows at one spot by letting the terrain manager fill in height, colour and normal
 * first, since the sector then picks mesh and scale by that colour's alpha.
 */
#include "Game/World/TerrainGrassGround.h"

#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

bool TerrainGrassGround::GetGroundInfo(float x, float z, Sample& sample)
{
    const TerrainSector* sector
        = TerrainManager::Instance()->GetGroundInfo(x, z, sample.height, &sample.colour, &sample.normal);
    if (sector == nullptr)
        return false;
    sample.mesh = sector->GetDistObjMesh(sample.colour.a);
    sample.scale = sector->GetDistObjScale(sample.colour.a);
    return true;
}
