// The terrain's texture-stage set-ups on the null device: what each shader
// and flag leaves in force, opacity and cross-fades, water scrolling, the
// shadow, and that nothing is sent twice.
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/World/TerrainRenderState.h"
#include "tests/Library/World/ArchetypeFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RenderStateId;
namespace Id = RenderStateId;
using namespace RenderValue;

// Drives a real TerrainRenderState and reads back what it left in force. A test builds an
// archetype with the settings it needs, sets it up through Draw or by single setters, then checks
// the states.
class TerrainRenderStateTest : public ArchetypeTest
{
protected:
    // An archetype of one cube with these root settings.
    std::unique_ptr<TerrainArchetype> Archetype(
        const std::string& name, const std::function<void(Kit::BoneAttributes&)>& settings)
    {
        // The settings go into the model's root before it passes through Loaded, so an archetype
        // gets its shader and flags by being read, just as its cube does.
        ArchetypeModel model(name);
        settings(model.Settings());
        model.Lod(name + "L0");
        return Loaded(model, name);
    }

    // Stage -1 is for states that belong to no stage, such as the alpha test. The value comes from
    // the cache in front of the device, so it tells what is in force but not how often it was
    // sent; StateCalls answers that.
    uint32_t State(int id, int stage = -1) const { return graphics->GetRenderStateCache(id, stage).value; }
    // The device's texture transform of a stage.
    float TextureMatrix(int stage, int element) const
    {
        // The matrix is stored row by row. A transform of two coordinates keeps its offset in the
        // third row, so element 8 moves U and element 9 moves V.
        return Null().GetTransform(Gfx::TextureTransformOf(stage))[size_t(element)];
    }
    // Adds up the three kinds of state call. Texture transforms are not among them.
    int StateCalls() const
    {
        return Count(Gfx::CallKind::SetRenderState) + Count(Gfx::CallKind::SetStageState)
            + Count(Gfx::CallKind::SetSamplerState);
    }

    // Sets up an element the way an element list draws it, and applies.
    void Draw(TerrainRenderState& states, const TerrainArchetype& archetype, float alpha, float fade = 1.0f,
        bool depthWrite = true)
    {
        // Time stays at 0, so water drawn this way has no scroll offset. The default fade of 1
        // with depth writes on stands for a mesh that is not cross-fading.
        states.SetArchetype(archetype);
        states.SetAlpha(alpha);
        states.SetTime(0.0f);
        states.SetFade(fade, depthWrite);
        states.Apply();
    }
};

TEST_F(TerrainRenderStateTest, ConstructionSendsTheTerrainsBaseStates)
{
    // These states first get the opposite of what is expected below, so that those checks cannot
    // pass on values left from before.
    for (const int id : { AlphaTest, DepthWrite, DepthTest })
        graphics->SetRenderState(RenderState(id, Off));
    graphics->SetRenderState(RenderState(Id::Culling, CullNone));
    graphics->SetRenderState(RenderState(AddressU, AddressClamp, 1));
    // Neither an archetype nor Apply follows: the constructor alone must send the states.
    TerrainRenderState states(0, nullptr);
    EXPECT_EQ(State(AlphaTest), On);
    // With greater-or-equal, a texel of alpha 128 is still drawn and one of 127 is dropped.
    EXPECT_EQ(State(AlphaReference), 128u);
    EXPECT_EQ(State(AlphaFunction), CompareGreaterEqual);
    EXPECT_EQ(State(AlphaBlend), Off);
    EXPECT_EQ(State(SourceBlend), BlendSourceAlpha);
    EXPECT_EQ(State(DestinationBlend), BlendInverseSourceAlpha);
    EXPECT_EQ(State(Id::Culling), CullCounterClockwise);
    EXPECT_EQ(State(DepthWrite), On);
    EXPECT_EQ(State(DepthTest), On);
    EXPECT_EQ(State(AddressU, 1), AddressWrap);
}

