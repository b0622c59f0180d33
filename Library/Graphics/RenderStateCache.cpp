/*
 * Remembers the last value set for each render state and sends the device only what changes.
 * SetRenderState is the common path: blocks, single textures and the defaults go through it, and
 * it records the value before handing it to the device. ReapplyRenderStates goes the other way and
 * sends the recorded values again without comparing. The record is right only while device states
 * are changed through this class.
 */
#include "Library/Graphics/RenderStateCache.h"

#include "Library/Core/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderStateBlock.h"
#include "Library/Graphics/Texture.h"

namespace Id = RenderStateId;

RenderStateCache::RenderStateCache(RenderDevice& device)
    : device(device)
{
    // Each slot knows its stage from the start, while its id stays Empty until a state is first
    // set.
    for (auto& row : stageStates) {
        for (int stage = 0; stage < TextureStageCount; ++stage) {
            row[stage].stage = stage;
        }
    }
}

// Device-wide ids ignore the stage. Stage ids are counted from the first one: AddressU, 41, lies
// in row 41 - 27 = 14. Ids between or beyond the two ranges, and stages outside 0 to 7, give null.
const RenderState* RenderStateCache::Entry(int id, int stage) const
{
    if (id >= 0 && id < DeviceWideCount) {
        return &deviceWide[id];
    }
    if (id >= Id::FirstStageState && id <= Id::LastState && stage >= 0 && stage < TextureStageCount) {
        return &stageStates[id - Id::FirstStageState][stage];
    }
    return nullptr;
}

RenderState* RenderStateCache::Entry(int id, int stage)
{
    return const_cast<RenderState*>(static_cast<const RenderStateCache*>(this)->Entry(id, stage));
}

RenderState* RenderStateCache::EntryOrLog(const RenderState& state)
{
    RenderState* entry = Entry(state.id, state.stage);
    // An Empty state is a legal filler and is passed over silently; other ids without a slot are
    // logged.
    if (entry == nullptr && !state.IsEmpty()) {
        Debug::Warning("RenderStateCache: no render state %d for stage %d, ignored", state.id, state.stage);
    }
    return entry;
}

const RenderState& RenderStateCache::GetRenderState(int id, int stage) const
{
    // A static, so that the reference returned for an unknown id stays valid. A known state that
    // was never set also reads as Empty.
    static const RenderState none;
    const RenderState* entry = Entry(id, stage);
    return entry ? *entry : none;
}

void RenderStateCache::SetRenderState(const RenderState& state, bool force)
{
    RenderState* entry = EntryOrLog(state);
    // Textures are compared by pointer, so a new device texture behind the same Texture goes
    // unnoticed unless force is set.
    if (entry == nullptr || (*entry == state && !force)) {
        return;
    }
    *entry = state;
    if (state.id == Id::StageTexture) {
        BindTexture(state.stage, state.texture);
    } else {
        device.ApplyRenderState(state);
    }
}

void RenderStateCache::SetRenderStates(const RenderStateBlock& block, bool force)
{
    for (const RenderState& state : block.GetStates()) {
        SetRenderState(state, force);
    }
}

void RenderStateCache::SetTexture(int stage, Texture* texture, bool force)
{
    SetRenderState(RenderState::FromTexture(stage, texture), force);
}

// Leaves the cached entry alone, which lets ReapplyRenderStates call it as well. A null texture
// unbinds the stage and clears its alpha flag.
void RenderStateCache::BindTexture(int stage, Texture* texture)
{
    device.SetTexture(stage, texture ? texture->GetDeviceTexture() : nullptr);
    stageAlpha[stage] = texture && texture->HasAlpha();
}

// Call this before applying the changes, then set the saved block to go back. If depth writing is
// 1 and the change asks for 0, the 1 is saved; if it asks for 1, nothing is. The saved block is
// added to, not cleared first.
void RenderStateCache::SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const
{
    for (const RenderState& change : changes.GetStates()) {
        const RenderState* current = Entry(change.id, change.stage);
        if (current && *current != change) {
            saved.Set(*current);
        }
    }
}

