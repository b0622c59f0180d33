// The terrain of the loaded level, in the least form the engine and the
// front end ask of it: started and stopped with a count (the last Exit
// forgets the level), told the level's folder, asked to load its
// archetypes and build its culling tree, updated and drawn every frame, and
// asked about the ground. No level terrain is loaded yet: nothing is drawn,
// and every ground height answers the no-hit value, which callers read as
// "no ground" (anything below -500). The world engine replaces it. The
// cameras below ask it for the ground through their query, which it sets
// while it exists.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Cameras/GroundQuery.h"

class TerrainManager : public Singleton<TerrainManager>
{
public:
    // What a ground query answers where its ray hits nothing.
    static constexpr float NoGroundHeight = GroundQuery::NoGround;

    ~TerrainManager() override;

    void Init() { ++users; }
    void Exit();
    // Resolves the aliases; a new folder forgets the previous level.
    void SetTerrainPath(const char* path);
    void SetDeferredLoading(bool on) { deferredLoading = on; }
    void LoadArchetypes() { }
    void BuildQuadtree(bool force) { }
    void Update(float dt) { }
    void RenderOpaque() { }
    void RenderTransparent() { }
    void SetRenderPass(int pass) { renderPass = pass; }
    // The height of the ground under (x, z), looked for from 1000 units up
    // over 2000 units straight down.
    float GetGroundHeight(float x, float z) const;

    int GetUserCount() const { return users; }
    const String& GetTerrainPath() const { return terrainPath; }
    bool IsDeferredLoading() const { return deferredLoading; }
    int GetRenderPass() const { return renderPass; }

private:
    friend class Singleton<TerrainManager>;
    TerrainManager();

    int users = 0;
    String terrainPath;
    bool deferredLoading = false;
    int renderPass = 0;
};
