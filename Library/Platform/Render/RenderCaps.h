// What a render device says it can do, in the shape the renderer's capability
// check and its state translation read. Each flag field is a set of the bits
// named below; the numbers are plain limits. A back-end sets a bit only for
// what it really does (or maps closely enough for the game's use).
#pragma once

#include <cstdint>

namespace Gfx {

namespace DevCaps {
constexpr uint32_t HwTransformAndLight = 1u << 0;
constexpr uint32_t PureDevice = 1u << 1;
constexpr uint32_t HwRasterization = 1u << 2;
constexpr uint32_t CanBltSysToNonLocal = 1u << 3;
} // namespace DevCaps

namespace Caps2 {
constexpr uint32_t DynamicTextures = 1u << 0;
constexpr uint32_t CanAutoGenMipmap = 1u << 1;
} // namespace Caps2

namespace Caps3 {
constexpr uint32_t AlphaFullscreenFlipOrDiscard = 1u << 0;
constexpr uint32_t CopyToVidMem = 1u << 1;
} // namespace Caps3

namespace PrimitiveMiscCaps {
constexpr uint32_t BlendOp = 1u << 0;
constexpr uint32_t ColorWriteEnable = 1u << 1;
constexpr uint32_t CullClockwise = 1u << 2;
constexpr uint32_t CullCounterClockwise = 1u << 3;
constexpr uint32_t CullNone = 1u << 4;
constexpr uint32_t PerStageConstant = 1u << 5;
} // namespace PrimitiveMiscCaps

namespace RasterCaps {
constexpr uint32_t DepthBias = 1u << 0;
constexpr uint32_t ScissorTest = 1u << 1;
constexpr uint32_t ZTest = 1u << 2;
constexpr uint32_t ZFog = 1u << 3;
constexpr uint32_t FogTable = 1u << 4;
constexpr uint32_t FogVertex = 1u << 5;
} // namespace RasterCaps

namespace TextureCaps {
constexpr uint32_t Alpha = 1u << 0;
constexpr uint32_t Mipmap = 1u << 1;
constexpr uint32_t SquareOnly = 1u << 2;
constexpr uint32_t Projected = 1u << 3;
} // namespace TextureCaps

// Used for TextureFilterCaps and StretchRectFilterCaps.
namespace FilterCaps {
constexpr uint32_t MagPoint = 1u << 0;
constexpr uint32_t MagLinear = 1u << 1;
constexpr uint32_t MinPoint = 1u << 2;
constexpr uint32_t MinLinear = 1u << 3;
constexpr uint32_t MipPoint = 1u << 4;
constexpr uint32_t MipLinear = 1u << 5;
} // namespace FilterCaps

// Used for AlphaCmpCaps and ZCmpCaps: one bit per Compare value.
namespace CompareCaps {
constexpr uint32_t All = 0xFF;
} // namespace CompareCaps

namespace AddressCaps {
constexpr uint32_t Clamp = 1u << 0;
constexpr uint32_t Wrap = 1u << 1;
constexpr uint32_t Border = 1u << 2;
constexpr uint32_t Mirror = 1u << 3;
constexpr uint32_t IndependentUV = 1u << 4;
} // namespace AddressCaps

// Used for TextureOpCaps: one bit per TextureOp value.
constexpr uint32_t TextureOpBit(uint32_t op)
{
    return 1u << op;
}

struct RenderCaps
{
    uint32_t devCaps = 0;
    uint32_t caps2 = 0;
    uint32_t caps3 = 0;
    uint32_t primitiveMiscCaps = 0;
    uint32_t rasterCaps = 0;
    uint32_t textureCaps = 0;
    uint32_t textureFilterCaps = 0;
    uint32_t stretchRectFilterCaps = 0;
    uint32_t alphaCmpCaps = 0;
    uint32_t zCmpCaps = 0;
    uint32_t textureAddressCaps = 0;
    uint32_t textureOpCaps = 0;
    uint32_t maxPrimitiveCount = 0;
    uint32_t maxVertexIndex = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxStreams = 0;
    // Shader versions as major << 16 | minor; the fixed-function back-ends
    // report none.
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
    uint32_t maxVertexShaderConst = 0;
};

// A fixed-function device that can do everything the game asks: every flag
// above except SquareOnly, PureDevice and automatic mipmaps, eight stages,
// sixteen streams, 4096-pixel textures, no shaders.
RenderCaps FixedFunctionCaps();

} // namespace Gfx
