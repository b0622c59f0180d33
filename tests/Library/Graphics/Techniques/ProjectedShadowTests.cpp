/*
 * Checks where a projected shadow looks from and that drawing it leaves the device state as it
 * was. Aim builds the view from the first caster's position, Begin and End enclose the drawing of
 * the casters, and BeginReceive and EndReceive enclose the surfaces that the shadow falls on.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"

#include <gtest/gtest.h>

namespace {

class ProjectedShadowTest : public GraphicsTest
{
};

TEST_F(ProjectedShadowTest, AimFollowsTheFirstCasterAndKeepsTheLastViewWithoutOne)
{
    ProjectedShadow shadow(32, 32, 1.0f);
    const Matrix4 first = shadow.GetViewMatrix();
    // With no caster there is nothing to aim at, so the view stays as it was.
    shadow.Aim(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shadow.GetViewMatrix(), first);

    Model near, far;
    near.SetTransform(Matrix4::Translation(1.0f, 0.0f, 2.0f));
    far.SetTransform(Matrix4::Translation(50.0f, 0.0f, 0.0f));
    shadow.AddCaster(&near);
    shadow.AddCaster(&far);
    // The target is the first caster's position plus the offset: (1, 0, 2) + (0, 1, 0) = (1, 1,
    // 2). The second caster has no influence.
    shadow.Aim(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    const Matrix4 aimed = Matrix4::LookAt(Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f, 1.0f, 2.0f), Vector3::Up);
    EXPECT_EQ(shadow.GetViewMatrix(), aimed);

    Model stranger;
    // Removing a model that was never added changes nothing.
    shadow.RemoveCaster(&stranger);
    EXPECT_EQ(shadow.GetCasterCount(), 2);
    shadow.RemoveCaster(&near);
    shadow.RemoveCaster(&far);
    shadow.Aim(Vector3(5.0f, 5.0f, 5.0f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shadow.GetViewMatrix(), aimed);
}

TEST_F(ProjectedShadowTest, BeginAndEndLeaveTheMatricesAndViewportAsTheyWere)
{
    ProjectedShadow shadow(32, 32, 1.0f);
    shadow.SetViewMatrix(Matrix4::Translation(0.0f, 0.0f, 5.0f));
    const IntRect viewport = graphics->GetViewport();
    ASSERT_TRUE(graphics->BeginFrame());
    shadow.Begin();
    // The viewport shrinks to the 32 pixels of the shadow's own size until End.
    EXPECT_EQ(graphics->GetViewport().width, 32);
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::View), shadow.GetViewMatrix());
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::StageConstant, 0).value, 0xFF000000u);
    shadow.End();
    EXPECT_EQ(graphics->GetViewport().width, viewport.width);
    EXPECT_TRUE(graphics->GetMatrix(MatrixStack::View).IsIdentity());

    // Stage 1 takes its coordinates from the camera-space position while receiving, then goes back
    // to coordinate set 1.
    shadow.BeginReceive(1);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::TexCoordIndex, 1).value,
        uint32_t(RenderValue::TexCoordCameraSpacePosition));
    shadow.EndReceive();
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::TexCoordIndex, 1).value, 1u);
    graphics->EndFrame();
}

} // namespace
