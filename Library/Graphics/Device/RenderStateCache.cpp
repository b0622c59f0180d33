/*
 * Mirrors the device's render states in two tables, one for device-wide states and one by stage
 * state and stage, and passes a change on only when it differs from the entry or is forced. Single
 * states, blocks and textures all go through SetRenderState, which records the value and then
 * hands it to the device. Textures take a side path through BindTexture, which also notes whether
 * the stage has alpha. ReapplyRenderStates works the other way, from the tables to the device.
 */
#include "Library/Graphics/Device/RenderStateCache.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/Texture.h"

namespace {

namespace Id = RenderStateId;

// The start-up values that are not choices among named ones.
constexpr uint32_t HalfAlphaReference = 128;
constexpr uint32_t TransparentBlack = 0x00000000;
constexpr uint32_t OpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t NoAnisotropy = 1;
constexpr float FarthestDepth = 1.0f;
constexpr float DefaultFogStart = 10.0f;
constexpr float DefaultFogEnd = 100.0f;
constexpr float DefaultFogDensity = 0.01f;

} // namespace

RenderStateCache::RenderStateCache(RenderDevice& device)
    : device(device)
{
    // A stage entry knows its stage before it is first set, so an entry copied out while still
    // empty names the right stage.
    for (auto& row : stageStates) {
        for (int stage = 0; stage < TextureStageCount; ++stage) {
            row[stage].stage = stage;
        }
    }
}

// Below DeviceWideCount the id is the index and the stage is not looked at. For stage states the
// row is the id less FirstStageState: with the first at 27, id 30 on stage 2 is stageStates[3][2].
// Everything else gives null, which callers have to test for.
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
    // The cast to const picks the other overload; without it this one would call itself for ever.
    return const_cast<RenderState*>(static_cast<const RenderStateCache*>(this)->Entry(id, stage));
}

RenderState* RenderStateCache::EntryOrLog(const RenderState& state)
{
    RenderState* entry = Entry(state.id, state.stage);
    if (entry == nullptr && !state.IsEmpty()) {
        Debug::Warning("RenderStateCache: no render state %d for stage %d, ignored", state.id, state.stage);
    }
    return entry;
}

const RenderState& RenderStateCache::GetRenderState(int id, int stage) const
{
    // Static, because a reference to a local would dangle once the call returns.
    static const RenderState none;
    const RenderState* entry = Entry(id, stage);
    return entry ? *entry : none;
}

void RenderStateCache::SetRenderState(const RenderState& state, bool force)
{
    RenderState* entry = EntryOrLog(state);
    // Forcing skips the comparison only; a state without an entry is dropped even then.
    if (entry == nullptr || (*entry == state && !force)) {
        return;
    }
    *entry = state;
    // The entry already holds the new value here. A texture needs BindTexture because the stage's
    // alpha flag has to follow it.
    if (state.id == Id::StageTexture) {
        BindTexture(state.stage, state.texture);
    } else {
        device.ApplyRenderState(state);
    }
}

void RenderStateCache::SetRenderStates(const RenderStateBlock& block, bool force)
{
    // Each state is compared on its own, so a block in which one value differs causes one device
    // call.
    for (const RenderState& state : block.GetStates()) {
        SetRenderState(state, force);
    }
}

void RenderStateCache::SetTexture(int stage, Texture* texture, bool force)
{
    SetRenderState(RenderState::FromTexture(stage, texture), force);
}

// The stage is not checked here: it comes from a state whose entry was found, or from the table
// itself. No texture and a placeholder without a device texture both reach the device as null, but
// the alpha flag still follows the placeholder's own.
void RenderStateCache::BindTexture(int stage, Texture* texture)
{
    device.SetTexture(stage, texture ? texture->GetDeviceTexture() : nullptr);
    stageAlpha[stage] = texture && texture->HasAlpha();
}

// Has to run before the changes are applied, as it reads the old values from the entries. If fog
// is recorded as off and the changes turn it on, saved gets fog off; a change equal to its entry
// adds nothing.
void RenderStateCache::SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const
{
    for (const RenderState& change : changes.GetStates()) {
        const RenderState* current = Entry(change.id, change.stage);
        if (current && *current != change) {
            saved.Set(*current);
        }
    }
}

