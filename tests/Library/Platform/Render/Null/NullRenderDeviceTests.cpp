/*
 * Drives the null render device through its public calls and checks three things it keeps: the
 * result codes, the state it remembers and the list of calls it recorded. Fixture tests start from
 * a device already created at 800 x 600, while the caps tests build a bare one because they change
 * its abilities first. Device loss is simulated: a test puts the device into a loss state and a
 * successful Reset brings it out again, with default state and new back buffer.
 */
#include "Library/Platform/Render/CreatedNullDevice.h"

#include "Library/Platform/Render/Gl/GlRenderDevice.h"
#include "Library/Platform/Render/RenderDeviceFactory.h"

using namespace Gfx;

using NullRenderDeviceTest = CreatedNullDevice;

TEST(RenderDeviceFactory, MakesDevicesByName)
{
    // The owning temporary lives until the comparison is done, so the raw pointer from the cast is
    // still valid there.
    EXPECT_NE(dynamic_cast<NullRenderDevice*>(CreateRenderDevice("null").get()), nullptr);
    EXPECT_NE(dynamic_cast<GlRenderDevice*>(CreateRenderDevice("gl").get()), nullptr) << "made, not yet created";
    // An unknown name gives null, not a fallback device, so callers have to check the result.
    EXPECT_EQ(CreateRenderDevice("software"), nullptr);
}

TEST_F(NullRenderDeviceTest, BackBufferHasThePresentSizeAndIsTheFirstTarget)
{
    EXPECT_EQ(device.GetBackBuffer()->GetWidth(), 800);
    EXPECT_EQ(device.GetBackBuffer()->GetHeight(), 600);
    // Nothing has been bound yet, so these are the surfaces the device picked for itself during
    // creation.
    EXPECT_EQ(device.GetRenderTarget(), device.GetBackBuffer());
    EXPECT_EQ(device.GetDepthStencilSurface(), device.GetAutoDepthStencilSurface());
    EXPECT_EQ(device.GetViewport(), (Viewport { 0, 0, 800, 600, 0.0f, 1.0f }));
    // The fixture has already created the device, and a second Create is refused rather than
    // treated as a reset.
    EXPECT_EQ(device.Create({}), RenderResult::InvalidCall);
}

TEST_F(NullRenderDeviceTest, StartsWithTheFixedFunctionDefaults)
{
    EXPECT_EQ(device.GetRenderState(RenderState::CullMode), uint32_t(Cull::CounterClockwise));
    EXPECT_EQ(device.GetRenderState(RenderState::Lighting), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::ZFunc), uint32_t(Compare::LessEqual));
    EXPECT_EQ(device.GetRenderState(RenderState::SrcBlend), uint32_t(Blend::One));
    EXPECT_EQ(device.GetRenderState(RenderState::DestBlend), uint32_t(Blend::Zero));
    // At the start stage 0 multiplies colour but passes its first alpha argument through, and
    // stage 1 is disabled.
    EXPECT_EQ(device.GetStageState(0, StageState::ColorOp), uint32_t(TextureOp::Modulate));
    EXPECT_EQ(device.GetStageState(0, StageState::AlphaOp), uint32_t(TextureOp::SelectArg1));
    EXPECT_EQ(device.GetStageState(1, StageState::ColorOp), uint32_t(TextureOp::Disable));
    // The default coordinate set depends on the stage: stage 0 uses set 0, stage 3 uses set 3.
    // Filling this state with one shared value would break the loop from stage 1 on.
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        EXPECT_EQ(device.GetStageState(stage, StageState::TexCoordIndex), uint32_t(stage));
    }
    EXPECT_EQ(device.GetTransform(TransformType::Projection), IdentityMatrix);
    EXPECT_FALSE(device.IsLightEnabled(0));
}

