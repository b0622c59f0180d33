/*
 * Creates the platform device, reports where its capabilities fall short of a fixed table, and
 * runs the frame: BeginFrame tests the device and opens the scene, EndFrame closes it, Present
 * shows it and clears for the next one. The present parameters filled in by Create are kept,
 * because every later reset uses them again. A reset has a fixed order: render targets are
 * dropped, the device is reset, then material, targets and lights are put back. A reset that fails
 * leaves resetPending set, and the next BeginFrame tries again.
 */
#include "Library/Graphics/Device/RenderDevice.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/DeviceBuffer.h"
#include "Library/Graphics/Device/DeviceTexture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Gfx::RenderCaps;

// One line of the capability check: a flag requirement (all bits set), the
// reverse (no bit set), or a lower limit whose text takes the value.
struct CapsRequirement
{
    enum Kind
    {
        AllBits,
        NoBits,
        AtLeast
    };
    // A pointer to member, so that one table can test different fields of the caps record.
    uint32_t RenderCaps::*field;
    Kind kind;
    // A bit mask for the first two kinds, the smallest accepted value for AtLeast.
    uint32_t bits;
    const char* text;

    // The limit itself passes: with a limit of 16, a device that reports 16 meets it and one that
    // reports 15 does not.
    bool IsMet(const RenderCaps& caps) const
    {
        const uint32_t value = caps.*field;
        switch (kind) {
        case AllBits:
            return (value & bits) == bits;
        case NoBits:
            return (value & bits) == 0;
        case AtLeast:
            return value >= bits;
        }
        // Reached only by a kind outside the enum, which then counts as met and prints nothing.
        return true;
    }
};

// A comparison mask holds one bit per function, at the position of its enum value: value 3 gives 1
// << 3 = 8. The enum values must therefore keep to the bit order of the caps masks.
uint32_t CompareBit(Gfx::Compare compare)
{
    return 1u << uint32_t(compare);
}

uint32_t OpBit(Gfx::TextureOp op)
{
    return Gfx::TextureOpBit(uint32_t(op));
}

