// Loading a level folder: the yard, the town, the garden, the intro and the
// avatar screen read their level files the same way. BeginLevel points the
// alias "<LP>" at the level's folder and starts the terrain with deferred
// archetype loading; the state then makes its casts (each names a file
// relative to "<LP>", with its own objects added under fixed names between
// the creations); FinishLevel reads every cast, lets the state take what it
// needs of them (the world states fill the lexicon), loads all terrain
// archetypes in one pass and builds the quadtree.
//
// Contract:
// - A missing level folder or cast file leaves the casts empty (the cast
//   manager logs it); nothing here fails.
// - BeginLevel takes a reference on the terrain manager; the state gives
//   it back with TerrainManager::Exit when it leaves.
#pragma once

namespace LevelLoader {

// "<CP>\levels\<levelName>" resolved and registered as "<LP>"; the
// terrain made ready for deferred loading.
void BeginLevel(const char* levelName);
// Every cast read, then afterCasts (when given), then FinishTerrain.
void FinishLevel(void (*afterCasts)() = nullptr);
// The archetypes the casts named loaded in one pass, deferred loading
// ended, the quadtree built: for a state that reads its casts' settings
// itself and has its own steps between.
void FinishTerrain();

} // namespace LevelLoader
