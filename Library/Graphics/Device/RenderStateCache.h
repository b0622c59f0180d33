// The renderer's record of what every render state holds on the device, so
// that a change to the value a state already has never reaches it.
//
// One entry per device-wide state (ids 0 to 26) and per stage state and
// stage (ids 27 to 42, stages 0 to 7), all empty at first so that the first
// real value always goes through; and per stage whether its bound texture
// has alpha. The graphics manager owns one and keeps it in step with the
// device: the default states at start-up, everything again after a reset.
//
// Contract: a state outside those ids or stages has no entry: it is logged
// and ignored. The empty marker is ignored quietly (saving the states of a
// block can copy an entry that was never set).
#pragma once

#include "Library/Graphics/Device/RenderState.h"

class RenderDevice;
class RenderStateBlock;

class RenderStateCache
{
public:
    explicit RenderStateCache(RenderDevice& device);

    void SetRenderState(const RenderState& state, bool force = false);
    void SetRenderStates(const RenderStateBlock& block, bool force = false);
    void SetTexture(int stage, Texture* texture, bool force = false);

    // Puts into saved the current value of every state that changes would
    // alter, so that applying saved afterwards undoes exactly that.
    void SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const;

    // The entry of a state (stage ignored for device-wide ids); an empty
    // entry for ids and stages that have none.
    const RenderState& GetRenderState(int id, int stage = -1) const;
    bool StageHasAlpha(int stage) const { return stage >= 0 && stage < TextureStageCount && stageAlpha[stage]; }

    // Every device-wide entry (ids 0 to 26) that holds a value, into block.
    void CopyDeviceWideStates(RenderStateBlock& block) const;

    void ApplyDefaultRenderStates();
    // After a device reset: every entry that holds a value goes to the
    // device again, without comparison.
    void ReapplyRenderStates();
    // Takes a texture off every stage it is bound to, before it goes.
    void UnbindTexture(const Texture* texture);

private:
    static constexpr int DeviceWideCount = RenderStateId::FirstStageState;
    static constexpr int StageStateCount = RenderStateId::LastState - RenderStateId::FirstStageState + 1;

    const RenderState* Entry(int id, int stage) const;
    RenderState* Entry(int id, int stage);
    RenderState* EntryOrLog(const RenderState& state);
    void BindTexture(int stage, Texture* texture);

    RenderDevice& device;
    RenderState deviceWide[DeviceWideCount];
    RenderState stageStates[StageStateCount][TextureStageCount];
    bool stageAlpha[TextureStageCount] = {};
};