TEST_F(TerrainRenderStateTest, EachShaderSetsItsStagesAndLightingModeOneDoublesTheLight)
{
    const auto lit = Archetype("Lit", [](auto&) {});
    const auto path = Archetype("Path", [](auto& a) { a.Int("SHADER", 2); });
    // The first argument is the lighting mode. Mode 1 multiplies texture and light and doubles the
    // product, so a light of 0.5 leaves the texture as it is; mode 0 multiplies only.
    TerrainRenderState states(1, nullptr);
    Draw(states, *lit, 1.0f);
    EXPECT_EQ(states.GetCurrentShader(), 1);
    EXPECT_EQ(State(ColorOperation, 0), OperationModulate2x);
    EXPECT_EQ(State(ColorArgument1, 0), ArgumentDiffuse);
    EXPECT_EQ(State(ColorArgument2, 0), ArgumentTexture);
    // A disabled colour operation ends the chain, so whatever later stages still hold has no
    // effect.
    EXPECT_EQ(State(ColorOperation, 1), OperationDisable);

    Draw(states, *path, 1.0f);
    // The path lays two textures over each other before lighting them. Stage 0 passes the first
    // one on, stage 1 mixes in the second by the vertex alpha, and the doubling moves to stage 2.
    // At a vertex alpha of 0.25 the result is a quarter of the second texture and three quarters
    // of the first.
    EXPECT_EQ(State(ColorOperation, 0), OperationSelectArgument1);
    EXPECT_EQ(State(ColorArgument1, 0), ArgumentTexture);
    EXPECT_EQ(State(ColorOperation, 1), OperationBlendDiffuseAlpha);
    EXPECT_EQ(State(ColorArgument1, 1), ArgumentTexture);
    EXPECT_EQ(State(ColorArgument2, 1), ArgumentCurrent);
    EXPECT_EQ(State(ColorOperation, 2), OperationModulate2x);
    EXPECT_EQ(State(ColorArgument2, 2), ArgumentCurrent);
    EXPECT_EQ(State(ColorOperation, 3), OperationDisable);

    // Stage 0 still holds the path's select operation when this second object draws, so it has to
    // send its own.
    TerrainRenderState plain(0, nullptr);
    Draw(plain, *lit, 1.0f);
    EXPECT_EQ(State(ColorOperation, 0), OperationModulate);
}