// What the game relies on, in the order it is reported.
const std::vector<CapsRequirement>& CapsRequirements()
{
    using namespace Gfx;
    using R = CapsRequirement;
    using C = Compare;
    // Built on the first call and kept. Two limits appear twice: for simultaneous textures, a
    // device with 3 fails only the entry that asks for 4, while one with 1 fails both, and
    // DumpCaps prints the identical text once.
    static const std::vector<R> requirements = {
        { &RenderCaps::caps2, R::AllBits, Caps2::DynamicTextures, "SupportsDynamicTextures" },
        { &RenderCaps::caps3, R::AllBits, Caps3::AlphaFullscreenFlipOrDiscard, "SupportsAlphaFullscreenFlipOrDiscard" },
        { &RenderCaps::caps3, R::AllBits, Caps3::CopyToVidMem, "SupportsCopyToVideoMemory" },
        { &RenderCaps::maxPrimitiveCount, R::AtLeast, 0x10000, "MaxPrimitiveCount: %d" },
        { &RenderCaps::maxSimultaneousTextures, R::AtLeast, 4, "MaxSimultaneousTextures: %d" },
        { &RenderCaps::maxTextureBlendStages, R::AtLeast, 4, "MaxTextureBlendStages: %d" },
        { &RenderCaps::maxTextureHeight, R::AtLeast, 1024, "MaxTextureHeight: %d" },
        { &RenderCaps::maxTextureWidth, R::AtLeast, 1024, "MaxTextureWidth: %d" },
        { &RenderCaps::maxVertexIndex, R::AtLeast, 0x10000, "MaxVertexIndex: %d" },
        { &RenderCaps::primitiveMiscCaps, R::AllBits, PrimitiveMiscCaps::BlendOp, "SupportsBlendOperation" },
        { &RenderCaps::primitiveMiscCaps, R::AllBits, PrimitiveMiscCaps::ColorWriteEnable, "SupportsColorWrite" },
        { &RenderCaps::primitiveMiscCaps, R::AllBits, PrimitiveMiscCaps::CullClockwise, "SupportsCullClockwise" },
        { &RenderCaps::primitiveMiscCaps, R::AllBits, PrimitiveMiscCaps::CullCounterClockwise,
            "SupportsCullCounterClockwise" },
        { &RenderCaps::primitiveMiscCaps, R::AllBits, PrimitiveMiscCaps::CullNone, "SupportsCullNone" },
        { &RenderCaps::rasterCaps, R::AllBits, RasterCaps::DepthBias, "SupportsDepthBias" },
        { &RenderCaps::rasterCaps, R::AllBits, RasterCaps::ScissorTest, "SupportsScissorTest" },
        { &RenderCaps::rasterCaps, R::AllBits, RasterCaps::ZTest, "SupportsZBufferTest" },
        { &RenderCaps::devCaps, R::AllBits, DevCaps::CanBltSysToNonLocal, "CanDrawSystemToNonLocal" },
        { &RenderCaps::devCaps, R::AllBits, DevCaps::PureDevice, "PureDevice" },
        { &RenderCaps::devCaps, R::AllBits, DevCaps::HwRasterization, "HardwareRasterization" },
        { &RenderCaps::devCaps, R::AllBits, DevCaps::HwTransformAndLight, "HardwareT&L" },
        { &RenderCaps::textureCaps, R::AllBits, TextureCaps::Alpha, "Alpha blending" },
        { &RenderCaps::textureCaps, R::AllBits, TextureCaps::Mipmap, "MipMapping" },
        { &RenderCaps::textureCaps, R::NoBits, TextureCaps::SquareOnly, "Non-square textures" },
        { &RenderCaps::textureCaps, R::AllBits, TextureCaps::Projected, "Projected textures" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MagPoint, "MagnifyPoint!" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MagLinear, "MagnifyLinear!" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MinPoint, "MinifyPoing!" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MinLinear, "MinifyLinear!" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MipPoint, "MipMapPoint!" },
        { &RenderCaps::textureFilterCaps, R::AllBits, FilterCaps::MipLinear, "MipMapLinear!" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::Always), "AlphaAlways" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::Equal), "AlphaEqual" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::Greater), "AlphaGreater" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::GreaterEqual), "AlphaGreaterEqual" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::Less), "AlphaLess" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::LessEqual), "AlphaLessEqual" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::Never), "AlphaNever" },
        { &RenderCaps::alphaCmpCaps, R::AllBits, CompareBit(C::NotEqual), "NotEqual" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::Always), "ZAlways" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::Equal), "ZEqual" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::Greater), "ZGreater" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::GreaterEqual), "ZGreaterEquals" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::Less), "ZLess" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::LessEqual), "ZLessEqual" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::Never), "ZNever" },
        { &RenderCaps::zCmpCaps, R::AllBits, CompareBit(C::NotEqual), "ZNotEqual" },
        { &RenderCaps::textureAddressCaps, R::AllBits, AddressCaps::Clamp, "Texture.Clamp" },
        { &RenderCaps::textureAddressCaps, R::AllBits, AddressCaps::Wrap, "Texture.Wrap" },
        { &RenderCaps::textureAddressCaps, R::AllBits, AddressCaps::Border, "Texture.Border" },
        { &RenderCaps::textureAddressCaps, R::AllBits, AddressCaps::IndependentUV, "Texture.IndependentUV" },
        { &RenderCaps::textureOpCaps, R::AllBits, OpBit(TextureOp::Add), "TextureOp.Add" },
        { &RenderCaps::textureOpCaps, R::AllBits, OpBit(TextureOp::Disable), "TextureOp.Disable" },
        { &RenderCaps::textureOpCaps, R::AllBits, OpBit(TextureOp::Modulate), "TextureOp.Modulate" },
        { &RenderCaps::textureOpCaps, R::AllBits, OpBit(TextureOp::SelectArg1), "TextureOp.SelectArg1" },
        { &RenderCaps::textureOpCaps, R::AllBits, OpBit(TextureOp::SelectArg2), "TextureOp.SelectArg2" },
        { &RenderCaps::maxTextureBlendStages, R::AtLeast, 4, "MaxTextureBlendStages: %d" },
        { &RenderCaps::maxSimultaneousTextures, R::AtLeast, 2, "MaxSimultaneousTextures: %d" },
        { &RenderCaps::maxStreams, R::AtLeast, 16, "MaxStreams" },
        { &RenderCaps::vertexShaderVersion, R::AtLeast, 0x10001, "VS_1_1" },
        { &RenderCaps::pixelShaderVersion, R::AtLeast, 0x10001, "PS_1_1" },
        { &RenderCaps::caps2, R::AllBits, Caps2::CanAutoGenMipmap, "AutoGenerateMipMap" },
        { &RenderCaps::maxVertexShaderConst, R::AtLeast, 192, "MaxVertexShaderConst: %d" },
        { &RenderCaps::stretchRectFilterCaps, R::AllBits, FilterCaps::MinPoint,
            "Device doesn't support: D3DPTFILTERCAPS_MINFPOINT" },
        { &RenderCaps::stretchRectFilterCaps, R::AllBits, FilterCaps::MagPoint,
            "Device doesn't support: D3DPTFILTERCAPS_MAGFPOINT" },
    };
    return requirements;
}

