// The translation of engine render states into device states.
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"

namespace {

using Gfx::Blend, Gfx::Compare, Gfx::Cull, Gfx::Fill, Gfx::FogMode, Gfx::SamplerState, Gfx::StageState,
    Gfx::TextureAddress, Gfx::TextureArg, Gfx::TextureFilter, Gfx::TextureOp;
namespace RasterCaps = Gfx::RasterCaps;
namespace TexCoordSource = Gfx::TexCoordSource;
namespace TextureTransform = Gfx::TextureTransform;
namespace Id = RenderStateId;
namespace Value = RenderValue;

// The depth bias goes to the device in whole sixteenths.
constexpr float DepthBiasSteps = 16.0f;

// Device switches get exactly 0 or 1 this way, so an engine value such as 5 arrives as 1.
uint32_t Bool(uint32_t value)
{
    return value != 0 ? 1u : 0u;
}

// Engine value 0 means clockwise culling, not culling off. CullNone and any unknown number end in
// the default, which draws both faces.
uint32_t MapCull(uint32_t value)
{
    switch (value) {
    case Value::CullClockwise:
        return uint32_t(Cull::Clockwise);
    case Value::CullCounterClockwise:
        return uint32_t(Cull::CounterClockwise);
    default:
        return uint32_t(Cull::None);
    }
}

// Engine comparisons share the device's numbering; anything unknown never passes.
static_assert(
    Value::CompareLessEqual == uint32_t(Compare::LessEqual) && Value::CompareAlways == uint32_t(Compare::Always));
// The assertion above checks two points of the range only, so the values between must be kept in
// step in both enums by hand.
uint32_t MapCompare(uint32_t value)
{
    // The value is unsigned, so one upper bound covers the whole range: 7 passes through as
    // Always, 8 becomes Never.
    return value <= Value::CompareAlways ? value : uint32_t(Compare::Never);
}

// Engine blend factors share the device's numbering; unknown ones are
// destination alpha.
static_assert(Value::BlendSourceAlpha == uint32_t(Blend::SrcAlpha)
    && Value::BlendInverseBlendFactor == uint32_t(Blend::InvBlendFactor));
uint32_t MapBlend(uint32_t value)
{
    // 0 to 11 pass through unchanged and 12 or more becomes DestAlpha, so a new factor added after
    // the last one needs this bound moved too.
    return value <= Value::BlendInverseBlendFactor ? value : uint32_t(Blend::DestAlpha);
}

// A zero value selects linear fog here. Fog is turned off by FogNone or by any number the switch
// does not list.
uint32_t MapFogMode(uint32_t value)
{
    switch (value) {
    case Value::FogLinear:
        return uint32_t(FogMode::Linear);
    case Value::FogExponential:
        return uint32_t(FogMode::Exp);
    case Value::FogSquaredExponential:
        return uint32_t(FogMode::Exp2);
    default:
        return uint32_t(FogMode::None);
    }
}

// Engine operations share the device's numbering; unknown ones select
// argument 1.
static_assert(Value::OperationModulate == uint32_t(TextureOp::Modulate)
    && Value::OperationModulateInverseAlphaAddColor == uint32_t(TextureOp::ModulateInvAlphaAddColor));
uint32_t MapOperation(uint32_t value)
{
    // Values 0 to 14 go through as they are; 15 or more makes the stage hand on its first
    // argument.
    return value <= Value::OperationModulateInverseAlphaAddColor ? value : uint32_t(TextureOp::SelectArg1);
}

// The flag must come from the same capability that ApplyStageState uses to store the constant. If
// the two differed, the stage would read a colour from a place where none had been written.
uint32_t MapArgument(uint32_t value, bool perStageConstant)
{
    switch (value) {
    case Value::ArgumentDiffuse:
        return uint32_t(TextureArg::Diffuse);
    case Value::ArgumentSpecular:
        return uint32_t(TextureArg::Specular);
    case Value::ArgumentTexture:
        return uint32_t(TextureArg::Texture);
    case Value::ArgumentConstant:
        return uint32_t(perStageConstant ? TextureArg::Constant : TextureArg::TextureFactor);
    default:
        return uint32_t(TextureArg::Current);
    }
}

uint32_t MapTexCoordIndex(uint32_t value)
{
    // Set 0 is left out of this range but still comes out as 0 from the last line, which also
    // catches unknown values: 3 stays 3, while 10 becomes 0.
    if (value > Value::TexCoordFirstSet && value <= Value::TexCoordLastSet) {
        return value;
    }
    if (value == Value::TexCoordCameraSpacePosition) {
        return TexCoordSource::CameraSpacePosition;
    }
    return value == Value::TexCoordCameraSpaceNormal ? TexCoordSource::CameraSpaceNormal : 0;
}

uint32_t MapTextureTransform(uint32_t value)
{
    switch (value) {
    case Value::TransformTwoCoordinates:
        return TextureTransform::Count2;
    case Value::TransformFourProjected:
        // The projected flag is combined with the count, so the device divides by the last of the
        // four coordinates.
        return TextureTransform::Count4 | TextureTransform::Projected;
    default:
        return TextureTransform::Disable;
    }
}

// Zero is point filtering, not "no filter"; FilterNone and unknown values reach the default.
uint32_t MapFilter(uint32_t value)
{
    switch (value) {
    case Value::FilterPoint:
        return uint32_t(TextureFilter::Point);
    case Value::FilterLinear:
        return uint32_t(TextureFilter::Linear);
    case Value::FilterAnisotropic:
        return uint32_t(TextureFilter::Anisotropic);
    default:
        return uint32_t(TextureFilter::None);
    }
}

uint32_t MapAddress(uint32_t value)
{
    switch (value) {
    case Value::AddressMirror:
        return uint32_t(TextureAddress::Mirror);
    case Value::AddressClamp:
        return uint32_t(TextureAddress::Clamp);
    default:
        return uint32_t(TextureAddress::Wrap);
    }
}

} // namespace

