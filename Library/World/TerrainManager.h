// The terrain manager in the least form the front end needs: started and
// stopped with a count (the last Exit forgets the level), told the level's
// folder, asked to load its archetypes and build its culling tree, updated
// and drawn every frame. It holds no terrain yet: nothing is drawn and the
// ground is nowhere (GetGroundHeight answers -1000). The world engine
// replaces it with the real one.
#pragma once

#include "Library/Core/Singleton.h"
#include "Library/Core/String.h"

class TerrainManager : public Singleton<TerrainManager>
{
public:
    static constexpr float NoGround = -1000.0f;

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
    float GetGroundHeight(float x, float z) const { return NoGround; }

    int GetUserCount() const { return users; }
    const String& GetTerrainPath() const { return terrainPath; }
    bool IsDeferredLoading() const { return deferredLoading; }
    int GetRenderPass() const { return renderPass; }

private:
    int users = 0;
    String terrainPath;
    bool deferredLoading = false;
    int renderPass = 0;
};
