// Engine render states: every fixed-function setting the renderer uses, as
// a small record of a state id, a texture stage and a 32-bit value.
//
// Ids 0 to 26 are device-wide (stage -1); ids 27 to 42 exist once per
// texture stage 0 to 7. Values are integers, booleans (any non-zero value
// is on), a float's bits, a packed ARGB colour, or for the stage texture
// (id 27) a Texture pointer, kept in its own field. The id Empty marks an
// entry that holds no state. What each id means on the device is written
// beside RenderDevice::ApplyRenderState.
#pragma once

#include <cstdint>

class Color;
class Texture;

namespace RenderStateId {

enum : int
{
    Culling = 0, // 0 clockwise, 1 counter-clockwise, other none
    Lighting = 1,
    AlphaTextureFilter = 2, // 0 draw all, 1 only with an alpha texture, 2 only without
    AlphaBlend = 3,
    AlphaFunction = 4,
    AlphaTest = 5,
    AlphaReference = 6,
    SourceBlend = 7,
    DestinationBlend = 8,
    DepthTest = 9,
    DepthWrite = 10,
    DepthFunction = 11,
    Dithering = 12,
    FillMode = 13, // 0 wireframe, other solid
    ClearColor = 14,
    ClearDepth = 15,
    DepthBias = 16,
    Ambient = 17,
    Fog = 18,
    FogColor = 19,
    FogMode = 20, // 0 linear, 1 exponential, 2 squared exponential, other none
    FogStart = 21,
    FogEnd = 22,
    FogDensity = 23,
    Reserved24 = 24,
    Reserved25 = 25,
    BlendFactor = 26,
    StageTexture = 27,
    ColorOperation = 28,
    ColorArgument1 = 29,
    ColorArgument2 = 30,
    AlphaOperation = 31,
    AlphaArgument1 = 32,
    AlphaArgument2 = 33,
    StageConstant = 34,
    TexCoordIndex = 35, // 1 to 7 as is, 8 camera-space position, 9 camera-space normal
    TextureTransform = 36, // 1 two coordinates, 2 four projected, other off
    MagFilter = 37,
    MinFilter = 38,
    MipFilter = 39,
    MaxAnisotropy = 40,
    AddressU = 41, // 1 mirror, 2 clamp, other wrap
    AddressV = 42,
    Empty = 44
};

constexpr int FirstStageState = StageTexture;
constexpr int LastState = AddressV;

} // namespace RenderStateId

constexpr int TextureStageCount = 8;

// Alpha << 24 | red << 16 | green << 8 | blue, each channel times 255 and
// truncated.
uint32_t PackArgb(const Color& color);

struct RenderState
{
    int id = RenderStateId::Empty;
    int stage = -1;
    uint32_t value = 0;
    Texture* texture = nullptr;

    RenderState() = default;
    RenderState(int id, uint32_t value, int stage = -1)
        : id(id)
        , stage(stage)
        , value(value)
    {
    }
    RenderState(int id, const Color& color, int stage = -1);

    static RenderState FromFloat(int id, float value, int stage = -1);
    static RenderState FromTexture(int stage, Texture* texture);

    bool IsEmpty() const { return id == RenderStateId::Empty; }
    bool IsStageState() const { return id >= RenderStateId::FirstStageState && id <= RenderStateId::LastState; }
    float AsFloat() const;

    bool operator==(const RenderState&) const = default;
};
