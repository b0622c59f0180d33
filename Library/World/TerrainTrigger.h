// TerrainTrigger: an invisible volume, the collision shapes of its
// archetype placed like any terrain element, that tells whether the tracked
// object (the avatar) stands in it. The world states ask the terrain
// manager by the trigger's exact name.
//
// Contract:
// - The manager keeps triggers in a list of their own: never in the
//   quadtree, never culled or drawn. Its UpdateTriggers sets inside and the
//   tracked object of every visible trigger each frame, then updates every
//   trigger so that its bounds follow its transform.
// - There is no enter or leave event: a trigger is active in every frame in
//   which the tracked object stays inside.
// - Main thread only.
#pragma once

#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainElement.h"

class IPositionable;

class TerrainTrigger : public TerrainElement
{
public:
    TerrainTrigger() = default;
    // Unregisters while it still answers as a trigger.
    ~TerrainTrigger() override;

    const char* GetClassName() const override { return "TerrainTrigger"; }
    // A volume is not drawn.
    void Render() override { }
    void RenderPass(TerrainRenderState&) override { }
    bool IsTrigger() const override { return true; }

    // From the trigger's position to the tracked object's; 0 without one.
    float GetDistanceSquared() const;

    bool IsInside() const { return inside; }
    void SetInside(bool on) { inside = on; }
    IPositionable* GetTrackedObject() const { return trackedObject; }
    void SetTrackedObject(IPositionable* tracked) { trackedObject = tracked; }

private:
    bool inside = false;
    IPositionable* trackedObject = nullptr;
};

// The trigger of that name (exactly) in any cast, or null.
inline TerrainTrigger* FindTerrainTrigger(const char* name)
{
    return FindCastObject<TerrainTrigger>(name);
}