TEST_F(TerrainRenderStateTest, AnOpaqueArchetypeAtHalfOpacityBlendsWithTheConstant)
{
    const auto lit = Archetype("Lit", [](auto&) {});
    TerrainRenderState states(0, nullptr);
    Draw(states, *lit, 0.5f);
    EXPECT_TRUE(states.IsBlending());
    EXPECT_EQ(State(AlphaBlend), On);
    EXPECT_EQ(State(AlphaTest), Off);
    // The texture's alpha has no say here: stage 0 takes its alpha from the constant, which
    // carries the opacity in all four channels.
    EXPECT_EQ(State(AlphaOperation, 0), OperationSelectArgument1);
    EXPECT_EQ(State(AlphaArgument1, 0), ArgumentConstant);
    EXPECT_EQ(State(StageConstant, 0), PackArgb(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(State(AlphaOperation, 1), OperationDisable);
    // Alpha times fade, and within a hair of 1 is opaque.
    Draw(states, *lit, 0.5f, 2.0f);
    // 0.5 times 2.0 gives 1, which ends the blending. The constant follows to full white, so no
    // half opacity is left behind in it.
    EXPECT_FALSE(states.IsBlending());
    EXPECT_EQ(State(AlphaBlend), Off);
    EXPECT_EQ(State(StageConstant, 0), 0xFFFFFFFFu);
}

TEST_F(TerrainRenderStateTest, ATransparentArchetypeTestsAlphaHarderWhenOpaqueThanWhileFading)
{
    const auto leaves = Archetype("Leaves", [](auto& a) { a.Int("TRANSPARENT", 1); });
    TerrainRenderState states(0, nullptr);
    // At full opacity the alpha test alone cuts out the leaves, and depth can be written as for a
    // solid mesh.
    Draw(states, *leaves, 1.0f);
    EXPECT_EQ(State(AlphaTest), On);
    EXPECT_EQ(State(AlphaReference), 128u);
    EXPECT_EQ(State(AlphaBlend), Off);
    EXPECT_EQ(State(AlphaOperation, 0), OperationSelectArgument1);
    EXPECT_EQ(State(AlphaArgument1, 0), ArgumentTexture);
    EXPECT_EQ(State(DepthWrite), On);

    Draw(states, *leaves, 1.0f, 0.5f, false);
    // The tested alpha is now texture times fade. A texel of alpha 128 comes to about 64 at half
    // fade and would fail the usual reference of 128, thinning the leaves out; against 32 it
    // stays.
    EXPECT_EQ(State(AlphaReference), 32u);
    EXPECT_EQ(State(AlphaBlend), On);
    EXPECT_EQ(State(AlphaOperation, 0), OperationModulate);
    EXPECT_EQ(State(AlphaArgument1, 0), ArgumentConstant);
    EXPECT_EQ(State(AlphaArgument2, 0), ArgumentTexture);
    // This follows the second argument of SetFade, which Draw passed as false.
    EXPECT_EQ(State(DepthWrite), Off);
}

TEST_F(TerrainRenderStateTest, WaterScrollsItsLayersAndKeepsItsOwnAlpha)
{
    const auto pond = Archetype("Pond", [](auto& a) {
        a.Int("SHADER", 3)
            .Int("TRANSPARENT", 1)
            .Float("U1", 0.5f)
            .Float("V1", 0.25f)
            .Float("U2", -1.0f)
            .Float("V2", 2.0f);
    });
    const auto lit = Archetype("Lit", [](auto&) {});
    TerrainRenderState states(0, nullptr);
    // Draw would fix the time at 0 and hide the scrolling, so the setters are called one by one.
    states.SetArchetype(*pond);
    states.SetAlpha(0.5f);
    states.SetTime(2.0f);
    states.SetFade(1.0f, true);
    states.Apply();
    EXPECT_FALSE(states.CanCrossFade());
    EXPECT_EQ(State(AlphaBlend), On);
    // Water never tests alpha, and opacity leaves its stage-0 alpha alone.
    EXPECT_EQ(State(AlphaTest), Off);
    EXPECT_EQ(State(AlphaOperation, 0), OperationSelectArgument1);
    EXPECT_EQ(State(AlphaArgument1, 0), ArgumentTexture);
    // The second layer reads its own set of coordinates, so the two can move apart.
    EXPECT_EQ(State(Id::TexCoordIndex, 1), 1u);
    EXPECT_EQ(State(Id::TextureTransform, 0), TransformTwoCoordinates);
    EXPECT_EQ(State(Id::TextureTransform, 1), TransformTwoCoordinates);
    // Each offset is speed times time, here 2 seconds: 0.5 gives 1, 0.25 gives 0.5, -1 gives -2
    // and 2 gives 4. Whole turns are not taken off.
    EXPECT_FLOAT_EQ(TextureMatrix(0, 8), 1.0f);
    EXPECT_FLOAT_EQ(TextureMatrix(0, 9), 0.5f);
    EXPECT_FLOAT_EQ(TextureMatrix(1, 8), -2.0f);
    EXPECT_FLOAT_EQ(TextureMatrix(1, 9), 4.0f);

    // Leaving water puts the coordinates and transforms back first.
    states.SetArchetype(*lit);
    // Apply has not been called since the change, so SetArchetype itself must have sent what is
    // checked here.
    EXPECT_TRUE(states.CanCrossFade());
    EXPECT_EQ(State(Id::TexCoordIndex, 0), 0u);
    EXPECT_EQ(State(Id::TexCoordIndex, 1), 1u);
    EXPECT_EQ(State(Id::TextureTransform, 0), TransformOff);
    EXPECT_EQ(State(Id::TextureTransform, 1), TransformOff);
    EXPECT_FLOAT_EQ(TextureMatrix(0, 8), 0.0f);
    EXPECT_FLOAT_EQ(TextureMatrix(1, 9), 0.0f);
}

TEST_F(TerrainRenderStateTest, StampsDrawWithoutDepthWritesAndCullingFollowsTheArchetype)
{
    const auto straw = Archetype("Straw", [](auto& a) { a.Int("ISSTAMP", 1); });
    const auto hedge = Archetype("Hedge", [](auto& a) { a.Int("BACKFACECULLING", 0); });
    const auto lit = Archetype("Lit", [](auto&) {});
    TerrainRenderState states(0, nullptr);
    // Draw asks for depth writes, but the stamp setting overrules it. The hedge after it must get
    // them back.
    Draw(states, *straw, 1.0f);
    EXPECT_EQ(State(DepthWrite), Off);
    Draw(states, *hedge, 1.0f);
    EXPECT_EQ(State(DepthWrite), On);
    EXPECT_EQ(State(Id::Culling), CullNone);
    // Drawn after the hedge, this shows that culling returns; an archetype without the setting
    // culls its back faces.
    Draw(states, *lit, 1.0f);
    EXPECT_EQ(State(Id::Culling), CullCounterClockwise);
}

TEST_F(TerrainRenderStateTest, OnlyChangesReachTheDevice)
{
    const auto lit = Archetype("Lit", [](auto&) {});
    TerrainRenderState states(0, nullptr);
    Draw(states, *lit, 0.5f);
    // The first draw settles the states. Clearing the calls after it leaves only the repeats to be
    // counted.
    Null().ClearCalls();
    Draw(states, *lit, 0.5f);
    Draw(states, *lit, 0.5f + 1e-8f);
    EXPECT_EQ(StateCalls(), 0);
    // Both 0.5 and 0.75 blend, so operations and tests stay as they are and only the opacity value
    // differs.
    Draw(states, *lit, 0.75f);
    // The stage constant alone.
    EXPECT_EQ(StateCalls(), 1);
}

TEST_F(TerrainRenderStateTest, TheShadowFallsOnTheStageOfTheShaderWhileFocused)
{
    const auto lit = Archetype("Lit", [](auto&) {});
    const auto path = Archetype("Path", [](auto& a) { a.Int("SHADER", 2); });
    const auto pond = Archetype("Pond", [](auto& a) { a.Int("SHADER", 3); });
    ProjectedShadow shadow(32, 32, 1.0f);
    TerrainRenderState states(0, &shadow);
    // With this index the stage takes the vertex position in camera space as its coordinates
    // instead of a set from the mesh, which is how a texture is projected onto it.
    const uint32_t projected = TexCoordCameraSpacePosition;

    Draw(states, *path, 1.0f);
    EXPECT_TRUE(states.IsProjecting());
    // The shadow takes the first stage the shader leaves free: 3 after the path's three stages, 1
    // after the single stage of the plain shader.
    EXPECT_EQ(State(Id::TexCoordIndex, 3), projected);
    EXPECT_EQ(State(ColorOperation, 3), OperationModulate);
    // Focus off takes it away before the next mesh.
    states.SetFocus(false);
    // The archetype is unchanged, so the loss of focus alone must make Apply clear the stage.
    states.Apply();
    EXPECT_FALSE(states.IsProjecting());
    EXPECT_EQ(State(ColorOperation, 3), OperationDisable);

    states.SetFocus(true);
    Draw(states, *lit, 1.0f);
    EXPECT_EQ(State(Id::TexCoordIndex, 1), projected);
    Draw(states, *pond, 1.0f);
    // Water gets no shadow even in focus. Its second layer needs stage 1, so the projected
    // coordinates the plain mesh left there must be gone.
    EXPECT_FALSE(states.IsProjecting());
    EXPECT_NE(State(Id::TexCoordIndex, 1), projected);

    // The pond was drawn last, so End has its scrolling to undo as well as the base states to
    // restore.
    states.End();
    EXPECT_EQ(states.GetCurrentShader(), 0);
    EXPECT_EQ(State(Id::TextureTransform, 0), TransformOff);
    EXPECT_EQ(State(Id::Culling), CullCounterClockwise);
    EXPECT_EQ(State(DepthWrite), On);
    EXPECT_EQ(State(AlphaOperation, 2), OperationDisable);
    EXPECT_EQ(State(AlphaReference), 128u);
}

} // namespace
