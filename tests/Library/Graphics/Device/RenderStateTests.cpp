/*
 * Checks the path from engine render states to device calls. A RenderState, with an id, a value
 * and for some ids a stage, goes into a RenderStateCache, which drops repeats, translates the
 * value and calls the device. The null device records those calls, so the tests compare them
 * exactly or read back the state they leave. The RenderStateBlock tests cover the ordered lists of
 * states that the cache can save, apply and fill. After a device reset the cache is pushed to the
 * device again, and then the reset flag is cleared.
 */
#include "tests/Library/Graphics/NullDeviceFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Images/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

namespace Id = RenderStateId;
namespace V = RenderValue;

// A value that names nothing for any state.
constexpr uint32_t Unknown = 99;
using Gfx::CallKind;
using Gfx::DeviceCall;

// A device-wide call carries two arguments, the state and then the value. Stage and sampler calls
// put the stage first, so args[0] is the state for this kind only.
DeviceCall RenderCall(Gfx::RenderState state, uint32_t value)
{
    return { CallKind::SetRenderState, { uint32_t(state), value } };
}

DeviceCall StageCall(int stage, Gfx::StageState state, uint32_t value)
{
    return { CallKind::SetStageState, { uint32_t(stage), uint32_t(state), value } };
}

// Samplers use the same stage numbers as stage states but have a call kind of their own, so a
// filter sent as a stage state would not compare equal.
DeviceCall SamplerCall(int stage, Gfx::SamplerState state, uint32_t value)
{
    return { CallKind::SetSamplerState, { uint32_t(stage), uint32_t(state), value } };
}

// Holds one cache for tests in which states build up over several calls, while CallsFor translates
// a state in isolation. Both drive the same null device, so CallsFor wipes the record of calls
// made through the shared cache.
class StateCache : public NullDeviceTest
{
protected:
    // What one state sent to the device, on a fresh cache.
    std::vector<DeviceCall> CallsFor(const RenderState& state)
    {
        // A new cache holds nothing yet, so the state cannot be dropped as a repeat. The record is
        // cleared after the cache is built, which leaves just the calls of this one state.
        RenderStateCache fresh(device);
        null->ClearCalls();
        fresh.SetRenderState(state);
        return null->Calls();
    }

    // Built with the fixture object, before SetUp runs. Capabilities set later still take effect,
    // so the cache has to look them up when it translates and must not keep what it saw when it
    // was built.
    RenderStateCache cache { device };
};

// A device that lacks the capabilities the translation asks about.
class PoorDeviceStateCache : public StateCache
{
protected:
    void SetUp() override
    {
        Gfx::RenderCaps caps = Gfx::FixedFunctionCaps();
        // Clears a single bit; the other capabilities in this field stay as FixedFunctionCaps
        // gives them.
        caps.primitiveMiscCaps &= ~Gfx::PrimitiveMiscCaps::PerStageConstant;
        // A plain assignment and not a mask, so vertex fog is the one raster capability left.
        // Table fog and depth bias go with the rest.
        caps.rasterCaps = Gfx::RasterCaps::FogVertex;
        null->SetCaps(caps);
        // The base set-up runs last, so that it already works with the reduced capabilities.
        StateCache::SetUp();
    }
};

} // namespace

TEST_F(StateCache, AStateAlreadyHeldReachesTheDeviceOnceUnlessForced)
{
    // Only the first pass changes anything. The other two find both values in the cache, so six
    // sets end as two calls, in the order in which the states were first set.
    for (int i = 0; i < 3; ++i) {
        cache.SetRenderState(RenderState(Id::Lighting, 1u));
        cache.SetRenderState(RenderState(Id::MinFilter, 1u, 5));
    }
    EXPECT_EQ(null->Calls(),
        (std::vector<DeviceCall> { RenderCall(Gfx::RenderState::Lighting, 1),
            SamplerCall(5, Gfx::SamplerState::MinFilter, uint32_t(Gfx::TextureFilter::Linear)) }));
    null->ClearCalls();
    // Forcing skips the comparison with the held value, so three equal sets make three calls.
    for (int i = 0; i < 3; ++i) {
        cache.SetRenderState(RenderState(Id::Lighting, 1u), true);
    }
    EXPECT_EQ(null->CountCalls(CallKind::SetRenderState), 3);
}