// Only the Empty id is refused here. The ranges of id and stage are checked by ApplyRenderState
// itself.
bool RenderDevice::IsRenderStateSupported(const RenderState& state) const
{
    return !state.IsEmpty();
}

void RenderDevice::ApplyRenderState(const RenderState& state)
{
    // Ids 0 to 26 are applied whatever their stage says, while ids 27 to 42 need a stage from 0 to
    // 7. Everything else is dropped silently: the Empty id 44 fits neither range, and id 30 with
    // the default stage of -1 is ignored.
    if (state.id >= 0 && state.id < Id::FirstStageState) {
        ApplyDeviceWideState(state);
    } else if (state.IsStageState() && state.stage >= 0 && state.stage < TextureStageCount) {
        ApplyStageState(state);
    }
}

void RenderDevice::ApplyDeviceWideState(const RenderState& state)
{
    const uint32_t v = state.value;
    const uint32_t raster = platform->GetCaps().rasterCaps;
    // The helper returns void, so each case can pass its call straight to return and cannot fall
    // through into the next one.
    const auto set
        = [this](Gfx::RenderState deviceState, uint32_t value) { platform->SetRenderState(deviceState, value); };
    switch (state.id) {
    case Id::Culling:
        return set(Gfx::RenderState::CullMode, MapCull(v));
    case Id::Lighting:
        return set(Gfx::RenderState::Lighting, Bool(v));
    case Id::AlphaBlend:
        return set(Gfx::RenderState::AlphaBlendEnable, Bool(v));
    case Id::AlphaFunction:
        return set(Gfx::RenderState::AlphaFunc, MapCompare(v));
    case Id::AlphaTest:
        return set(Gfx::RenderState::AlphaTestEnable, Bool(v));
    case Id::AlphaReference:
        return set(Gfx::RenderState::AlphaRef, v);
    case Id::SourceBlend:
        return set(Gfx::RenderState::SrcBlend, MapBlend(v));
    case Id::DestinationBlend:
        return set(Gfx::RenderState::DestBlend, MapBlend(v));
    case Id::DepthTest:
        return set(Gfx::RenderState::ZEnable, Bool(v));
    case Id::DepthWrite:
        return set(Gfx::RenderState::ZWriteEnable, Bool(v));
    case Id::DepthFunction:
        return set(Gfx::RenderState::ZFunc, MapCompare(v));
    case Id::Dithering:
        return set(Gfx::RenderState::DitherEnable, Bool(v));
    case Id::FillMode:
        return set(Gfx::RenderState::FillMode, uint32_t(v == Value::FillWireframe ? Fill::Wireframe : Fill::Solid));
    case Id::ClearColor:
        // The clear colour and clear depth are kept in the device object, and nothing is sent to
        // the platform at this point.
        clearColor = v;
        return;
    case Id::ClearDepth:
        clearDepth = state.AsFloat();
        return;
    case Id::DepthBias:
        // The float is scaled and truncated toward zero, so 0.5 gives 8 and 0.05 gives 0. It
        // passes through int first because converting a negative float straight to unsigned is
        // undefined; -0.5 becomes -8 and is sent as 0xFFFFFFF8.
        return set(Gfx::RenderState::DepthBias, uint32_t(int(state.AsFloat() * DepthBiasSteps)));
    case Id::Ambient:
        return set(Gfx::RenderState::Ambient, v);
    case Id::Fog:
        // Without the ZFog capability the request is dropped, so fog enable keeps whatever value
        // the device already had.
        if (raster & RasterCaps::ZFog) {
            set(Gfx::RenderState::FogEnable, Bool(v));
        }
        return;
    case Id::FogColor:
        return set(Gfx::RenderState::FogColor, v);
    case Id::FogMode:
        // Table fog wins when the device offers both kinds, and only one of the two modes is ever
        // written. With neither capability the state has no effect.
        if (raster & RasterCaps::FogTable) {
            set(Gfx::RenderState::FogTableMode, MapFogMode(v));
        } else if (raster & RasterCaps::FogVertex) {
            set(Gfx::RenderState::FogVertexMode, MapFogMode(v));
        }
        return;
    case Id::FogStart:
        // Fog start, end and density travel as their raw 32 bits. Converting them to integers here
        // would destroy a float stored by RenderState::FromFloat.
        return set(Gfx::RenderState::FogStart, v);
    case Id::FogEnd:
        return set(Gfx::RenderState::FogEnd, v);
    case Id::FogDensity:
        return set(Gfx::RenderState::FogDensity, v);
    case Id::BlendFactor:
        return set(Gfx::RenderState::BlendFactor, v);
    default:
        // The alpha-texture filter belongs to the draw code; 24 and 25 are
        // kept only in the cache.
        return;
    }
}

