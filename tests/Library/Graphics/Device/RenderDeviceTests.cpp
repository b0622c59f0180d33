/*
 * Checks the render device, the layer that turns engine settings, formats, buffers, textures,
 * lights and draw ranges into calls on a platform device. The tests put a null platform underneath
 * and compare its recorded calls and current bindings with what was asked for. Creation tests
 * build their own device with chosen capabilities or desktop size, while the frame and resource
 * tests share a ready one from NullDeviceTest. Two themes run through them: a reset must rebuild
 * render targets and lights that are still alive, and a freed resource must not stay bound or come
 * back.
 */
#include "tests/Library/Graphics/NullDeviceFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DeviceBuffer.h"
#include "Library/Graphics/Device/DeviceLight.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Platform/System/Platform.h"
#include "Support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Gfx::CallKind;

// Capabilities are set before the pointer is handed over, because creation reads them to print its
// warnings.
std::unique_ptr<Gfx::NullRenderDevice> NullWithCaps(const Gfx::RenderCaps& caps)
{
    auto null = std::make_unique<Gfx::NullRenderDevice>();
    null->SetCaps(caps);
    return null;
}

std::string CreationPrints(Gfx::RenderCaps caps)
{
    RenderDevice device(NullWithCaps(caps));
    const std::unique_ptr<CommonSettings> settings = ConfiguredSettings();
    testing::internal::CaptureStdout();
    // Only the output of Create is captured: the device and the settings are made before the
    // capture starts, and the device is destroyed after the text has been taken.
    device.Create(*settings);
    return testing::internal::GetCapturedStdout();
}

class SmallDesktop : public Gfx::NullRenderDevice
{
public:
    // Smaller in both directions than the 1024 x 768 window the default settings ask for.
    Gfx::DisplayMode GetDesktopMode() const override { return { 1000, 700, 60 }; }
};

int BoxToStandardError(const char* text)
{
    // A death test matches its pattern against the child's standard error, so the box text is sent
    // there.
    std::fprintf(stderr, "box: %s\n", text);
    return 1;
}

} // namespace

TEST(RenderDeviceCreate, PresentParametersFollowTheConfiguration)
{
    struct Case
    {
        const char* elements;
        int width, height;
        bool windowed;
    };
    for (const Case c : { Case { "", 1024, 768, true },
             Case { "<Screen width=\"1280\" height=\"1024\" vsync=\"false\"/>", 1280, 1024, false } }) {
        auto null = std::make_unique<Gfx::NullRenderDevice>();
        // The reference is taken before the move and stays valid, since moving the pointer leaves
        // the object where it is, owned by the device.
        const Gfx::NullRenderDevice& seen = *null;
        RenderDevice device(std::move(null));
        // Without a Screen element the device opens a 1024 x 768 window; with one it goes full
        // screen at the given size.
        CreateQuietly(device, *ConfiguredSettings(c.elements));
        const Gfx::PresentParameters& p = seen.GetPresentParameters();
        EXPECT_EQ(p.backBufferWidth, c.width);
        EXPECT_EQ(p.backBufferHeight, c.height);
        EXPECT_EQ(p.windowed, c.windowed);
        EXPECT_TRUE(p.waitForVerticalSync);
        EXPECT_EQ(p.autoDepthStencilFormat, Gfx::Format::D16);
    }
}