// Stricter than a test for non-zero: value 1 against bits 3 fails, since one of the two bits is
// absent.
bool HasAll(uint32_t value, uint32_t bits)
{
    return (value & bits) == bits;
}

} // namespace

// Takes ownership of the platform object, but makes no device yet: that is left to Create.
RenderDevice::RenderDevice(std::unique_ptr<Gfx::PlatformRenderDevice> platform)
    : platform(std::move(platform))
{
}

// Everything made on the platform device goes before it does.
RenderDevice::~RenderDevice()
{
    // Cleared by hand so that the order does not hang on how the members are declared.
    declarations.clear();
    defaultPoolTargets.clear();
    textures.clear();
    buffers.clear();
}

// ---- life -----------------------------------------------------------------------

void RenderDevice::Create(const CommonSettings& settings)
{
    Create(settings, settings.GetScreenWidth(), settings.GetScreenHeight());
}

void RenderDevice::Create(const CommonSettings& settings, int backBufferWidth, int backBufferHeight)
{
    // Starts from defaults so that nothing survives from an earlier Create. ResetDevice passes
    // this same record again, so it has to go on describing the device that is wanted.
    presentParameters = {};
    presentParameters.backBufferWidth = backBufferWidth;
    presentParameters.backBufferHeight = backBufferHeight;
    presentParameters.backBufferFormat = Gfx::Format::X8R8G8B8;
    presentParameters.windowed = !settings.IsGameMode();
    presentParameters.autoDepthStencil = true;
    presentParameters.autoDepthStencilFormat = Gfx::Format::D16;
    // Game mode waits for the display whatever the setting says; a windowed device waits only when
    // the setting asks for it.
    presentParameters.waitForVerticalSync = settings.IsGameMode() || settings.GetVerticalSync();

    if (presentParameters.windowed) {
        WarnWhenLargerThanDesktop();
    }
    // The caps are checked before and after creation, as the created device may report others. The
    // second pass prints only shortfalls whose text is new.
    DumpCaps(platform->GetCaps(), "GlobalCaps!\n");
    const Gfx::RenderResult result = platform->Create(presentParameters);
    // A failure here is fatal, unlike a failed reset, which BeginFrame tries again on the next
    // frame.
    if (result != Gfx::RenderResult::Ok) {
        Debug::Fatal("RenderDevice::Create: could not create a %dx%d render device (error %d); the game cannot "
                     "run without one!",
            backBufferWidth, backBufferHeight, int(result));
    }
    DumpCaps(platform->GetCaps(), "DeviceCaps!\n");
    // Needs the created device, as it sets the material on it and reads its caps.
    InitDeviceState();
}

void RenderDevice::WarnWhenLargerThanDesktop() const
{
    const Gfx::DisplayMode desktop = platform->GetDesktopMode();
    // One side that is too large is enough: a 1024x1100 back buffer on a 1280x1024 desktop warns,
    // while one of exactly the desktop's size does not.
    if (desktop.width < presentParameters.backBufferWidth || desktop.height < presentParameters.backBufferHeight) {
        Debug::ShowMessageBox("Warning: Render Target larger than Desktop resolution! Some things will not work "
                              "reliably, the solution is to run the game in fullscreen mode!");
    }
}

void RenderDevice::DumpCaps(const Gfx::RenderCaps& caps, const char* title)
{
    Debug::Print("%s", title);
    for (const CapsRequirement& requirement : CapsRequirements()) {
        if (requirement.IsMet(caps)) {
            continue;
        }
        // The reported value becomes part of a limit's text, so the same limit missed with another
        // value counts as a new warning: "MaxTextureWidth: 512" does not hide "MaxTextureWidth:
        // 256".
        const String text = requirement.kind == CapsRequirement::AtLeast
            ? String::FromFormat(requirement.text, int(caps.*requirement.field))
            : String(requirement.text);
        if (std::find(capsWarnings.begin(), capsWarnings.end(), text) != capsWarnings.end()) {
            continue;
        }
        capsWarnings.push_back(text);
        Debug::Print("Capability Warning: %s\n", text.CStr());
    }
}

