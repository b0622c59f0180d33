#include "Library/World/TerrainManager.h"

#include "Library/Core/Files/FileSystem.h"

TerrainManager::TerrainManager()
{
    GroundQuery::Set([](float x, float z) { return TerrainManager::Instance()->GetGroundHeight(x, z); });
}

TerrainManager::~TerrainManager()
{
    GroundQuery::Set(nullptr);
}

void TerrainManager::Exit()
{
    if (users > 0 && --users == 0)
        terrainPath = "";
}

void TerrainManager::SetTerrainPath(const char* path)
{
    const String resolved = FileSystem::Instance()->ResolvePath(path);
    if (!resolved.EqualsNoCase(terrainPath.CStr()))
        terrainPath = resolved;
}

float TerrainManager::GetGroundHeight(float, float) const
{
    return NoGroundHeight;
}