TEST(RenderDeviceCreate, AWindowLargerThanTheDesktopWarnsAndStillCreates)
{
    // One recorder covers both devices, so a single recorded text means that the window warned and
    // the full-screen device did not.
    MessageBoxRecorder boxes;
    RenderDevice windowed(std::make_unique<SmallDesktop>());
    CreateQuietly(windowed);
    // The warning does not shrink anything: the back buffer keeps the 1024 asked for on a desktop
    // 1000 wide.
    EXPECT_EQ(windowed.GetPlatform().GetBackBuffer()->GetWidth(), 1024);
    RenderDevice fullScreen(std::make_unique<SmallDesktop>());
    CreateQuietly(fullScreen, *ConfiguredSettings("<Screen width=\"1024\" height=\"768\"/>"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Render Target larger than Desktop resolution!"), std::string::npos);
}

TEST(RenderDeviceCreate, ADeviceThatCannotBeMadeStopsTheProgram)
{
    EXPECT_EXIT(
        {
            Platform::SetMessageBoxHook(BoxToStandardError);
            RenderDevice device(std::make_unique<Gfx::NullRenderDevice>());
            device.Create(*ConfiguredSettings("<Screen width=\"0\" height=\"600\"/>"));
        },
        testing::ExitedWithCode(1), "box: RenderDevice::Create: could not create a 0x600 render device");
}

TEST(RenderDeviceCreate, CapabilityWarningsNameWhatIsMissing)
{
    const std::string full = CreationPrints(Gfx::FixedFunctionCaps());
    EXPECT_EQ(full.find("GlobalCaps!\n"), 0u);
    EXPECT_NE(full.find("DeviceCaps!\n"), std::string::npos);
    const size_t pure = full.find("Capability Warning: PureDevice\n");
    EXPECT_NE(pure, std::string::npos);
    // The search resumes one character after the first hit, so finding nothing means the warning
    // appears exactly once in both dumps together.
    EXPECT_EQ(full.find("Capability Warning: PureDevice\n", pure + 1), std::string::npos)
        << "the device's own dump repeats no warning of the first";
    EXPECT_NE(full.find("Capability Warning: MaxVertexShaderConst: 0\n"), std::string::npos);
    EXPECT_EQ(full.find("HardwareT&L"), std::string::npos);
    EXPECT_EQ(full.find("Non-square textures"), std::string::npos);

    Gfx::RenderCaps poor = Gfx::FixedFunctionCaps();
    // Adds the square-only bit to otherwise unchanged capabilities, so the extra warnings come
    // from this and the smaller width.
    poor.textureCaps |= Gfx::TextureCaps::SquareOnly;
    poor.maxTextureWidth = 512;
    const std::string limited = CreationPrints(poor);
    EXPECT_NE(limited.find("Capability Warning: Non-square textures\n"), std::string::npos);
    EXPECT_NE(limited.find("Capability Warning: MaxTextureWidth: 512\n"), std::string::npos);
}

TEST(RenderDeviceCapabilities, AnswersFollowTheHardware)
{
    Gfx::RenderCaps caps = Gfx::FixedFunctionCaps();
    RenderDevice full(NullWithCaps(caps));
    caps.primitiveMiscCaps = 0;
    caps.rasterCaps = 0;
    // Linear filtering for shrinking alone is not enough for the stretch capability to be
    // reported.
    caps.stretchRectFilterCaps = Gfx::FilterCaps::MinLinear;
    RenderDevice poor(NullWithCaps(caps));
    CreateQuietly(full);
    CreateQuietly(poor);

    for (const int query :
        { DeviceCapability::PerStageConstant, DeviceCapability::StretchRectFilter, DeviceCapability::DepthBias }) {
        EXPECT_TRUE(full.GetCapability(query)) << query;
        EXPECT_FALSE(poor.GetCapability(query)) << query;
    }
    // Texture sizes are always rounded up to powers of two; rectangles can
    // always be cleared.
    EXPECT_FALSE(full.GetCapability(DeviceCapability::AnyTextureSize));
    EXPECT_FALSE(full.GetCapability(DeviceCapability::AnyOneLevelTextureSize));
    EXPECT_TRUE(poor.GetCapability(DeviceCapability::ClearRect));
    // Unknown queries answer false here and 0 as a value; they do not fail.
    EXPECT_FALSE(full.GetCapability(99));
    EXPECT_EQ(full.GetCapabilityValue(DeviceCapability::MaxTextureWidth), 4096);
    EXPECT_EQ(full.GetCapabilityValue(DeviceCapability::MaxTextureBlendStages), 8);
    EXPECT_EQ(full.GetCapabilityValue(99), 0);
    EXPECT_EQ(full.GetDisplayModes(), (std::vector<DisplayMode> { { 800, 600, 60 }, { 1024, 768, 60 } }));
}

using RenderDeviceFrame = NullDeviceTest;

TEST_F(RenderDeviceFrame, PresentClearsDepthOnlyUntilColourClearingIsOn)
{
    ASSERT_TRUE(device.BeginFrame());
    device.EndFrame();
    ASSERT_EQ(device.Present(), Gfx::RenderResult::Ok);
    device.ApplyRenderState(RenderState(RenderStateId::ClearColor, 0xFF102030u));
    device.ApplyRenderState(RenderState::FromFloat(RenderStateId::ClearDepth, 0.5f));
    // Colour clearing is off until this call, which is why the first frame clears depth alone
    // although a clear colour is already passed along.
    device.SetClearFlags(true, true);
    ASSERT_TRUE(device.BeginFrame());
    device.EndFrame();
    ASSERT_EQ(device.Present(), Gfx::RenderResult::Ok);

    std::vector<Gfx::DeviceCall> clears;
    for (const Gfx::DeviceCall& call : null->Calls()) {
        if (call.kind == CallKind::Clear) {
            clears.push_back(call);
        }
    }
    // One clear for each of the two frames; a second clear within a frame would break the count.
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].args[0], Gfx::ClearFlags::ZBuffer);
    EXPECT_EQ(clears[0].args[1], 0xFFFF00FFu);
    EXPECT_EQ(clears[1].args[0], Gfx::ClearFlags::ZBuffer | Gfx::ClearFlags::Target);
    EXPECT_EQ(clears[1].args[1], 0xFF102030u);
    // The recorder keeps arguments as integers, so the depth is compared by its float bits.
    EXPECT_EQ(clears[1].args[2], Gfx::FloatBits(0.5f));
}

