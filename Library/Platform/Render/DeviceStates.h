// Everything a render device remembers between calls: render, stage and
// sampler states, bound textures, transforms, material, lights, viewport,
// scissor and the vertex input. Both back-ends keep their state here, start
// from the same defaults and fall back to them on Reset.
#pragma once

#include "Library/Platform/Render/RenderTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Gfx {

class PlatformBuffer;
class PlatformTexture;
class PlatformVertexDeclaration;

constexpr int MaxLights = 8;

struct StreamSource
{
    PlatformBuffer* buffer = nullptr;
    int offset = 0;
    int stride = 0;
};

struct DeviceStates
{
    std::array<uint32_t, size_t(RenderState::Count)> render {};
    std::array<std::array<uint32_t, size_t(StageState::Count)>, MaxTextureStages> stage {};
    std::array<std::array<uint32_t, size_t(SamplerState::Count)>, MaxTextureStages> sampler {};
    std::array<PlatformTexture*, MaxTextureStages> textures {};
    std::array<Matrix, size_t(TransformType::Count)> transforms {};
    Material material;
    std::array<Light, MaxLights> lights {};
    std::array<bool, MaxLights> lightEnabled {};
    Viewport viewport;
    Rect scissor;
    std::array<StreamSource, MaxStreams> streams {};
    PlatformBuffer* indices = nullptr;
    PlatformVertexDeclaration* declaration = nullptr;

    // The states of a freshly created or reset device whose back buffer has
    // this size. Lighting is on, stage 0 modulates texture and diffuse,
    // every other stage is off.
    static DeviceStates Defaults(int backBufferWidth, int backBufferHeight);

    uint32_t& Render(RenderState state) { return render[size_t(state)]; }
    uint32_t Render(RenderState state) const { return render[size_t(state)]; }
    uint32_t Stage(int index, StageState state) const { return stage[index][size_t(state)]; }
    uint32_t Sampler(int index, SamplerState state) const { return sampler[index][size_t(state)]; }

    // The stages that run: those before the first whose colour operation
    // is Disable.
    int ActiveStageCount() const;
    // Whether one of the stage's colour or alpha arguments is this one.
    bool StageReads(int index, TextureArg argument) const;
};

} // namespace Gfx