// Gathers the defaults in a block and sends them unforced at the end, so only values that differ
// from the entries reach the device.
void RenderStateCache::ApplyDefaultRenderStates()
{
    using namespace RenderValue;
    RenderStateBlock block;
    block.Set(Id::Culling, CullCounterClockwise);
    block.Set(Id::DepthTest, On);
    // Depth is cleared to 1.0, the farthest value, so the first surface drawn passes. Equal depth
    // passes too, which lets a second pass draw over the same geometry.
    block.Set(Id::DepthFunction, CompareLessEqual);
    block.Set(Id::DepthWrite, On);
    block.Set(Id::Lighting, Off);
    block.Set(Id::AlphaBlend, On);
    // Has no effect while the alpha test is off. Code that turns the test on has to set a function
    // as well, since this one rejects every pixel.
    block.Set(Id::AlphaFunction, CompareNever);
    block.Set(Id::AlphaTest, Off);
    block.Set(Id::AlphaReference, HalfAlphaReference);
    // Ordinary transparency: a pixel with alpha 0.25 adds a quarter of its colour to three
    // quarters of what is there.
    block.Set(Id::SourceBlend, BlendSourceAlpha);
    block.Set(Id::DestinationBlend, BlendInverseSourceAlpha);
    block.Set(Id::AlphaTextureFilter, DrawAll);
    block.Set(Id::Dithering, Off);
    block.Set(Id::FillMode, FillSolid);
    // Magenta, so that a frame nobody drew over stands out.
    block.SetColor(Id::ClearColor, Color(1.0f, 0.0f, 1.0f, 1.0f));
    // A state left out of the block is not sent, and its entry stays as it was.
    if (device.GetCapability(DeviceCapability::DepthBias)) {
        block.Set(RenderState::FromFloat(Id::DepthBias, 0.0f));
    }
    block.Set(RenderState::FromFloat(Id::ClearDepth, FarthestDepth));
    block.Set(Id::Ambient, TransparentBlack);
    block.Set(Id::Fog, Off);
    block.Set(Id::FogColor, OpaqueWhite);
    // Linear fog runs from start to end: between 10 and 100, a point at 55 is half fogged. The
    // density counts only in the exponential modes.
    block.Set(Id::FogMode, FogLinear);
    block.Set(RenderState::FromFloat(Id::FogStart, DefaultFogStart));
    block.Set(RenderState::FromFloat(Id::FogEnd, DefaultFogEnd));
    const RenderState fogDensity = RenderState::FromFloat(Id::FogDensity, DefaultFogDensity);
    if (device.IsRenderStateSupported(fogDensity)) {
        block.Set(fogDensity);
    }
    block.Set(Id::Reserved24, On);
    block.Set(Id::Reserved25, Off);
    const RenderState blendFactor(Id::BlendFactor, OpaqueWhite);
    if (device.IsRenderStateSupported(blendFactor)) {
        block.Set(blendFactor);
    }
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        block.Set(RenderState::FromTexture(stage, nullptr));
        // A disabled stage also ends the chain, so the stages after it do not contribute. The loop
        // writes this for stage 0 too, which is why the stage 0 values have to come after it.
        block.Set(Id::ColorOperation, OperationDisable, stage);
        block.Set(Id::ColorArgument1, ArgumentCurrent, stage);
        block.Set(Id::ColorArgument2, ArgumentCurrent, stage);
        block.Set(Id::AlphaOperation, OperationDisable, stage);
        block.Set(Id::AlphaArgument1, ArgumentCurrent, stage);
        block.Set(Id::AlphaArgument2, ArgumentCurrent, stage);
        block.Set(Id::StageConstant, OpaqueWhite, stage);
        // Each stage reads the coordinate set of its own number, stage 3 taking set 3.
        block.Set(Id::TexCoordIndex, uint32_t(stage), stage);
        block.Set(Id::TextureTransform, TransformOff, stage);
        block.Set(Id::MagFilter, FilterPoint, stage);
        block.Set(Id::MinFilter, FilterPoint, stage);
        block.Set(Id::MipFilter, FilterPoint, stage);
        block.Set(Id::MaxAnisotropy, NoAnisotropy, stage);
        block.Set(Id::AddressU, AddressWrap, stage);
        block.Set(Id::AddressV, AddressWrap, stage);
    }
    // Stage 0 modulates the texture with the vertex colour, colour and alpha.
    block.Set(Id::ColorOperation, OperationModulate, 0);
    block.Set(Id::ColorArgument1, ArgumentDiffuse, 0);
    block.Set(Id::ColorArgument2, ArgumentTexture, 0);
    block.Set(Id::AlphaOperation, OperationModulate, 0);
    block.Set(Id::AlphaArgument1, ArgumentDiffuse, 0);
    block.Set(Id::AlphaArgument2, ArgumentTexture, 0);
    SetRenderStates(block);
}

// Goes to the device directly, because SetRenderState would find each entry equal to itself and
// send nothing.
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
                // Asks the texture for its device texture afresh and renews the alpha flag.
                BindTexture(entry.stage, entry.texture);
            } else {
                device.ApplyRenderState(entry);
            }
        }
    }
}

void RenderStateCache::UnbindTexture(const Texture* texture)
{
    // Row 0 holds the textures, and one texture can be on several stages, so the loop does not
    // stop at the first match. Clearing the entry matters as much as the device call: a later
    // texture allocated at the same address would otherwise compare equal and never be bound.
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        if (stageStates[0][stage].texture == texture) {
            SetTexture(stage, nullptr);
        }
    }
}

void RenderStateCache::CopyDeviceWideStates(RenderStateBlock& block) const
{
    for (const RenderState& entry : deviceWide) {
        if (!entry.IsEmpty()) {
            block.Set(entry);
        }
    }
}