TEST_F(RenderDeviceFrame, ALostDeviceSkipsFramesQuietlyThenResetsAndRestoresTargetsAndLights)
{
    // The last argument asks for a render target, which also gets a depth surface of its own. Both
    // are lost with the device and have to be made again.
    DeviceTexture* target = device.CreateTexture(64, 32, PixelFormat::A8R8G8B8, 1, true);
    ASSERT_NE(target, nullptr);
    DeviceLight light;
    light.type = LightType::Point;
    light.range = 42.0f;
    device.SetLight(2, &light);
    device.SetLight(5, nullptr);
    // A copy of the slot as the platform holds it, to compare with after the reset has wiped the
    // device's lights.
    const Gfx::Light before = null->GetLight(2);

    bool began = true;
    null->SimulateDeviceLoss(Gfx::DeviceLoss::Lost);
    // While the device is merely lost there is nothing to do yet, so the skipped frame prints
    // nothing, though WasReset already reports that state must be sent again.
    EXPECT_EQ(BeginFramePrints(began), "");
    EXPECT_FALSE(began);
    EXPECT_TRUE(device.WasReset());

    null->SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    EXPECT_EQ(BeginFramePrints(began), "DeviceLost!\nRebuild!\nDeviceReset!\n");
    EXPECT_TRUE(began);
    device.EndFrame();

    // The caller's DeviceTexture pointer stays valid throughout; the platform objects inside it
    // are replaced by new ones of the same size.
    ASSERT_TRUE(target->texture);
    EXPECT_EQ(target->texture->GetWidth(), 64);
    EXPECT_EQ(target->texture->GetHeight(), 32);
    EXPECT_TRUE(target->texture->IsRenderTarget());
    ASSERT_TRUE(target->depth);
    EXPECT_EQ(target->depth->GetWidth(), 64);
    EXPECT_EQ(null->GetLight(2), before);
    for (int slot = 0; slot < 8; ++slot) {
        // Slot 2 is lit again, while slot 5, which was switched off with null, must not be turned
        // on by the restore.
        EXPECT_EQ(null->IsLightEnabled(slot), slot == 2) << slot;
    }
    device.FreeTexture(target);
}

TEST_F(RenderDeviceFrame, FailedResetsAreTriedAgainEachFrame)
{
    DeviceTexture* target = device.CreateTexture(16, 16, PixelFormat::A8R8G8B8, 1, true);
    null->SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    // The next two reset attempts fail and the third succeeds, one attempt per BeginFrame.
    null->FailResets(2);
    bool began = true;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(BeginFramePrints(began), "DeviceLost!\n");
        EXPECT_FALSE(began);
        // Targets are let go before a reset is tried and made again only after it succeeds, so
        // between failed attempts the handle is there but empty.
        EXPECT_FALSE(target->texture);
    }
    EXPECT_EQ(BeginFramePrints(began), "DeviceLost!\nRebuild!\nDeviceReset!\n");
    EXPECT_TRUE(began);
    EXPECT_TRUE(target->texture);
    device.EndFrame();
    device.FreeTexture(target);
}

