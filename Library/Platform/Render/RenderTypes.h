// The vocabulary of the platform render layer: states, values, formats,
// resource kinds and the plain records that cross the device boundary.
//
// These are the game renderer's own names for the fixed-function pipeline it
// was written against (render, texture-stage and sampler states, pools, lock
// modes, lights, present parameters). Values are our own numbering; nothing
// here is a graphics-API header. Colours are 32-bit ARGB words
// (alpha << 24 | red << 16 | green << 8 | blue), matrices are 16 floats in
// row-major order for row vectors (v' = v * M, translation in elements 12-14),
// float-valued states travel as the float's bits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace Gfx {

enum class RenderResult
{
    Ok,
    DeviceLost,
    DeviceNotReset,
    Unsupported,
    InvalidCall,
    OutOfMemory
};

// ---- render states -------------------------------------------------------

enum class RenderState
{
    CullMode,
    Lighting,
    AlphaBlendEnable,
    AlphaFunc,
    AlphaTestEnable,
    AlphaRef,
    SrcBlend,
    DestBlend,
    ZEnable,
    ZWriteEnable,
    ZFunc,
    DitherEnable,
    FillMode,
    DepthBias,
    Ambient,
    FogEnable,
    FogColor,
    FogTableMode,
    FogVertexMode,
    FogStart,
    FogEnd,
    FogDensity,
    BlendFactor,
    TextureFactor,
    // Off by default: lighting takes normals as the world matrix scales them.
    NormalizeNormals,
    Count
};

enum class Cull : uint32_t
{
    None,
    Clockwise,
    CounterClockwise
};
enum class Compare : uint32_t
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
enum class Blend : uint32_t
{
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    DestColor,
    InvDestColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    BlendFactor,
    InvBlendFactor
};
enum class Fill : uint32_t
{
    Wireframe,
    Solid
};
enum class FogMode : uint32_t
{
    None,
    Exp,
    Exp2,
    Linear
};

// ---- texture-stage and sampler states -----------------------------------

constexpr int MaxTextureStages = 8;

enum class StageState
{
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    Constant,
    TexCoordIndex,
    TextureTransformFlags,
    Count
};

enum class TextureOp : uint32_t
{
    Disable,
    SelectArg1,
    SelectArg2,
    Modulate,
    Modulate2x,
    Modulate4x,
    Add,
    AddSigned,
    AddSigned2x,
    AddSmooth,
    Subtract,
    BlendDiffuseAlpha,
    BlendTextureAlpha,
    ModulateAlphaAddColor,
    ModulateInvAlphaAddColor
};

// Constant is the stage's own colour, TextureFactor the one colour of the
// TextureFactor render state shared by all stages.
enum class TextureArg : uint32_t
{
    Current,
    Diffuse,
    Specular,
    Texture,
    TextureFactor,
    Constant
};

// TexCoordIndex holds a coordinate set index (0-7), or one of these to have
// the coordinates generated from the camera-space vertex.
namespace TexCoordSource {
constexpr uint32_t CameraSpacePosition = 0x10000;
constexpr uint32_t CameraSpaceNormal = 0x20000;
} // namespace TexCoordSource

namespace TextureTransform {
constexpr uint32_t Disable = 0;
constexpr uint32_t Count2 = 2;
constexpr uint32_t Count4 = 4;
constexpr uint32_t Projected = 0x100;
} // namespace TextureTransform

enum class SamplerState
{
    MagFilter,
    MinFilter,
    MipFilter,
    MaxAnisotropy,
    AddressU,
    AddressV,
    Count
};
enum class TextureFilter : uint32_t
{
    None,
    Point,
    Linear,
    Anisotropic
};
enum class TextureAddress : uint32_t
{
    Wrap,
    Mirror,
    Clamp,
    Border
};

// ---- transforms ------------------------------------------------------------

enum class TransformType
{
    World,
    View,
    Projection,
    Texture0,
    Count = Texture0 + MaxTextureStages
};
using Matrix = std::array<float, 16>;

constexpr TransformType TextureTransformOf(int stage)
{
    return TransformType(int(TransformType::Texture0) + stage);
}

constexpr Matrix IdentityMatrix = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

// ---- resources ---------------------------------------------------------------

// P8 exists so that palette images can be asked about; no back-end takes it.
enum class Format
{
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    L8,
    P8,
    DXT1,
    DXT3,
    DXT5,
    D16,
    Index16,
    Index32
};

// Managed resources survive a reset; default-pool ones (render targets,
// depth surfaces) must all be freed before Reset and made again after it.
enum class Pool
{
    Default,
    Managed
};

namespace Usage {
constexpr uint32_t None = 0;
constexpr uint32_t RenderTarget = 1;
} // namespace Usage

// Discard hands out storage whose old contents are gone; Append and Write
// keep them.
enum class LockMode
{
    Write,
    Discard,
    ReadOnly,
    Append
};

enum class PrimitiveType
{
    TriangleList,
    LineList,
    TriangleStrip,
    TriangleFan,
    PointList
};

namespace ClearFlags {
constexpr uint32_t Target = 1;
constexpr uint32_t ZBuffer = 2;
} // namespace ClearFlags

// ---- vertex declarations -----------------------------------------------------

constexpr int MaxStreams = 16;

enum class DeclType
{
    Float1,
    Float2,
    Float3,
    Float4,
    Color,
    Short2,
    Short4
};
enum class DeclUsage
{
    Position,
    Normal,
    TexCoord,
    Color
};

struct DeclarationElement
{
    int stream = 0;
    int offset = 0;
    DeclType type = DeclType::Float3;
    DeclUsage usage = DeclUsage::Position;
    int usageIndex = 0;

    bool operator==(const DeclarationElement&) const = default;
};

// ---- records -------------------------------------------------------------------

struct ColorValue
{
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorValue&) const = default;
};

struct Material
{
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
    bool operator==(const Material&) const = default;
};

enum class LightType
{
    Point,
    Spot,
    Directional
};

// Position and direction are in world space. Theta is the full angle of the
// bright inner cone, phi that of the outer cone, both in radians.
struct Light
{
    LightType type = LightType::Directional;
    ColorValue diffuse, specular, ambient;
    std::array<float, 3> position {};
    std::array<float, 3> direction { 0, 0, 1 };
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
    bool operator==(const Light&) const = default;
};

struct Viewport
{
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
    bool operator==(const Viewport&) const = default;
};

// Pixel rectangle, right and bottom exclusive, origin top-left.
struct Rect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct LockedRect
{
    int pitch = 0;
    uint8_t* bits = nullptr;
};

struct DisplayMode
{
    int width = 0, height = 0, refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct PresentParameters
{
    int backBufferWidth = 800;
    int backBufferHeight = 600;
    Format backBufferFormat = Format::X8R8G8B8;
    bool windowed = true;
    bool autoDepthStencil = true;
    Format autoDepthStencilFormat = Format::D16;
    bool waitForVerticalSync = true;
};

// ---- value helpers -------------------------------------------------------------

constexpr uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

constexpr float BitsFloat(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

constexpr ColorValue ColorFromArgb(uint32_t argb)
{
    return { float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
        float(argb >> 24) / 255.0f };
}

} // namespace Gfx