// The stage is used without a check, so callers must come through ApplyRenderState, which admits
// only 0 to 7.
void RenderDevice::ApplyStageState(const RenderState& state)
{
    const int stage = state.stage;
    const uint32_t v = state.value;
    // Read once per call and used for both the arguments and the constant, which keeps the two in
    // agreement.
    const bool perStageConstant = GetCapability(DeviceCapability::PerStageConstant);
    const auto stageState
        = [this, stage](StageState deviceState, uint32_t value) { platform->SetStageState(stage, deviceState, value); };
    // Filters, anisotropy and addressing belong to the sampler and go through a different platform
    // call than the stage's operations and arguments.
    const auto sampler = [this, stage](SamplerState deviceState, uint32_t value) {
        platform->SetSamplerState(stage, deviceState, value);
    };
    switch (state.id) {
    case Id::ColorOperation:
        return stageState(StageState::ColorOp, MapOperation(v));
    case Id::ColorArgument1:
        return stageState(StageState::ColorArg1, MapArgument(v, perStageConstant));
    case Id::ColorArgument2:
        return stageState(StageState::ColorArg2, MapArgument(v, perStageConstant));
    case Id::AlphaOperation:
        return stageState(StageState::AlphaOp, MapOperation(v));
    case Id::AlphaArgument1:
        return stageState(StageState::AlphaArg1, MapArgument(v, perStageConstant));
    case Id::AlphaArgument2:
        return stageState(StageState::AlphaArg2, MapArgument(v, perStageConstant));
    case Id::StageConstant:
        if (perStageConstant) {
            stageState(StageState::Constant, v);
        } else {
            // The texture factor is one device-wide colour, so the stages share it and the last
            // write wins. If stage 0 sets red and stage 1 then sets blue, both read blue.
            platform->SetRenderState(Gfx::RenderState::TextureFactor, v);
        }
        return;
    case Id::TexCoordIndex:
        return stageState(StageState::TexCoordIndex, MapTexCoordIndex(v));
    case Id::TextureTransform:
        return stageState(StageState::TextureTransformFlags, MapTextureTransform(v));
    case Id::MagFilter:
        return sampler(SamplerState::MagFilter, MapFilter(v));
    case Id::MinFilter:
        return sampler(SamplerState::MinFilter, MapFilter(v));
    case Id::MipFilter:
        return sampler(SamplerState::MipFilter, MapFilter(v));
    case Id::MaxAnisotropy:
        return sampler(SamplerState::MaxAnisotropy, v);
    case Id::AddressU:
        return sampler(SamplerState::AddressU, MapAddress(v));
    case Id::AddressV:
        return sampler(SamplerState::AddressV, MapAddress(v));
    default:
        // Stage textures are bound through SetTexture.
        return;
    }
}

// A null texture passes null on to the platform for that stage. Otherwise only the raw pointer is
// lent, and the DeviceTexture keeps its hold on the texture. The stage is not checked here, so the
// caller must give a valid one.
void RenderDevice::SetTexture(int stage, DeviceTexture* texture)
{
    platform->SetTexture(stage, texture ? texture->texture.get() : nullptr);
}