TEST_F(RenderDeviceFrame, AFreedRenderTargetIsNotMadeAgainByAReset)
{
    device.FreeTexture(device.CreateTexture(16, 16, PixelFormat::A8R8G8B8, 1, true));
    // Forgets the creation made on the line above, so the count below covers the reset alone.
    null->ClearCalls();
    null->SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    bool began = false;
    BeginFramePrints(began);
    EXPECT_TRUE(began);
    EXPECT_EQ(null->CountCalls(CallKind::CreateTexture), 0);
    device.EndFrame();
}

using RenderDeviceResources = NullDeviceTest;

TEST_F(RenderDeviceResources, TexturesTakeTheEngineFormatsTheDeviceKnows)
{
    // Turns off one format the engine can otherwise map, to show that the answer also depends on
    // the platform and not just on the engine's table.
    null->SetFormatSupported(Gfx::Format::X1R5G5B5, false);
    struct Case
    {
        int format;
        bool supported;
    };
    for (const Case c : { Case { PixelFormat::Palette4, false }, Case { PixelFormat::Palette8, false },
             Case { PixelFormat::X1R5G5B5, false }, Case { PixelFormat::Rgb444A3, false },
             Case { PixelFormat::R5G6B5, true }, Case { PixelFormat::A8R8G8B8, true }, Case { PixelFormat::Dxt5, true },
             Case { PixelFormat::Fallback, true } }) {
        EXPECT_EQ(device.IsTextureFormatSupported(c.format), c.supported) << c.format;
    }
    DeviceTexture* texture = device.CreateTexture(8, 8, PixelFormat::Fallback, 0, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture->GetFormat(), Gfx::Format::A8R8G8B8);
    // Zero levels asks for the full chain: 8, 4, 2 and 1 make four.
    EXPECT_EQ(texture->texture->GetLevelCount(), 4);
    EXPECT_FALSE(texture->depth);
    // An unsupported format gives null; it is not replaced by another one.
    EXPECT_EQ(device.CreateTexture(8, 8, PixelFormat::Palette8, 1, false), nullptr);
    device.FreeTexture(texture);
}

TEST_F(RenderDeviceResources, LocksReachTheRequestedLevelAndRectangle)
{
    DeviceTexture* texture = device.CreateTexture(8, 8, PixelFormat::A8R8G8B8, 2, false);
    int pitch = 0;
    uint8_t* whole = device.LockTexture(texture, 1, IntRect(), LockMode::Write, pitch);
    ASSERT_NE(whole, nullptr);
    // Level 1 of an 8 x 8 texture is 4 pixels wide, at 4 bytes each.
    EXPECT_EQ(pitch, 16);
    whole[0] = 0xAB;
    device.UnlockTexture(texture, 1);
    uint8_t* part = device.LockTexture(texture, 0, IntRect(2, 1, 2, 2), LockMode::ReadOnly, pitch);
    ASSERT_NE(part, nullptr);
    // Level 0 has rows of 32 bytes, so the rectangle at x = 2, y = 1 starts 32 + 8 = 40 bytes in.
    EXPECT_EQ(part, texture->texture->LevelData(0) + 1 * 32 + 2 * 4);
    // The level is still locked from the call above, and a second lock on it is refused.
    EXPECT_EQ(device.LockTexture(texture, 0, IntRect(), LockMode::Write, pitch), nullptr);
    device.UnlockTexture(texture, 0);
    EXPECT_EQ(texture->texture->LevelData(1)[0], 0xAB);
    device.FreeTexture(texture);
}