TEST_F(StateCache, StatesWithoutACacheEntryAreLoggedAndIgnored)
{
    // Ids 43 and -1 lie outside the known states, and stages 8, -1 and 9 lie outside the eight
    // stages 0 to 7. Each is set with force, so it cannot pass unnoticed as a repeat, and reading
    // it back gives an empty entry.
    for (const RenderState& state : { RenderState(43, 1u), RenderState(-1, 1u), RenderState(Id::MinFilter, 1u, 8),
             RenderState(Id::AddressU, 1u, -1), RenderState::FromTexture(9, nullptr) }) {
        testing::internal::CaptureStdout();
        cache.SetRenderState(state, true);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("RenderStateCache: no render state"), std::string::npos)
            << state.id << "/" << state.stage;
        EXPECT_EQ(cache.GetRenderState(state.id, state.stage).id, Id::Empty);
    }
    testing::internal::CaptureStdout();
    // An empty state is no error: it is skipped without a message, even when forced. Restoring
    // saved states relies on this, because a saved list may hold empty entries.
    cache.SetRenderState(RenderState(), true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(null->Calls().empty());
}

TEST_F(StateCache, EngineValuesTranslateToDeviceStates)
{
    using RS = Gfx::RenderState;
    using SS = Gfx::StageState;
    using SM = Gfx::SamplerState;
    // Each row pairs one engine state with the single call it must cause. Unknown values have a
    // fallback per state, such as None for culling, Never for the depth test and Wrap for
    // addressing. Switches are reduced to 0 or 1, so an AlphaBlend of 5 arrives as 1. The ambient
    // colour is packed with alpha in the top byte, and its 0.5 becomes 127, or 7F, because 127.5
    // is cut and not rounded.
    const struct
    {
        RenderState state;
        DeviceCall call;
    } cases[] = {
        { RenderState(Id::Culling, V::CullClockwise), RenderCall(RS::CullMode, uint32_t(Gfx::Cull::Clockwise)) },
        { RenderState(Id::Culling, V::CullCounterClockwise),
            RenderCall(RS::CullMode, uint32_t(Gfx::Cull::CounterClockwise)) },
        { RenderState(Id::Culling, Unknown), RenderCall(RS::CullMode, uint32_t(Gfx::Cull::None)) },
        { RenderState(Id::AlphaBlend, 5u), RenderCall(RS::AlphaBlendEnable, 1) },
        { RenderState(Id::DepthFunction, Unknown), RenderCall(RS::ZFunc, uint32_t(Gfx::Compare::Never)) },
        { RenderState(Id::AlphaFunction, V::CompareGreaterEqual),
            RenderCall(RS::AlphaFunc, uint32_t(Gfx::Compare::GreaterEqual)) },
        { RenderState(Id::SourceBlend, V::BlendInverseBlendFactor),
            RenderCall(RS::SrcBlend, uint32_t(Gfx::Blend::InvBlendFactor)) },
        { RenderState(Id::DestinationBlend, Unknown), RenderCall(RS::DestBlend, uint32_t(Gfx::Blend::DestAlpha)) },
        { RenderState(Id::FillMode, V::FillWireframe), RenderCall(RS::FillMode, uint32_t(Gfx::Fill::Wireframe)) },
        { RenderState(Id::FillMode, Unknown), RenderCall(RS::FillMode, uint32_t(Gfx::Fill::Solid)) },
        { RenderState::FromFloat(Id::DepthBias, 0.5f), RenderCall(RS::DepthBias, 8) },
        { RenderState(Id::Ambient, Color(1.0f, 0.5f, 0.0f, 1.0f)), RenderCall(RS::Ambient, 0xFFFF7F00u) },
        { RenderState(Id::FogMode, V::FogSquaredExponential),
            RenderCall(RS::FogTableMode, uint32_t(Gfx::FogMode::Exp2)) },
        { RenderState(Id::FogMode, V::FogLinear), RenderCall(RS::FogTableMode, uint32_t(Gfx::FogMode::Linear)) },
        { RenderState(Id::FogMode, V::FogNone), RenderCall(RS::FogTableMode, uint32_t(Gfx::FogMode::None)) },
        { RenderState(Id::Fog, 1u), RenderCall(RS::FogEnable, 1) },
        { RenderState(Id::ColorOperation, V::OperationModulateInverseAlphaAddColor, 1),
            StageCall(1, SS::ColorOp, uint32_t(Gfx::TextureOp::ModulateInvAlphaAddColor)) },
        { RenderState(Id::AlphaOperation, Unknown, 1),
            StageCall(1, SS::AlphaOp, uint32_t(Gfx::TextureOp::SelectArg1)) },
        { RenderState(Id::ColorArgument1, V::ArgumentConstant, 2),
            StageCall(2, SS::ColorArg1, uint32_t(Gfx::TextureArg::Constant)) },
        { RenderState(Id::AlphaArgument2, V::ArgumentTexture, 2),
            StageCall(2, SS::AlphaArg2, uint32_t(Gfx::TextureArg::Texture)) },
        { RenderState(Id::AlphaArgument1, Unknown, 2),
            StageCall(2, SS::AlphaArg1, uint32_t(Gfx::TextureArg::Current)) },
        { RenderState(Id::StageConstant, 0x80FF0000u, 4), StageCall(4, SS::Constant, 0x80FF0000u) },
        { RenderState(Id::TexCoordIndex, V::TexCoordLastSet, 1), StageCall(1, SS::TexCoordIndex, 7) },
        { RenderState(Id::TexCoordIndex, V::TexCoordCameraSpacePosition, 1),
            StageCall(1, SS::TexCoordIndex, Gfx::TexCoordSource::CameraSpacePosition) },
        { RenderState(Id::TexCoordIndex, V::TexCoordCameraSpaceNormal, 1),
            StageCall(1, SS::TexCoordIndex, Gfx::TexCoordSource::CameraSpaceNormal) },
        { RenderState(Id::TexCoordIndex, Unknown, 1), StageCall(1, SS::TexCoordIndex, 0) },
        { RenderState(Id::TextureTransform, V::TransformFourProjected, 0),
            StageCall(0, SS::TextureTransformFlags, Gfx::TextureTransform::Count4 | Gfx::TextureTransform::Projected) },
        { RenderState(Id::TextureTransform, V::TransformTwoCoordinates, 0),
            StageCall(0, SS::TextureTransformFlags, Gfx::TextureTransform::Count2) },
        { RenderState(Id::MipFilter, V::FilterAnisotropic, 7),
            SamplerCall(7, SM::MipFilter, uint32_t(Gfx::TextureFilter::Anisotropic)) },
        { RenderState(Id::MagFilter, V::FilterNone, 7),
            SamplerCall(7, SM::MagFilter, uint32_t(Gfx::TextureFilter::None)) },
        { RenderState(Id::MaxAnisotropy, 4u, 7), SamplerCall(7, SM::MaxAnisotropy, 4) },
        { RenderState(Id::AddressU, V::AddressMirror, 3),
            SamplerCall(3, SM::AddressU, uint32_t(Gfx::TextureAddress::Mirror)) },
        { RenderState(Id::AddressV, V::AddressClamp, 3),
            SamplerCall(3, SM::AddressV, uint32_t(Gfx::TextureAddress::Clamp)) },
        { RenderState(Id::AddressV, Unknown, 3), SamplerCall(3, SM::AddressV, uint32_t(Gfx::TextureAddress::Wrap)) },
    };
    // The whole list of calls is compared, so an extra call fails as well as a wrong one. The id
    // and value are printed because all rows share this one check.
    for (const auto& c : cases) {
        EXPECT_EQ(CallsFor(c.state), std::vector<DeviceCall> { c.call }) << c.state.id << " = " << c.state.value;
    }
}