TEST_F(NullRenderDeviceTest, RecordsEveryStateCallInOrderAndRemembersTheValues)
{
    // The comparison below is exact in content and order, so anything recorded earlier has to be
    // dropped first.
    device.ClearCalls();
    Light light;
    light.type = LightType::Spot;
    light.phi = 1.5f;
    Matrix projection = IdentityMatrix;
    // One element differs from identity, so reading the matrix back cannot pass on the default
    // value alone.
    projection[14] = -5.0f;

    device.SetRenderState(RenderState::FogEnable, 1);
    device.SetStageState(3, StageState::ColorArg1, uint32_t(TextureArg::Constant));
    device.SetSamplerState(2, SamplerState::AddressU, uint32_t(TextureAddress::Clamp));
    device.SetTransform(TransformType::Projection, projection);
    device.SetLight(4, light);
    device.LightEnable(4, true);

    // SetTransform and SetLight record just the slot they change, not the matrix or the light.
    // Their contents are therefore checked through the getters further down. LightEnable records
    // its flag as 1.
    const std::vector<DeviceCall> expected = {
        { CallKind::SetRenderState, { uint32_t(RenderState::FogEnable), 1 } },
        { CallKind::SetStageState, { 3, uint32_t(StageState::ColorArg1), uint32_t(TextureArg::Constant) } },
        { CallKind::SetSamplerState, { 2, uint32_t(SamplerState::AddressU), uint32_t(TextureAddress::Clamp) } },
        { CallKind::SetTransform, { uint32_t(TransformType::Projection) } },
        { CallKind::SetLight, { 4 } },
        { CallKind::LightEnable, { 4, 1 } },
    };
    EXPECT_EQ(device.Calls(), expected);
    EXPECT_EQ(device.GetRenderState(RenderState::FogEnable), 1u);
    EXPECT_EQ(device.GetStageState(3, StageState::ColorArg1), uint32_t(TextureArg::Constant));
    EXPECT_EQ(device.GetSamplerState(2, SamplerState::AddressU), uint32_t(TextureAddress::Clamp));
    EXPECT_EQ(device.GetTransform(TransformType::Projection), projection);
    EXPECT_EQ(device.GetLight(4), light);
    EXPECT_TRUE(device.IsLightEnabled(4));
}