TEST_F(RenderDeviceResources, BuffersKnowTheirIndexWidth)
{
    DeviceBuffer* vertices = device.CreateVertexBuffer(48);
    // The size is given as a number of indices, not bytes: 6 two-byte indices take 12 bytes and 6
    // four-byte ones take 24.
    DeviceBuffer* shorts = device.CreateIndexBuffer(6, VertexElement(VertexUsage::Index, ElementType::UInt16, 1));
    DeviceBuffer* longs = device.CreateIndexBuffer(6, VertexElement(VertexUsage::Index, ElementType::UInt32, 1));
    EXPECT_FALSE(vertices->IsIndexBuffer());
    EXPECT_EQ(shorts->buffer->GetIndexFormat(), Gfx::Format::Index16);
    EXPECT_EQ(shorts->buffer->GetSize(), 12u);
    EXPECT_EQ(longs->buffer->GetIndexFormat(), Gfx::Format::Index32);
    EXPECT_EQ(longs->buffer->GetSize(), 24u);

    auto* bytes = static_cast<uint8_t*>(device.LockBuffer(vertices, 4, 8, LockMode::Write));
    ASSERT_NE(bytes, nullptr);
    bytes[0] = 7;
    device.UnlockBuffer(vertices);
    EXPECT_EQ(vertices->buffer->Data()[4], 7);
    // 44 + 8 = 52 runs past the end of the 48-byte buffer, so the lock fails.
    EXPECT_EQ(device.LockBuffer(vertices, 44, 8, LockMode::Write), nullptr);

    device.SetStreamSource(0, vertices, 12);
    // An index buffer passed here becomes the current index buffer instead, and stream 0 keeps the
    // vertices bound just before.
    device.SetStreamSource(0, shorts, 2);
    EXPECT_EQ(null->GetStreamSource(0).buffer, vertices->buffer.get());
    EXPECT_EQ(null->GetStreamSource(0).stride, 12);
    EXPECT_EQ(null->GetIndices(), shorts->buffer.get());
    for (DeviceBuffer* buffer : { vertices, shorts, longs }) {
        device.FreeBuffer(buffer);
    }
}

TEST_F(RenderDeviceResources, OneDeclarationPerDistinctFormat)
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    Gfx::PlatformVertexDeclaration* declaration = device.GetVertexDeclaration(format);
    ASSERT_NE(declaration, nullptr);
    // The colour follows the three position floats, so it starts at byte 12.
    const std::vector<Gfx::DeclarationElement> expected = {
        { 0, 0, Gfx::DeclType::Float3, Gfx::DeclUsage::Position, 0 },
        { 0, 12, Gfx::DeclType::Color, Gfx::DeclUsage::Color, 0 },
    };
    EXPECT_EQ(declaration->GetElements(), expected);

    VertexFormat shifted; // equal: the fixed-point shift is not compared
    shifted.AddElement(VertexUsage::Position, ElementType::Float32, 3, 8);
    shifted.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    // Reusing the declaration is right because the shift changes nothing in the elements the
    // platform sees.
    EXPECT_EQ(device.GetVertexDeclaration(shifted), declaration);
    EXPECT_EQ(null->CountCalls(CallKind::CreateVertexDeclaration), 1);

    // Equal as formats, but read from stream 1: a declaration of its own.
    VertexFormat otherStream;
    otherStream.AddElement(VertexUsage::Position, ElementType::Float32, 3, 0, 1);
    otherStream.AddElement(VertexUsage::Color, ElementType::UInt32, 1, 0, 1);
    // Format equality ignores the stream number, so the device has to compare streams itself when
    // it looks for an existing declaration.
    ASSERT_TRUE(otherStream == format);
    Gfx::PlatformVertexDeclaration* fromStreamOne = device.GetVertexDeclaration(otherStream);
    ASSERT_NE(fromStreamOne, nullptr);
    EXPECT_NE(fromStreamOne, declaration);
    EXPECT_EQ(fromStreamOne->GetElements()[0].stream, 1);

    // Bytes come in fours only.
    VertexFormat odd;
    odd.AddElement(VertexUsage::Color, ElementType::UInt8, 3);
    EXPECT_EQ(device.GetVertexDeclaration(odd), nullptr);
    // The rejected format never reached the platform: the two creations are those for stream 0 and
    // stream 1.
    EXPECT_EQ(null->CountCalls(CallKind::CreateVertexDeclaration), 2);
}