TEST_F(PoorDeviceStateCache, TranslationFallsBackToWhatTheDeviceHas)
{
    using RS = Gfx::RenderState;
    // Without table fog the same fog mode goes to the vertex fog state instead.
    EXPECT_EQ(CallsFor(RenderState(Id::FogMode, V::FogExponential)),
        std::vector<DeviceCall> { RenderCall(RS::FogVertexMode, uint32_t(Gfx::FogMode::Exp)) });
    // Switching fog on sends nothing on this device, although the fog mode above still does.
    EXPECT_TRUE(CallsFor(RenderState(Id::Fog, 1u)).empty());
    // The constant of stage 2 lands in the device-wide texture factor, so the stage number is lost
    // and a constant set for another stage would overwrite it. The constant argument below has to
    // fall back in the same way, or the stage would not read the value stored here.
    EXPECT_EQ(CallsFor(RenderState(Id::StageConstant, 0x12345678u, 2)),
        std::vector<DeviceCall> { RenderCall(RS::TextureFactor, 0x12345678u) });
    EXPECT_EQ(CallsFor(RenderState(Id::ColorArgument2, V::ArgumentConstant, 2)),
        std::vector<DeviceCall> { StageCall(2, Gfx::StageState::ColorArg2, uint32_t(Gfx::TextureArg::TextureFactor)) });

    // With neither kind of fog there is no state left to carry the mode, so no call is made. The
    // new capabilities count at once, although the device already exists.
    null->SetCaps({});
    EXPECT_TRUE(CallsFor(RenderState(Id::FogMode, V::FogExponential)).empty());
}

