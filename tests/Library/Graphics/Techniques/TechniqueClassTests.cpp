/*
 * Runs the ready-made techniques one at a time and checks what each leaves in the render state
 * cache, in its pass and closing blocks or in its matrices. Tests of the live effect go through
 * Apply, or Begin, ApplyPass and End, and then read the cache. Tests of what a constructor or
 * setter chooses read GetPass(0) and the closing block directly, with nothing applied. The last
 * test checks the same Begin and End pairing on a camera render target, which has to hand back the
 * previous target and matrices.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Cameras/CameraRenderTarget.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/AlphaSortTechnique.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/CullTechnique.h"
#include "Library/Graphics/Techniques/EffectTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectTechnique.h"
#include "Library/Graphics/Techniques/TextureAnimationTechnique.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RenderStateId;

namespace {

class TechniqueClassTest : public GraphicsTest
{
protected:
    // A stage of -1 is for states that belong to no texture stage, such as DepthTest; per-stage
    // states such as StageConstant need their stage number. Values come back as raw 32-bit words,
    // which is why the expected enums are cast to uint32_t.
    uint32_t Cached(int id, int stage = -1) const { return graphics->GetRenderStateCache(id, stage).value; }
};

TEST_F(TechniqueClassTest, ZTechniqueTurnsBackOnOnlyWhatItSwitchedOff)
{
    // Both states start at 1, so the zeros after Apply can only come from the technique's pass.
    graphics->SetRenderState(RenderState(DepthTest, 1));
    graphics->SetRenderState(RenderState(DepthWrite, 1));
    ZTechnique off(false, false);
    // With false nothing is saved, so the ones read after End must come from the technique's own
    // closing block.
    off.Apply(false);
    EXPECT_EQ(Cached(DepthTest), 0u);
    EXPECT_EQ(Cached(DepthWrite), 0u);
    off.End();
    EXPECT_EQ(Cached(DepthTest), 1u);
    EXPECT_EQ(Cached(DepthWrite), 1u);

    // Switching on leaves nothing to undo, so the closing block is empty and both states stay on
    // after End.
    ZTechnique on(true, true);
    EXPECT_EQ(on.GetClosingStates().GetCount(), 0);
}

TEST_F(TechniqueClassTest, AlphaSortSplitsOpaqueFromTheRestAndEndsWithTheTestOff)
{
    AlphaSortTechnique sort;
    ASSERT_EQ(sort.GetPassCount(), 2);
    sort.Begin(false);
    // Pass 0 keeps only pixels with alpha >= 255, the fully opaque ones; alpha 254 already falls
    // to pass 1.
    sort.ApplyPass(0);
    EXPECT_EQ(Cached(AlphaTest), 1u);
    EXPECT_EQ(Cached(AlphaFunction), uint32_t(RenderValue::CompareGreaterEqual));
    EXPECT_EQ(Cached(AlphaReference), 255u);
    sort.ApplyPass(1);
    // Test and reference stay: alpha < 255 is exactly what pass 0 left out.
    EXPECT_EQ(Cached(AlphaTest), 1u);
    EXPECT_EQ(Cached(AlphaFunction), uint32_t(RenderValue::CompareLess));
    EXPECT_EQ(Cached(AlphaReference), 255u);
    sort.End();
    // Begin(false) saved nothing, so this zero is set by the closing block and does not depend on
    // the state before Begin.
    EXPECT_EQ(Cached(AlphaTest), 0u);
}

TEST_F(TechniqueClassTest, LightingComesBackAsItWasWhenTheTechniqueWasMade)
{
    graphics->SetRenderState(RenderState(Lighting, 1));
    // The constructor takes note of the lighting state it finds, here 1. The switch to 0 on the
    // next line comes too late to count, so End gives 1 although lighting was 0 just before Apply.
    // Moving the construction below that line would change the result.
    LightingTechnique lighting(false, Color(0.5f, 0.5f, 0.5f, 1.0f));
    graphics->SetRenderState(RenderState(Lighting, 0));
    lighting.Apply(false);
    EXPECT_EQ(Cached(Lighting), 0u);
    EXPECT_EQ(Cached(Ambient), PackArgb(Color(0.5f, 0.5f, 0.5f, 1.0f)));
    lighting.End();
    EXPECT_EQ(Cached(Lighting), 1u);
}

TEST_F(TechniqueClassTest, FadeIsClampedIntoTheStageConstantWithBlendingOn)
{
    TextureFadeTechnique fade(false);
    // One factor inside the range and one beyond each end: 0.5 passes unchanged, -1 becomes 0 and
    // 3 becomes 1.
    const struct
    {
        float factor;
        float expected;
    } cases[] = { { 0.5f, 0.5f }, { -1.0f, 0.0f }, { 3.0f, 1.0f } };
    for (const auto& c : cases) {
        fade.SetFade(c.factor);
        fade.Apply(false);
        // The clamped factor fills all four channels, so 0.5 is stored as the packed colour (0.5,
        // 0.5, 0.5, 0.5) and scales colour and alpha alike.
        EXPECT_EQ(Cached(StageConstant, 0), PackArgb(Color(c.expected, c.expected, c.expected, c.expected)))
            << c.factor;
        EXPECT_EQ(Cached(AlphaArgument2, 0), uint32_t(RenderValue::ArgumentConstant));
        EXPECT_EQ(Cached(AlphaBlend), 1u);
        fade.End();
    }
    // With the flag set, the second colour argument is the vertex's diffuse colour. It is read
    // straight from the pass block, so the temporary needs no Apply.
    EXPECT_EQ(
        TextureFadeTechnique(true).GetPass(0).GetValue(ColorArgument2, 0), uint32_t(RenderValue::ArgumentDiffuse));
}

TEST_F(TechniqueClassTest, EffectTechniqueChangesNothing)
{
    EffectTechnique effect;
    EXPECT_EQ(effect.GetPassCount(), 0);
    // Cleared after construction, so the record holds only what Apply and End send. Apply(true)
    // also has to cope with there being no pass at all.
    Null().ClearCalls();
    effect.Apply(true);
    effect.End();
    EXPECT_TRUE(Null().Calls().empty());
}

TEST_F(TechniqueClassTest, PassesFollowTheConstructorFlags)
{
    // The first flag decides whether culling happens. Without it the pass sets CullNone and the
    // closing block returns to counter-clockwise; with both flags set the pass culls clockwise and
    // closes with nothing.
    CullTechnique none(false, true);
    EXPECT_EQ(none.GetPass(0).GetValue(Culling), uint32_t(RenderValue::CullNone));
    EXPECT_EQ(none.GetClosingStates().GetValue(Culling), uint32_t(RenderValue::CullCounterClockwise));
    EXPECT_EQ(CullTechnique(true, true).GetPass(0).GetValue(Culling), uint32_t(RenderValue::CullClockwise));
    EXPECT_EQ(CullTechnique(true, true).GetClosingStates().GetCount(), 0);

    BlendTechnique vertexOnly(true, false, false);
    // A state that is present with a null texture differs from a missing state: the first unbinds
    // the stage's texture, the second leaves it bound. The assertion also guards the dereference
    // below.
    const RenderState* texture = vertexOnly.GetPass(0).GetState(StageTexture, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture, nullptr);
    // Find gives -1 when the block lacks the state, so with all flags off the colour operation of
    // stage 0 is left as it is.
    EXPECT_EQ(BlendTechnique(false, false, false).GetPass(0).Find(ColorOperation, 0), -1);
    EXPECT_EQ(BlendTechnique(false, true, true).GetPass(0).GetValue(ColorOperation, 1),
        uint32_t(RenderValue::OperationModulate));

    ColorTechnique plain(Color(0.0f, 0.0f, 0.0f, 1.0f), false, false);
    EXPECT_EQ(plain.GetPass(0).GetValue(ColorOperation, 0), uint32_t(RenderValue::OperationSelectArgument1));
    EXPECT_EQ(plain.GetPass(0).GetValue(ColorArgument1, 0), uint32_t(RenderValue::ArgumentConstant));
    // The setter rewrites the state inside the existing pass. Opaque red packs as ARGB: alpha FF,
    // red FF, green 00, blue 00.
    plain.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(plain.GetPass(0).GetValue(StageConstant, 0), 0xFFFF0000u);

    AlphaTechnique alpha(true, false);
    // The reference comes first and the function second, and both are stored as given, without
    // scaling.
    alpha.SetAlphaTest(10, 4);
    EXPECT_EQ(alpha.GetPass(0).GetValue(AlphaReference), 10u);
    EXPECT_EQ(alpha.GetPass(0).GetValue(AlphaFunction), 4u);
    EXPECT_EQ(alpha.GetPass(0).GetValue(AlphaBlend), 0u);

    FogTechnique fog(10.0f, 20.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Only the end distance may change; the start stays at 10. Distances are floats kept in the
    // state's 32-bit word, hence AsFloat.
    fog.SetEnd(50.0f);
    EXPECT_FLOAT_EQ(fog.GetPass(0).GetState(FogEnd)->AsFloat(), 50.0f);
    EXPECT_FLOAT_EQ(fog.GetPass(0).GetState(FogStart)->AsFloat(), 10.0f);
}

TEST_F(TechniqueClassTest, ProjectSetupOnTheSameStageOnlySwapsTheTexture)
{
    ProjectTechnique project;
    project.Init(3, nullptr, Matrix4::Identity);
    // A copy, not a reference: Setup changes the pass in place, and a reference would compare the
    // block with itself.
    const RenderStateBlock before = project.GetPass(0);
    EXPECT_EQ(before.GetValue(TexCoordIndex, 3), uint32_t(RenderValue::TexCoordCameraSpacePosition));
    EXPECT_EQ(before.GetValue(ColorOperation, 3), uint32_t(RenderValue::OperationModulate));
    // A made-up address that is only stored and compared. Nothing here may dereference it, so the
    // pass is never applied.
    Texture* other = reinterpret_cast<Texture*>(0x1000);
    project.Setup(3, other, false);
    const RenderStateBlock& after = project.GetPass(0);
    ASSERT_EQ(after.GetCount(), before.GetCount());
    // Comparing by index also demands that the order of the states is kept, not just their values.
    for (int i = 0; i < after.GetCount(); ++i) {
        if (after[i].id == StageTexture)
            EXPECT_EQ(after[i].texture, other);
        else
            EXPECT_EQ(after[i], before[i]);
    }
    // A different stage rebuilds the pass: stage 0 selects its first argument instead of
    // modulating, and no colour operation for stage 3 is left behind.
    project.Setup(0, nullptr, false);
    EXPECT_EQ(project.GetPass(0).GetValue(ColorOperation, 0), uint32_t(RenderValue::OperationSelectArgument1));
    EXPECT_EQ(project.GetPass(0).Find(ColorOperation, 3), -1);
}

TEST_F(TechniqueClassTest, ProjectedCoordinatesLandInTextureSpace)
{
    // With an identity view, a point straight ahead of the projector maps to
    // the texture's centre and the clip corner (-1, 1) to its top-left.
    ProjectTechnique project;
    Matrix4 projector;
    projector.SetPerspectiveFov(1.0f, 1.0f, 1.0f, 100.0f, true);
    project.Init(0, nullptr, projector);
    Vector4 centre = project.GetTextureMatrix().Transform(Vector4(0.0f, 0.0f, 10.0f, 1.0f));
    EXPECT_NEAR(centre.x / centre.w, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y / centre.w, 0.5f, 1e-5f);
    // The field of view is 1 radian, so half of it is 0.5 and the visible edge at depth 10 lies at
    // 10 * tan(0.5), about 5.46. Clip (-1, 1) then becomes texture (0, 0), because y is flipped.
    const float edge = 10.0f * std::tan(0.5f);
    Vector4 corner = project.GetTextureMatrix().Transform(Vector4(-edge, edge, 10.0f, 1.0f));
    EXPECT_NEAR(corner.x / corner.w, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.y / corner.w, 0.0f, 1e-4f);
}

TEST_F(TechniqueClassTest, TextureAnimationMatrixTurnsScalesAndShifts)
{
    TextureAnimationTechnique animation(1, 0);
    animation.SetScale(Vector2(2.0f, 3.0f));
    animation.SetOffset(Vector2(0.25f, 0.5f));
    animation.SetAngle(0.5f);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // The point is turned first, then shifted, then scaled, so the offset is scaled too: 0.25 * 2
    // = 0.5 and 0.5 * 3 = 1.5. The shift sits in the third row because two-coordinate transforms
    // take their third input as 1.
    const float expected[16] = { c * 2, s * 3, 0, 0, -s * 2, c * 3, 0, 0, 0.5f, 1.5f, 1, 0, 0, 0, 0, 1 };
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(animation.GetTextureMatrix().m[i], expected[i]) << i;
    animation.Apply(false);
    EXPECT_EQ(Cached(TextureTransform, 1), uint32_t(RenderValue::TransformTwoCoordinates));
    animation.End();
    EXPECT_EQ(Cached(TextureTransform, 1), uint32_t(RenderValue::TransformOff));
    EXPECT_EQ(Cached(TexCoordIndex, 1), 1u);
}

TEST_F(TechniqueClassTest, CameraTargetBringsBackTheTargetAndMatricesBefore)
{
    CameraRenderTarget target(64, 64);
    Matrix4 view = Matrix4::Translation(1.0f, 2.0f, 3.0f);
    target.SetViewMatrix(view);
    // Copied before Begin, which replaces the projection with the target's own.
    const Matrix4 projectionBefore = graphics->GetMatrix(MatrixStack::Projection);
    target.Begin();
    EXPECT_EQ(graphics->GetRenderTarget(), &target);
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::View), view);
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::Projection), target.GetProjectionMatrix());
    target.End();
    EXPECT_EQ(graphics->GetRenderTarget(), graphics->GetBackBufferTarget());
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::Projection), projectionBefore);
    // No view was set on the device before Begin, so bringing back the old one means identity, not
    // the translation given to the target.
    EXPECT_TRUE(graphics->GetMatrix(MatrixStack::View).IsIdentity());
}

} // namespace