TEST_F(RenderDeviceResources, AVertexBufferBindsEachStreamAndItsDeclaration)
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3, 0, 0);
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2, 0, 1);
    DeviceBuffer* positions = device.CreateVertexBuffer(4 * 12);
    DeviceBuffer* texCoords = device.CreateVertexBuffer(4 * 8);
    DeviceBuffer* indices = device.CreateIndexBuffer(6, VertexElement(VertexUsage::Index, ElementType::UInt16, 1));
    {
        VertexBuffer buffer(format, { positions, texCoords }, 4);
        AttributeStream stream(indices, VertexElement(VertexUsage::Index, ElementType::UInt16, 1), 6);
        // The loop further down frees the index buffer itself, so the stream must not free it when
        // it leaves the scope.
        stream.SetOwnsBuffer(false);
        device.SetVertexBuffer(&buffer);
        device.SetIndexBuffer(&stream);
        EXPECT_EQ(null->GetStreamSource(0).buffer, positions->buffer.get());
        EXPECT_EQ(null->GetStreamSource(0).stride, 12);
        EXPECT_EQ(null->GetStreamSource(1).buffer, texCoords->buffer.get());
        EXPECT_EQ(null->GetStreamSource(1).stride, 8);
        // Asking again for the same format returns the cached declaration, so the pointers can be
        // compared directly.
        EXPECT_EQ(null->GetVertexDeclaration(), device.GetVertexDeclaration(format));
        EXPECT_EQ(null->GetIndices(), indices->buffer.get());
    }
    // Freed buffers are bound nowhere.
    for (DeviceBuffer* buffer : { positions, texCoords, indices }) {
        // The buffers are still bound on the platform at this point; freeing has to unbind them
        // first.
        device.FreeBuffer(buffer);
    }
    EXPECT_EQ(null->GetStreamSource(0).buffer, nullptr);
    EXPECT_EQ(null->GetStreamSource(1).buffer, nullptr);
    EXPECT_EQ(null->GetIndices(), nullptr);
}