TEST_F(NullRenderDeviceTest, IgnoresIndicesOutsideItsTables)
{
    device.ClearCalls();
    // Valid indices run from 0 to the limit minus one, so the limit itself and -1 are the nearest
    // bad values on either side. A rejected call must leave no record, or the list would show
    // state changes that did not happen.
    device.SetStageState(MaxTextureStages, StageState::ColorOp, 1);
    device.SetSamplerState(-1, SamplerState::MagFilter, 1);
    device.SetTexture(MaxTextureStages, nullptr);
    device.SetLight(MaxLights, Light {});
    device.LightEnable(-1, true);
    device.SetStreamSource(MaxStreams, nullptr, 0, 0);
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(NullRenderDeviceTest, RecordsResourceCreationWithItsArguments)
{
    device.ClearCalls();
    auto target = device.CreateTexture(256, 128, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    auto depth = device.CreateDepthStencilSurface(256, 128, Format::D16);
    auto indices = device.CreateIndexBuffer(60, Format::Index16);

    // Arguments are recorded in parameter order with enums widened to uint32_t. The depth surface
    // and index buffer entries carry no pool, because their create calls take none.
    const std::vector<DeviceCall> expected = {
        { CallKind::CreateTexture,
            { 256, 128, 1, Usage::RenderTarget, uint32_t(Format::A8R8G8B8), uint32_t(Pool::Default) } },
        { CallKind::CreateDepthStencilSurface, { 256, 128, uint32_t(Format::D16) } },
        { CallKind::CreateIndexBuffer, { 60, uint32_t(Format::Index16) } },
    };
    EXPECT_EQ(device.Calls(), expected);
    EXPECT_EQ(device.CountCalls(CallKind::CreateTexture), 1);
}

TEST_F(NullRenderDeviceTest, SceneBracketCannotNestAndPresentWaitsForItsEnd)
{
    // The scene is a single open or closed flag, not a counter. The second BeginScene fails
    // without disturbing the open scene, so one EndScene closes it and Present works again.
    EXPECT_EQ(device.EndScene(), RenderResult::InvalidCall);
    EXPECT_EQ(device.BeginScene(), RenderResult::Ok);
    EXPECT_EQ(device.BeginScene(), RenderResult::InvalidCall);
    EXPECT_EQ(device.Present(), RenderResult::InvalidCall);
    EXPECT_EQ(device.EndScene(), RenderResult::Ok);
    EXPECT_EQ(device.Present(), RenderResult::Ok);
}

TEST_F(NullRenderDeviceTest, LostDeviceSkipsUntilItCanBeReset)
{
    // In the Lost state even Reset fails; the device has to move on to NotReset before a reset can
    // succeed.
    device.SimulateDeviceLoss(DeviceLoss::Lost);
    EXPECT_EQ(device.TestCooperativeLevel(), RenderResult::DeviceLost);
    EXPECT_EQ(device.Present(), RenderResult::DeviceLost);
    EXPECT_EQ(device.Reset({}), RenderResult::DeviceLost);

    device.SimulateDeviceLoss(DeviceLoss::NotReset);
    EXPECT_EQ(device.TestCooperativeLevel(), RenderResult::DeviceNotReset);
    // The next two resets fail and use up the count, then the third succeeds. The device stays
    // resettable in between, so a caller can simply retry without a new loss being simulated.
    device.FailResets(2);
    EXPECT_EQ(device.Reset({}), RenderResult::DeviceLost);
    EXPECT_EQ(device.Reset({}), RenderResult::DeviceLost);
    EXPECT_EQ(device.Reset({}), RenderResult::Ok);
    EXPECT_EQ(device.TestCooperativeLevel(), RenderResult::Ok);
}

TEST_F(NullRenderDeviceTest, ResetIsRefusedWhileADefaultPoolResourceLives)
{
    auto target = device.CreateTexture(64, 64, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    auto depth = device.CreateDepthStencilSurface(64, 64, Format::D16);
    // This managed texture stays alive to the end, which shows that managed resources do not block
    // a reset.
    auto managed = device.CreateTexture(64, 64, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    device.SimulateDeviceLoss(DeviceLoss::NotReset);

    // Two default pool resources are alive here. Releasing the target still leaves the depth
    // surface, so the second try fails too, and the third passes once both are gone.
    EXPECT_EQ(device.Reset({}), RenderResult::InvalidCall);
    target.reset();
    EXPECT_EQ(device.Reset({}), RenderResult::InvalidCall);
    depth.reset();
    EXPECT_EQ(device.Reset({}), RenderResult::Ok);
}

TEST_F(NullRenderDeviceTest, ResetRestoresDefaultsAndTheBackBufferOfTheNewSize)
{
    auto target = device.CreateTexture(64, 64, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    device.SetRenderTarget(target->GetSurfaceLevel(0));
    device.SetRenderState(RenderState::Lighting, 0);
    device.LightEnable(2, true);
    // The texture goes away while its surface is still the render target, because Reset would
    // refuse to run with it alive. Reset must then bind the back buffer again.
    target.reset();

    PresentParameters larger;
    larger.backBufferWidth = 1024;
    larger.backBufferHeight = 768;
    // No loss was simulated: a healthy device can be reset as well, here to change its size.
    ASSERT_EQ(device.Reset(larger), RenderResult::Ok);

    EXPECT_EQ(device.GetRenderState(RenderState::Lighting), 1u);
    EXPECT_FALSE(device.IsLightEnabled(2));
    EXPECT_EQ(device.GetRenderTarget(), device.GetBackBuffer());
    EXPECT_EQ(device.GetBackBuffer()->GetWidth(), 1024);
    EXPECT_EQ(device.GetViewport().height, 768);
}

TEST(NullRenderDeviceCaps, TestsCanTakeCapabilitiesAndFormatsAway)
{
    NullRenderDevice device;
    RenderCaps caps = FixedFunctionCaps();
    // The bit has to be set in the default caps, or clearing it would prove nothing.
    EXPECT_TRUE(caps.rasterCaps & RasterCaps::DepthBias);
    caps.rasterCaps &= ~RasterCaps::DepthBias;
    // Both overrides are made before Create and must survive it.
    device.SetCaps(caps);
    device.SetFormatSupported(Format::R5G6B5, false);
    ASSERT_EQ(device.Create({}), RenderResult::Ok);

    EXPECT_FALSE(device.GetCaps().rasterCaps & RasterCaps::DepthBias);
    EXPECT_EQ(device.CheckTextureFormat(Format::R5G6B5, Usage::None), RenderResult::Unsupported);
    // Creation follows the same answer as CheckTextureFormat and returns null for the format taken
    // away, while other formats keep working.
    EXPECT_EQ(device.CreateTexture(4, 4, 1, Usage::None, Format::R5G6B5, Pool::Managed), nullptr);
    EXPECT_EQ(device.CheckTextureFormat(Format::X1R5G5B5, Usage::None), RenderResult::Ok);
}

TEST(NullRenderDeviceCaps, PaletteTexturesAreNeverSupported)
{
    NullRenderDevice device;
    // Asking for P8 explicitly does not override the refusal, and the check answers even though
    // Create was not called.
    device.SetFormatSupported(Format::P8, true);
    EXPECT_EQ(device.CheckTextureFormat(Format::P8, Usage::None), RenderResult::Unsupported);
}