void RenderStateCache::ApplyDefaultRenderStates()
{
    RenderStateBlock block;
    block.Set(Id::Culling, 1);
    block.Set(Id::DepthTest, 1);
    block.Set(Id::DepthFunction, 3);
    block.Set(Id::DepthWrite, 1);
    block.Set(Id::Lighting, 0);
    block.Set(Id::AlphaBlend, 1);
    block.Set(Id::AlphaFunction, 0);
    block.Set(Id::AlphaTest, 0);
    block.Set(Id::AlphaReference, 128);
    block.Set(Id::SourceBlend, 6);
    block.Set(Id::DestinationBlend, 7);
    block.Set(Id::AlphaTextureFilter, 0);
    block.Set(Id::Dithering, 0);
    block.Set(Id::FillMode, 1);
    block.SetColor(Id::ClearColor, Color(1.0f, 0.0f, 1.0f, 1.0f));
    // States the device may lack are left out of the block, so their cache entries are not filled
    // from here.
    if (device.GetCapability(DeviceCapability::DepthBias)) {
        block.Set(RenderState::FromFloat(Id::DepthBias, 0.0f));
    }
    // Float states are stored as bits: 1.0f becomes 0x3F800000, whereas the integer 1 would read
    // back as a float close to zero.
    block.Set(RenderState::FromFloat(Id::ClearDepth, 1.0f));
    block.Set(Id::Ambient, 0x00000000);
    block.Set(Id::Fog, 0);
    block.Set(Id::FogColor, 0xFFFFFFFF);
    block.Set(Id::FogMode, 0);
    block.Set(RenderState::FromFloat(Id::FogStart, 10.0f));
    block.Set(RenderState::FromFloat(Id::FogEnd, 100.0f));
    const RenderState fogDensity = RenderState::FromFloat(Id::FogDensity, 0.01f);
    if (device.IsRenderStateSupported(fogDensity)) {
        block.Set(fogDensity);
    }
    block.Set(Id::Reserved24, 1);
    block.Set(Id::Reserved25, 0);
    const RenderState blendFactor(Id::BlendFactor, 0xFFFFFFFFu);
    if (device.IsRenderStateSupported(blendFactor)) {
        block.Set(blendFactor);
    }
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        block.Set(RenderState::FromTexture(stage, nullptr));
        for (int id = Id::ColorOperation; id <= Id::AlphaArgument2; ++id) {
            block.Set(id, 0, stage);
        }
        block.Set(Id::StageConstant, 0xFFFFFFFF, stage);
        // Each stage starts with the coordinate set of its own number, so stage 3 uses set 3.
        block.Set(Id::TexCoordIndex, uint32_t(stage), stage);
        for (int id = Id::TextureTransform; id <= Id::MipFilter; ++id) {
            block.Set(id, 0, stage);
        }
        block.Set(Id::MaxAnisotropy, 1, stage);
        block.Set(Id::AddressU, 0, stage);
        block.Set(Id::AddressV, 0, stage);
    }
    // Stage 0 modulates the texture with the vertex colour, colour and alpha.
    block.Set(Id::ColorOperation, 3, 0);
    block.Set(Id::ColorArgument1, 1, 0);
    block.Set(Id::ColorArgument2, 3, 0);
    block.Set(Id::AlphaOperation, 3, 0);
    block.Set(Id::AlphaArgument1, 1, 0);
    block.Set(Id::AlphaArgument2, 3, 0);
    // Not forced, so values the cache already holds are not sent again. A device that has lost its
    // states needs ReapplyRenderStates instead.
    SetRenderStates(block);
}

// For a device that no longer holds what the cache records. It goes around SetRenderState, whose
// comparison would find every entry unchanged and send nothing.
void RenderStateCache::ReapplyRenderStates()
{
    for (const RenderState& entry : deviceWide) {
        if (device.IsRenderStateSupported(entry)) {
            device.ApplyRenderState(entry);
        }
    }
    for (const auto& row : stageStates) {
        for (const RenderState& entry : row) {
            if (entry.IsEmpty()) {
                continue;
            }
            if (entry.id == Id::StageTexture) {
                // Asks the texture for its device texture again, so one recreated in the meantime
                // is picked up.
                BindTexture(entry.stage, entry.texture);
            } else {
                device.ApplyRenderState(entry);
            }
        }
    }
}

// Call this before a texture is destroyed: the cache keeps plain pointers, and a later reapply
// would follow them. Row 0 is the StageTexture row, and a texture bound to several stages is
// released from each.
void RenderStateCache::UnbindTexture(const Texture* texture)
{
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        if (stageStates[0][stage].texture == texture) {
            SetTexture(stage, nullptr);
        }
    }
}

// Adds to the block without clearing it and leaves out the per-stage states. Entries never set are
// skipped, so the block carries only real values.
void RenderStateCache::CopyDeviceWideStates(RenderStateBlock& block) const
{
    for (const RenderState& entry : deviceWide) {
        if (!entry.IsEmpty()) {
            block.Set(entry);
        }
    }
}