TEST_F(RenderDeviceResources, RenderTargetsSwitchWithTheirDepthSurface)
{
    DeviceTexture* target = device.CreateTexture(32, 32, PixelFormat::A8R8G8B8, 1, true);
    device.SetRenderTarget(target, true, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(null->GetRenderTarget(), target->texture->GetSurfaceLevel(0));
    EXPECT_EQ(null->GetDepthStencilSurface(), target->depth.get());
    // Being the last call matters: the clear has to follow the switch of colour and depth
    // surfaces, or it would wipe the previous target. Opaque green packs to 0xFF00FF00.
    EXPECT_EQ(null->Calls().back(),
        (Gfx::DeviceCall { CallKind::Clear,
            { Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer, 0xFF00FF00u, Gfx::FloatBits(1.0f), 0 } }));
    device.SetRenderTarget(nullptr, false, Color());
    EXPECT_EQ(null->GetRenderTarget(), null->GetBackBuffer());
    // A null target brings back the back buffer together with the depth surface made along with
    // the device.
    EXPECT_EQ(null->GetDepthStencilSurface(), null->GetAutoDepthStencilSurface());
    device.FreeTexture(target);
}

TEST_F(RenderDeviceResources, AFreedTextureIsNeitherBoundNorTheTarget)
{
    DeviceTexture* target = device.CreateTexture(32, 32, PixelFormat::A8R8G8B8, 1, true);
    device.SetRenderTarget(target, false, Color());
    // The texture is now in use in two ways at once, as the target and on stage 6, and freeing it
    // has to undo both.
    device.SetTexture(6, target);
    device.FreeTexture(target);
    EXPECT_EQ(null->GetTexture(6), nullptr);
    EXPECT_EQ(null->GetRenderTarget(), null->GetBackBuffer());
    EXPECT_EQ(null->GetDepthStencilSurface(), null->GetAutoDepthStencilSurface());
}

TEST_F(RenderDeviceResources, DrawsMapThePrimitiveKinds)
{
    struct Case
    {
        int kind;
        Gfx::PrimitiveType type;
        // Four primitives need 3 x 4 = 12 indices as a triangle list and 2 x 4 = 8 as lines, but 4
        // + 2 = 6 as a strip or fan, where each triangle after the first adds one index.
        int indicesForFour;
    };
    for (const Case c : { Case { PrimitiveKind::TriangleList, Gfx::PrimitiveType::TriangleList, 12 },
             Case { PrimitiveKind::LineList, Gfx::PrimitiveType::LineList, 8 },
             Case { PrimitiveKind::TriangleStrip, Gfx::PrimitiveType::TriangleStrip, 6 },
             Case { PrimitiveKind::TriangleFan, Gfx::PrimitiveType::TriangleFan, 6 },
             Case { PrimitiveKind::PointList, Gfx::PrimitiveType::PointList, 4 },
             Case { 17, Gfx::PrimitiveType::TriangleList, 12 } }) {
        EXPECT_EQ(device.CreateDrawRange(0, 0, 4, 0, 4, c.kind).type, c.type) << c.kind;
        EXPECT_EQ(RenderDevice::IndexCount(c.kind, 4), c.indicesForFour) << c.kind;
        EXPECT_EQ(RenderDevice::PrimitiveCount(c.kind, c.indicesForFour), 4) << c.kind;
    }
    // 14 / 3 leaves two indices over, which are dropped.
    EXPECT_EQ(RenderDevice::PrimitiveCount(PrimitiveKind::TriangleList, 14), 4) << "whole primitives only";
}

TEST_F(RenderDeviceResources, ARangeTakesNewValuesInPlaceAndFreedDrawsNothing)
{
    DrawRange range = device.CreateDrawRange(1, 2, 3, 4, 5, PrimitiveKind::TriangleList);
    device.UpdateDrawRange(range, 10, 0, 20, 30, 6, PrimitiveKind::LineList);
    EXPECT_EQ(range.type, Gfx::PrimitiveType::LineList);
    EXPECT_EQ(range.baseVertex, 10);
    EXPECT_EQ(range.vertexCount, 20);
    EXPECT_EQ(range.startIndex, 30);
    EXPECT_EQ(range.primitiveCount, 6);
    device.FreeDrawRange(range);
    // A range is a plain value with no platform object behind it; a count of zero is what makes a
    // freed one draw nothing.
    EXPECT_EQ(range.primitiveCount, 0);
}

TEST(RenderDeviceElements, OnlyTheLayoutsTheDeviceDrawsPass)
{
    using namespace VertexUsage;
    using namespace ElementType;
    const struct
    {
        // Usage, type and component count must match together: three position floats pass and four
        // do not.
        VertexElement element;
        bool supported;
    } cases[] = {
        { { Position, Float32, 3 }, true },
        { { Normal, Float32, 3 }, true },
        { { Position, Float32, 4 }, false },
        { { TexCoord, Float32, 2 }, true },
        { { TexCoord, Int16, 2 }, false },
        { { VertexUsage::Color, UInt32, 1 }, true },
        { { VertexUsage::Color, UInt8, 4 }, false },
        { { Index, UInt16, 1 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderDevice::IsVertexElementSupported(c.element), c.supported)
            << c.element.usage << " " << c.element.elementType << " " << c.element.componentCount;
}

TEST_F(RenderDeviceResources, LightsFillFromTheSceneLight)
{
    DeviceLight light;
    light.type = LightType::Spot;
    // Elements 8 to 10 of the matrix give the light's direction and 12 to 14 its position, so this
    // light sits at (5, 0, 0) and points along -z.
    light.matrix.m[8] = 0.0f;
    light.matrix.m[10] = -1.0f;
    light.matrix.m[12] = 5.0f;
    light.attenuation = Vector3(1.0f, 2.0f, 3.0f);
    device.SetLight(7, &light);
    const Gfx::Light& slot = null->GetLight(7);
    EXPECT_EQ(slot.type, Gfx::LightType::Spot);
    EXPECT_EQ(slot.position, (std::array<float, 3> { 5.0f, 0.0f, 0.0f }));
    EXPECT_EQ(slot.direction, (std::array<float, 3> { 0.0f, 0.0f, -1.0f }));
    EXPECT_EQ(slot.attenuation2, 3.0f);
    // The test sets no cone angle, so this is the default: a quarter turn, in radians.
    EXPECT_FLOAT_EQ(slot.phi, 1.5707964f);
    EXPECT_TRUE(null->IsLightEnabled(7));

    null->ClearCalls();
    // Slots run from 0 to 7. One past the end is ignored without a call to the platform.
    device.SetLight(8, &light);
    EXPECT_TRUE(null->Calls().empty());
}
