/*
 * Brackets the reading of a level: BeginLevel sets the folder alias and turns deferred loading on,
 * and FinishTerrain turns it off again once the casts have been read.
 */
#include "Game/World/LevelLoader.h"

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/World/TerrainManager.h"

namespace LevelLoader {

void BeginLevel(const char* levelName)
{
    FileSystem* files = FileSystem::Instance();
    const String level = files->ResolvePath(String::FromFormat("<CP>\\levels\\%s", levelName).CStr());
    // The old alias goes first, so "<LP>" names this level's folder alone.
    files->RemoveAlias("<LP>");
    files->SetAlias("<LP>", level.CStr());
    TerrainManager* terrain = TerrainManager::Instance();
    terrain->Init();
    terrain->SetTerrainPath("<LP>");
    terrain->SetDeferredLoading(true);
}

void FinishLevel(void (*afterCasts)())
{
    LoadCastSettings();
    if (afterCasts != nullptr)
        afterCasts();
    FinishTerrain();
}

void FinishTerrain()
{
    TerrainManager* terrain = TerrainManager::Instance();
    // The archetypes load while deferral is still on, and the quadtree comes last.
    terrain->LoadArchetypes();
    terrain->SetDeferredLoading(false);
    terrain->BuildQuadtree(true);
}

} // namespace LevelLoader
