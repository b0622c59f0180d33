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

// The values the engine's states take. Where a state lists values, anything
// else falls to the one named "other" beside RenderDevice::ApplyRenderState.
namespace RenderValue {

// The boolean states: any non-zero value is on.
enum Switch : uint32_t
{
    Off = 0,
    On = 1
};

enum Culling : uint32_t
{
    CullClockwise = 0,
    CullCounterClockwise = 1,
    CullNone = 2
};

enum AlphaTextureFilter : uint32_t
{
    DrawAll = 0,
    DrawOnlyWithAlphaTexture = 1,
    DrawOnlyWithoutAlphaTexture = 2
};

// Alpha test and depth functions.
enum Comparison : uint32_t
{
    CompareNever = 0,
    CompareLess = 1,
    CompareEqual = 2,
    CompareLessEqual = 3,
    CompareGreater = 4,
    CompareNotEqual = 5,
    CompareGreaterEqual = 6,
    CompareAlways = 7
};

enum BlendFactor : uint32_t
{
    BlendZero = 0,
    BlendOne = 1,
    BlendSourceColor = 2,
    BlendInverseSourceColor = 3,
    BlendDestinationColor = 4,
    BlendInverseDestinationColor = 5,
    BlendSourceAlpha = 6,
    BlendInverseSourceAlpha = 7,
    BlendDestinationAlpha = 8,
    BlendInverseDestinationAlpha = 9,
    BlendBlendFactor = 10,
    BlendInverseBlendFactor = 11
};

enum FillMode : uint32_t
{
    FillWireframe = 0,
    FillSolid = 1
};

enum FogMode : uint32_t
{
    FogLinear = 0,
    FogExponential = 1,
    FogSquaredExponential = 2,
    FogNone = 3
};

// Texture-stage colour and alpha operations.
enum TextureOperation : uint32_t
{
    OperationDisable = 0,
    OperationSelectArgument1 = 1,
    OperationSelectArgument2 = 2,
    OperationModulate = 3,
    OperationModulate2x = 4,
    OperationModulate4x = 5,
    OperationAdd = 6,
    OperationAddSigned = 7,
    OperationAddSigned2x = 8,
    OperationAddSmooth = 9,
    OperationSubtract = 10,
    OperationBlendDiffuseAlpha = 11,
    OperationBlendTextureAlpha = 12,
    OperationModulateAlphaAddColor = 13,
    OperationModulateInverseAlphaAddColor = 14
};

// Texture-stage colour and alpha arguments. The constant is the stage's own
// colour where the device has one per stage, else the shared texture factor.
enum TextureArgument : uint32_t
{
    ArgumentCurrent = 0,
    ArgumentDiffuse = 1,
    ArgumentSpecular = 2,
    ArgumentTexture = 3,
    ArgumentConstant = 4
};

// Texture-coordinate index: 1 to 7 name a coordinate set as they are.
enum TexCoordIndex : uint32_t
{
    TexCoordFirstSet = 0,
    TexCoordLastSet = 7,
    TexCoordCameraSpacePosition = 8,
    TexCoordCameraSpaceNormal = 9
};

enum TextureTransform : uint32_t
{
    TransformOff = 0,
    TransformTwoCoordinates = 1,
    TransformFourProjected = 2
};

enum TextureFilter : uint32_t
{
    FilterPoint = 0,
    FilterLinear = 1,
    FilterAnisotropic = 2,
    FilterNone = 3
};

enum TextureAddress : uint32_t
{
    AddressWrap = 0,
    AddressMirror = 1,
    AddressClamp = 2
};

} // namespace RenderValue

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
