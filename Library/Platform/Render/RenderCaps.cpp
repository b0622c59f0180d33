/*
 * Fills in the capability record of a fixed-function device, starting from a RenderCaps whose
 * fields are all 0. A field not assigned here stays 0, which is how the shader versions come to
 * report none.
 */
#include "Library/Platform/Render/RenderCaps.h"

#include "Library/Platform/Render/RenderTypes.h"

namespace Gfx {

RenderCaps FixedFunctionCaps()
{
    RenderCaps full;
    full.devCaps = DevCaps::HwTransformAndLight | DevCaps::HwRasterization | DevCaps::CanBltSysToNonLocal;
    full.caps2 = Caps2::DynamicTextures;
    full.caps3 = Caps3::AlphaFullscreenFlipOrDiscard | Caps3::CopyToVidMem;
    full.primitiveMiscCaps = PrimitiveMiscCaps::BlendOp | PrimitiveMiscCaps::ColorWriteEnable
        | PrimitiveMiscCaps::CullClockwise | PrimitiveMiscCaps::CullCounterClockwise | PrimitiveMiscCaps::CullNone
        | PrimitiveMiscCaps::PerStageConstant;
    full.rasterCaps = RasterCaps::DepthBias | RasterCaps::ScissorTest | RasterCaps::ZTest | RasterCaps::ZFog
        | RasterCaps::FogTable | RasterCaps::FogVertex;
    full.textureCaps = TextureCaps::Alpha | TextureCaps::Mipmap | TextureCaps::Projected;
    // FilterCaps has no bit for TextureFilter::Anisotropic, so neither mask says anything about
    // it.
    const uint32_t filters = FilterCaps::MagPoint | FilterCaps::MagLinear | FilterCaps::MinPoint | FilterCaps::MinLinear
        | FilterCaps::MipPoint | FilterCaps::MipLinear;
    full.textureFilterCaps = filters;
    full.stretchRectFilterCaps = filters;
    full.alphaCmpCaps = CompareCaps::All;
    full.zCmpCaps = CompareCaps::All;
    full.textureAddressCaps = AddressCaps::Clamp | AddressCaps::Wrap | AddressCaps::Border | AddressCaps::Mirror
        | AddressCaps::IndependentUV;
    // Covers TextureOp values 0 (Disable) to 14, giving the mask 0x7FFF. The bound names the last
    // enumerator, so an operation added after it is left out until the bound moves.
    for (uint32_t op = 0; op <= uint32_t(TextureOp::ModulateInvAlphaAddColor); ++op) {
        full.textureOpCaps |= TextureOpBit(op);
    }
    full.maxPrimitiveCount = 0xFFFFF;
    full.maxVertexIndex = 0xFFFFFF;
    // Shares its constant with the usage index check in PlatformVertexDeclaration::IsValid, as
    // maxStreams does with the stream check.
    full.maxSimultaneousTextures = MaxTextureStages;
    full.maxTextureBlendStages = MaxTextureStages;
    full.maxTextureWidth = 4096;
    full.maxTextureHeight = 4096;
    full.maxStreams = MaxStreams;
    return full;
}

} // namespace Gfx