// Runs after creation and again after every successful reset, because a reset loses the device's
// material. White diffuse, ambient and specular leave the lights' colours unscaled, and the zero
// emissive adds no light of its own.
void RenderDevice::InitDeviceState()
{
    Gfx::Material material;
    material.diffuse = material.ambient = material.specular = { 1, 1, 1, 1 };
    material.emissive = { 0, 0, 0, 0 };
    material.power = 1.0f;
    platform->SetMaterial(material);

    const uint32_t filters = platform->GetCaps().stretchRectFilterCaps;
    using Gfx::FilterCaps::MagLinear, Gfx::FilterCaps::MinLinear, Gfx::FilterCaps::MagPoint, Gfx::FilterCaps::MinPoint;
    // A filter counts only when the device has it for both shrinking and enlarging, and linear is
    // preferred to point. With neither complete the filter is None, and GetCapability then answers
    // false for StretchRectFilter.
    if (HasAll(filters, MinLinear | MagLinear)) {
        stretchRectFilter = Gfx::TextureFilter::Linear;
    } else if (HasAll(filters, MinPoint | MagPoint)) {
        stretchRectFilter = Gfx::TextureFilter::Point;
    } else {
        stretchRectFilter = Gfx::TextureFilter::None;
    }
}

// ---- frame ------------------------------------------------------------------------

bool RenderDevice::BeginFrame()
{
    Gfx::RenderResult level = platform->TestCooperativeLevel();
    // After a failed reset the platform may still answer Ok. The reset that is owed turns this
    // into DeviceNotReset, so no scene begins on a device whose targets have been dropped.
    if (level == Gfx::RenderResult::Ok && resetPending) {
        level = Gfx::RenderResult::DeviceNotReset;
    }
    switch (level) {
    case Gfx::RenderResult::Ok:
        platform->BeginScene();
        return true;
    case Gfx::RenderResult::DeviceLost:
        // A lost device cannot be reset yet, so the frame is only skipped. The flag is raised
        // already here and stays up through the failed attempts that may follow.
        resetFlag = true;
        return false;
    case Gfx::RenderResult::DeviceNotReset:
        resetFlag = true;
        // The targets have to go first: a reset fails while resources of the default pool are
        // still alive.
        ReleaseDefaultPool();
        if (!ResetDevice()) {
            return false;
        }
        Debug::Print("Rebuild!\n");
        RestoreDefaultPool();
        // The scene opens only once targets and lights are back. On each path that returns false
        // no scene is open, so the caller must not go on to EndFrame.
        platform->BeginScene();
        return true;
    // Other errors skip the frame without dropping or resetting anything.
    default:
        return false;
    }
}

bool RenderDevice::ResetDevice()
{
    // The clear made by the last Present does not outlive a reset, whether it succeeds or not.
    freshlyCleared = false;
    // Counts attempts, failed ones included.
    ++resetCount;
    resetPending = platform->Reset(presentParameters) != Gfx::RenderResult::Ok;
    return !resetPending;
}

void RenderDevice::ResizeBackBuffer(int width, int height)
{
    // An empty size, such as that of a minimised window, is ignored and the old back buffer stays.
    // An unchanged size is ignored too, which saves a needless reset.
    if (width <= 0 || height <= 0
        || (width == presentParameters.backBufferWidth && height == presentParameters.backBufferHeight)) {
        return;
    }
    // The new size is stored before the reset, so if that fails, the retry in BeginFrame already
    // uses it.
    presentParameters.backBufferWidth = width;
    presentParameters.backBufferHeight = height;
    resetFlag = true;
    // Drops the targets without the pause of ReleaseDefaultPool, since the device was not lost
    // here.
    DropDefaultPool();
    if (ResetDevice()) {
        RestoreDefaultPool();
    }
}

void RenderDevice::ReleaseDefaultPool()
{
    Debug::Print("DeviceLost!\n");
    // Give the driver a moment before the reset, as the game always did.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DropDefaultPool();
}

void RenderDevice::DropDefaultPool()
{
    // The device holds no references: stop drawing into what goes away.
    platform->SetRenderTarget(platform->GetBackBuffer());
    // The depth surface is switched back together with the colour target, because a render target
    // may have brought its own, which is freed below.
    platform->SetDepthStencilSurface(platform->GetAutoDepthStencilSurface());
    // Only the platform resources are freed. The entries and their DeviceTexture records stay, so
    // pointers to them remain valid and RestoreDefaultPool can fill the same records again.
    for (DefaultPoolTarget& target : defaultPoolTargets) {
        target.texture->texture.reset();
        target.texture->depth.reset();
    }
}

