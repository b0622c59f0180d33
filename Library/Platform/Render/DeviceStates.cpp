/*
 * Builds the state a render device starts from and answers questions about its texture stages.
 * Defaults begins with zeroed arrays, writes the entries that need another value, then sizes
 * viewport and scissor to the back buffer.
 */
#include "Library/Platform/Render/DeviceStates.h"

namespace Gfx {

static void SetDefaultRenderStates(DeviceStates& states)
{
    // States not set here stay 0, which leaves alpha blending, alpha test and fog off. Float
    // states are stored as their bits, so readers must convert them back.
    const auto set = [&states](RenderState state, uint32_t value) { states.Render(state) = value; };
    set(RenderState::CullMode, uint32_t(Cull::CounterClockwise));
    set(RenderState::Lighting, 1);
    set(RenderState::AlphaFunc, uint32_t(Compare::Always));
    set(RenderState::SrcBlend, uint32_t(Blend::One));
    set(RenderState::DestBlend, uint32_t(Blend::Zero));
    set(RenderState::ZEnable, 1);
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::ZFunc, uint32_t(Compare::LessEqual));
    set(RenderState::FillMode, uint32_t(Fill::Solid));
    set(RenderState::FogStart, FloatBits(0.0f));
    set(RenderState::FogEnd, FloatBits(1.0f));
    set(RenderState::FogDensity, FloatBits(1.0f));
    set(RenderState::DepthBias, FloatBits(0.0f));
    set(RenderState::BlendFactor, 0xFFFFFFFF);
    set(RenderState::TextureFactor, 0xFFFFFFFF);
}

static void SetDefaultStageStates(DeviceStates& states, int stage)
{
    auto& s = states.stage[stage];
    const bool first = stage == 0;
    s[size_t(StageState::ColorOp)] = uint32_t(first ? TextureOp::Modulate : TextureOp::Disable);
    s[size_t(StageState::ColorArg1)] = uint32_t(TextureArg::Texture);
    s[size_t(StageState::ColorArg2)] = uint32_t(TextureArg::Current);
    s[size_t(StageState::AlphaOp)] = uint32_t(first ? TextureOp::SelectArg1 : TextureOp::Disable);
    s[size_t(StageState::AlphaArg1)] = uint32_t(TextureArg::Texture);
    s[size_t(StageState::AlphaArg2)] = uint32_t(TextureArg::Current);
    s[size_t(StageState::Constant)] = 0xFFFFFFFF;
    // Each stage starts with the coordinate set of its own number; the same word can also carry
    // the camera-space generation flags.
    s[size_t(StageState::TexCoordIndex)] = uint32_t(stage);
    s[size_t(StageState::TextureTransformFlags)] = TextureTransform::Disable;

    auto& sampler = states.sampler[stage];
    sampler[size_t(SamplerState::MagFilter)] = uint32_t(TextureFilter::Point);
    sampler[size_t(SamplerState::MinFilter)] = uint32_t(TextureFilter::Point);
    sampler[size_t(SamplerState::MipFilter)] = uint32_t(TextureFilter::None);
    sampler[size_t(SamplerState::MaxAnisotropy)] = 1;
    sampler[size_t(SamplerState::AddressU)] = uint32_t(TextureAddress::Wrap);
    sampler[size_t(SamplerState::AddressV)] = uint32_t(TextureAddress::Wrap);
}

DeviceStates DeviceStates::Defaults(int backBufferWidth, int backBufferHeight)
{
    DeviceStates states;
    SetDefaultRenderStates(states);
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        SetDefaultStageStates(states, stage);
    }
    // A zeroed matrix would collapse all geometry to a point, so every transform needs an explicit
    // identity.
    states.transforms.fill(IdentityMatrix);
    states.viewport = { 0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f };
    states.scissor = { 0, 0, backBufferWidth, backBufferHeight };
    return states;
}

int DeviceStates::ActiveStageCount() const
{
    // With the operations Modulate, Add, Disable, Modulate the answer is 2: the last one doesn't
    // count, although it is set.
    for (int index = 0; index < MaxTextureStages; ++index) {
        if (TextureOp(Stage(index, StageState::ColorOp)) == TextureOp::Disable) {
            return index;
        }
    }
    return MaxTextureStages;
}

bool DeviceStates::StageReads(int index, TextureArg argument) const
{
    // The operations are not looked at: an argument counts even when the stage's operation ignores
    // it, such as ColorArg2 under SelectArg1.
    for (StageState state :
        { StageState::ColorArg1, StageState::ColorArg2, StageState::AlphaArg1, StageState::AlphaArg2 }) {
        if (TextureArg(Stage(index, state)) == argument) {
            return true;
        }
    }
    return false;
}

} // namespace Gfx