TEST_F(StateCache, CacheOnlyStatesChangeNothingOnTheDevice)
{
    // The shared cache is checked as well as the device: a state that is never sent must still be
    // remembered for whoever reads it back.
    for (const int id : { Id::AlphaTextureFilter, Id::Reserved24, Id::Reserved25 }) {
        EXPECT_TRUE(CallsFor(RenderState(id, 1u)).empty()) << id;
        cache.SetRenderState(RenderState(id, 1u));
        EXPECT_EQ(cache.GetRenderState(id).value, 1u) << id;
    }
}

TEST(RenderStateBlock, SettingAStateAgainReplacesItInPlace)
{
    RenderStateBlock block;
    block.Set(Id::Lighting, 1);
    block.Set(Id::MinFilter, 1, 2);
    block.Set(Id::MinFilter, 1, 3);
    // Lighting keeps slot 0 and takes the value 0. The next line changes slot 1 only, since the
    // entry for stage 3 has the same id but another stage. Five sets therefore leave three
    // entries.
    block.Set(Id::Lighting, 0);
    block.Set(Id::MinFilter, 2, 2);
    ASSERT_EQ(block.GetCount(), 3);
    EXPECT_EQ(block[0], RenderState(Id::Lighting, 0u));
    EXPECT_EQ(block[1], RenderState(Id::MinFilter, 2u, 2));
    EXPECT_EQ(block[2], RenderState(Id::MinFilter, 1u, 3));

    // The copy owns its entries, so clearing the original must not empty or change it.
    RenderStateBlock copy = block;
    block.Clear();
    EXPECT_EQ(block.GetCount(), 0);
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy[1], RenderState(Id::MinFilter, 2u, 2));
}

TEST(RenderStateBlock, LookupsComparisonAndMerging)
{
    RenderStateBlock block;
    block.Set(Id::Lighting, 1);
    block.Set(Id::MinFilter, 2, 3);
    EXPECT_EQ(block.Find(Id::MinFilter, 3), 1);
    EXPECT_EQ(block.Find(Id::MinFilter, 2), -1) << "the stage is part of the key";
    ASSERT_NE(block.GetState(Id::Lighting), nullptr);
    EXPECT_EQ(block.GetState(Id::Fog), nullptr);
    EXPECT_EQ(block.GetValue(Id::MinFilter, 3), 2u);
    // A state that is absent reads as 0, just like one that holds 0. Callers who need to tell them
    // apart use Find, which gives -1, or GetState, which gives null.
    EXPECT_EQ(block.GetValue(Id::Fog), 0u);

    RenderStateBlock reordered;
    reordered.Set(Id::MinFilter, 2, 3);
    reordered.Set(Id::Lighting, 1);
    EXPECT_TRUE(block == reordered) << "order does not matter";
    reordered.Set(Id::Lighting, 0);
    EXPECT_FALSE(block == reordered);
    RenderStateBlock longer = block;
    longer.Set(Id::Fog, 1);
    EXPECT_FALSE(block == longer);

    RenderStateBlock merged;
    merged.Set(Id::Lighting, 0);
    merged.Set(Id::Fog, 1);
    // Lighting is found and overwritten in slot 0, Fog is found with an equal value, and MinFilter
    // is new and goes to the end. The incoming block wins, but the order of the receiving block
    // stays.
    merged.SetStates(longer);
    ASSERT_EQ(merged.GetCount(), 3);
    EXPECT_EQ(merged[0], RenderState(Id::Lighting, 1u)) << "replaced in place";
    EXPECT_EQ(merged[1], RenderState(Id::Fog, 1u));
    EXPECT_EQ(merged[2], RenderState(Id::MinFilter, 2u, 3));
}