void RenderDevice::RestoreDefaultPool()
{
    Debug::Print("DeviceReset!\n");
    // Comes first because it also chooses the stretch filter anew from the caps of the reset
    // device.
    InitDeviceState();
    for (DefaultPoolTarget& target : defaultPoolTargets) {
        MakeRenderTarget(target);
    }
    // The device forgets its lights in a reset, so all eight slots are set from the copies kept
    // here. A slot that is off gets no settings but is still switched off explicitly.
    for (int slot = 0; slot < 8; ++slot) {
        if (lightEnabled[slot]) {
            platform->SetLight(slot, lights[slot]);
        }
        platform->LightEnable(slot, lightEnabled[slot]);
    }
}

void RenderDevice::EndFrame()
{
    platform->EndScene();
}

Gfx::RenderResult RenderDevice::Present()
{
    // Dropped before presenting, so an early return on failure cannot leave the mark of the
    // previous frame's clear standing.
    freshlyCleared = false;
    const Gfx::RenderResult result = platform->Present();
    if (result != Gfx::RenderResult::Ok) {
        return result;
    }
    // The clear for the next frame is made here and not in BeginFrame, and it is skipped when
    // presenting failed. It acts on whichever target is bound at the time.
    const Gfx::RenderResult cleared = platform->Clear({}, clearFlags, clearColor, clearDepth);
    // The mark means that the back buffer holds nothing but the clear colour. A depth-only clear
    // does not set it, nor does a clear that failed or went to another render target.
    freshlyCleared = cleared == Gfx::RenderResult::Ok && (clearFlags & Gfx::ClearFlags::Target)
        && platform->GetRenderTarget() == platform->GetBackBuffer();
    // Stored whatever the outcome, so it means something only while freshlyCleared is true.
    freshClearColor = clearColor;
    return cleared;
}

void RenderDevice::SetClearFlags(bool color, bool depth)
{
    clearFlags = ClearFlagsFor(color, depth);
}

// Colour alone gives Target, depth alone ZBuffer, and neither gives 0.
uint32_t RenderDevice::ClearFlagsFor(bool color, bool depth) const
{
    return (color ? Gfx::ClearFlags::Target : 0u) | (depth ? Gfx::ClearFlags::ZBuffer : 0u);
}

// ---- queries -------------------------------------------------------------------------

bool RenderDevice::GetCapability(int query) const
{
    const Gfx::RenderCaps& caps = platform->GetCaps();
    switch (query) {
    case DeviceCapability::PerStageConstant:
        return HasAll(caps.primitiveMiscCaps, Gfx::PrimitiveMiscCaps::PerStageConstant);
    // These queries are answered with yes without a look at the caps.
    case 1:
    case 3:
    case 4:
    case DeviceCapability::ClearRect:
        return true;
    case DeviceCapability::StretchRectFilter:
        return stretchRectFilter != Gfx::TextureFilter::None;
    case DeviceCapability::DepthBias:
        return HasAll(caps.rasterCaps, Gfx::RasterCaps::DepthBias);
    // An unknown query counts as not supported.
    default:
        return false;
    }
}

int RenderDevice::GetCapabilityValue(int query) const
{
    const Gfx::RenderCaps& caps = platform->GetCaps();
    switch (query) {
    case DeviceCapability::MaxTextureWidth:
        return int(caps.maxTextureWidth);
    case DeviceCapability::MaxTextureHeight:
        return int(caps.maxTextureHeight);
    case DeviceCapability::MaxTextureBlendStages:
        return int(caps.maxTextureBlendStages);
    case DeviceCapability::MaxSimultaneousTextures:
        return int(caps.maxSimultaneousTextures);
    default:
        // An unknown query gives 0, which a caller cannot tell from a limit that is really 0.
        return 0;
    }
}

std::vector<DisplayMode> RenderDevice::GetDisplayModes() const
{
    std::vector<DisplayMode> modes;
    // Copied field by field into the engine's own type, in the platform's order, so that callers
    // need not know the platform's.
    for (const Gfx::DisplayMode& mode : platform->GetDisplayModes()) {
        modes.push_back({ mode.width, mode.height, mode.refreshRate });
    }
    return modes;
}