TEST_F(StateCache, TheDeviceWideStatesThatHoldAValueCopyIntoABlock)
{
    // A value of 0 still counts as held. An entry is left out because it was never set, not
    // because its value is zero.
    cache.SetRenderState(RenderState(Id::Culling, 0u));
    cache.SetRenderState(RenderState(Id::FogColor, 0xFF123456u));
    cache.SetRenderState(RenderState(Id::MinFilter, 1u, 2));
    RenderStateBlock block;
    cache.CopyDeviceWideStates(block);
    ASSERT_EQ(block.GetCount(), 2) << "stage states and empty entries stay out";
    EXPECT_EQ(block[0], RenderState(Id::Culling, 0u));
    EXPECT_EQ(block[1], RenderState(Id::FogColor, 0xFF123456u));
}

TEST(RenderStateBlock, BlocksGrowPastThePool)
{
    // More entries than the shared pool holds, in blocks that live together.
    std::vector<RenderStateBlock> blocks(40);
    // Each block gets 16 ids for each of 8 stages, 128 entries, and the 40 blocks hold 5120 at
    // once. The stage is the outer loop, so the last slot, 127, is the last id of stage 7.
    for (RenderStateBlock& block : blocks) {
        for (int stage = 0; stage < 8; ++stage) {
            for (int id = Id::FirstStageState; id <= Id::LastState; ++id) {
                block.Set(id, uint32_t(stage), stage);
            }
        }
    }
    EXPECT_EQ(blocks.back().GetCount(), 128);
    EXPECT_EQ(blocks.back()[127], RenderState(Id::LastState, 7u, 7));
}

TEST_F(StateCache, SavingStatesKeepsWhatTheyHeldBeforeAnyChange)
{
    cache.SetRenderState(RenderState(Id::Culling, V::CullCounterClockwise));
    cache.SetRenderState(RenderState(Id::AddressU, 0u, 1));
    RenderStateBlock changes;
    changes.Set(Id::Culling, 1);
    changes.Set(Id::AddressU, 0, 1);
    RenderStateBlock saved;
    // Both changes equal what the cache already holds, so there is nothing to restore and nothing
    // is saved.
    cache.SaveRenderStates(changes, saved);
    EXPECT_EQ(saved.GetCount(), 0);

    changes.Set(Id::Culling, 2);
    changes.Set(Id::Lighting, 1);
    RenderStateBlock more;
    more.Set(Id::Culling, 0);
    // Both lists are saved before either is applied, so the cache still holds the first culling
    // value, 1, each time. Culling is in both lists but is saved once, which leaves two entries.
    // Saving after the first SetRenderStates would record 2 instead of 1.
    cache.SaveRenderStates(changes, saved);
    cache.SaveRenderStates(more, saved);
    cache.SetRenderStates(changes);
    cache.SetRenderStates(more);
    ASSERT_EQ(saved.GetCount(), 2);
    EXPECT_EQ(saved[0], RenderState(Id::Culling, V::CullCounterClockwise));
    // Never set before: the empty entry, which restoring ignores.
    EXPECT_TRUE(saved[1].IsEmpty());
    cache.SetRenderStates(saved);
    EXPECT_EQ(cache.GetRenderState(Id::Culling).value, 1u);
}

TEST_F(StateCache, TheDefaultStatesReachTheDevice)
{
    cache.ApplyDefaultRenderStates();
    // Every device-wide state but the three kept only here and the clear
    // values, and every stage state but the texture.
    EXPECT_EQ(null->CountCalls(CallKind::SetRenderState), 27 - 3 - 2);
    // Each stage has 16 states: 9 go out as stage states, 6 as sampler states and 1 as the
    // texture.
    EXPECT_EQ(null->CountCalls(CallKind::SetStageState), 8 * 9);
    EXPECT_EQ(null->CountCalls(CallKind::SetSamplerState), 8 * 6);
    EXPECT_EQ(null->CountCalls(CallKind::SetTexture), 8);
    EXPECT_EQ(cache.GetRenderState(Id::ClearColor).value, 0xFFFF00FFu);
    EXPECT_EQ(null->GetStageState(0, Gfx::StageState::ColorOp), uint32_t(Gfx::TextureOp::Modulate));
    EXPECT_EQ(null->GetStageState(0, Gfx::StageState::AlphaArg1), uint32_t(Gfx::TextureArg::Diffuse));
    EXPECT_EQ(null->GetStageState(1, Gfx::StageState::ColorOp), uint32_t(Gfx::TextureOp::Disable));
    // By default a stage reads the coordinate set of its own number, here 5 at stage 5.
    EXPECT_EQ(null->GetStageState(5, Gfx::StageState::TexCoordIndex), 5u);
    EXPECT_EQ(null->GetSamplerState(5, Gfx::SamplerState::MaxAnisotropy), 1u);
    EXPECT_EQ(null->GetRenderState(Gfx::RenderState::CullMode), uint32_t(Gfx::Cull::CounterClockwise));
    // Float states travel as the bit pattern of the float, so 10.0 is sent as 0x41200000 and not
    // as the integer 10.
    EXPECT_EQ(null->GetRenderState(Gfx::RenderState::FogStart), Gfx::FloatBits(10.0f));
}

TEST_F(PoorDeviceStateCache, WithoutDepthBiasItsEntryStaysEmpty)
{
    null->SetCaps({});
    cache.ApplyDefaultRenderStates();
    // The state is dropped before it is stored, not just before it is sent. A later reapply of the
    // cache therefore has no depth bias to push either.
    EXPECT_TRUE(cache.GetRenderState(Id::DepthBias).IsEmpty());
    for (const DeviceCall& call : null->Calls()) {
        EXPECT_FALSE(call.kind == CallKind::SetRenderState && call.args[0] == uint32_t(Gfx::RenderState::DepthBias));
    }
}

TEST_F(StateCache, AResetPushesTheWholeCacheAgain)
{
    cache.ApplyDefaultRenderStates();
    cache.SetRenderState(RenderState(Id::Culling, V::CullClockwise));
    cache.SetRenderState(RenderState(Id::FogColor, 0xFF123456u));
    cache.SetRenderState(RenderState(Id::ColorOperation, 6u, 2));
    cache.SetRenderState(RenderState(Id::AddressV, 2u, 7));
    DeviceTexture* target = device.CreateTexture(8, 8, PixelFormat::A8R8G8B8, 1, true);
    // Reads the device and not the cache, which keeps its values through the loss. The alpha
    // operation of stage 0 is left at its default, so the defaults are covered along with the four
    // states changed above.
    const auto snapshot = [this] {
        return std::tuple { null->GetRenderState(Gfx::RenderState::CullMode),
            null->GetRenderState(Gfx::RenderState::FogColor), null->GetStageState(2, Gfx::StageState::ColorOp),
            null->GetSamplerState(7, Gfx::SamplerState::AddressV), null->GetStageState(0, Gfx::StageState::AlphaOp) };
    };
    const auto before = snapshot();

    null->SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    bool began = false;
    EXPECT_EQ(BeginFramePrints(began), "DeviceLost!\nRebuild!\nDeviceReset!\n");
    ASSERT_TRUE(began);
    // The reset must really have lost the states, or the equality at the end would prove nothing.
    // It also shows that beginning the frame does not restore them by itself.
    EXPECT_NE(snapshot(), before);
    ASSERT_TRUE(device.WasReset());
    // The device only raises a flag; pushing the states again is up to the caller, who lowers the
    // flag afterwards.
    cache.ReapplyRenderStates();
    device.ClearResetFlag();
    EXPECT_EQ(snapshot(), before);
    device.EndFrame();
    device.FreeTexture(target);
}
