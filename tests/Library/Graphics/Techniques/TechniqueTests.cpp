/*
 * Checks the base Technique's saving and closing of render states, and how the graphics object
 * keeps materials, matrices, bindings and lights. Results are read from the render state cache,
 * from the objects themselves or from the null device, which records the calls it receives. Tests
 * that count calls clear that record first, since creating buffers and drawing add to it. Bindings
 * and matrices are sent only when they have changed, and a device reset makes them due again.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Techniques/Technique.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

class TechniqueTest : public GraphicsTest
{
protected:
    uint32_t Cached(int id) const { return graphics->GetRenderStateCache(id).value; }
};

TEST_F(TechniqueTest, SavedStatesComeBackBeforeTheClosingBlock)
{
    // The starting values are the opposite of what the passes set, so a state that is not brought
    // back shows up.
    graphics->SetRenderState(RenderState(RenderStateId::Lighting, 1));
    graphics->SetRenderState(RenderState(RenderStateId::DepthWrite, 1));
    graphics->SetRenderState(RenderState(RenderStateId::AlphaBlend, 0));
    Technique technique;
    technique.AddPass().Set(RenderStateId::Lighting, 0);
    // Lighting is changed by both passes on purpose. The value to bring back is the 1 from before
    // pass 0; saving again at pass 1 would record the 0 that pass 0 had set.
    technique.AddPass().Set(RenderStateId::Lighting, 0);
    technique.GetPass(1).Set(RenderStateId::AlphaBlend, 1);
    technique.GetPass(1).Set(RenderStateId::DepthWrite, 0);
    technique.GetClosingStates().Set(RenderStateId::DepthWrite, 1);

    // True asks for states to be saved before the passes overwrite them; End then has something to
    // bring back.
    ASSERT_TRUE(technique.Begin(true));
    for (int pass = 0; pass < technique.GetPassCount(); ++pass)
        technique.ApplyPass(pass);
    EXPECT_EQ(Cached(RenderStateId::AlphaBlend), 1u);
    technique.End();
    EXPECT_EQ(Cached(RenderStateId::Lighting), 1u);
    EXPECT_EQ(Cached(RenderStateId::AlphaBlend), 0u);
    EXPECT_EQ(Cached(RenderStateId::DepthWrite), 1u);

    // Without saving only the closing block runs.
    technique.Apply(false);
    technique.End();
    // The closing block names only DepthWrite, so Lighting keeps the 0 from the pass.
    EXPECT_EQ(Cached(RenderStateId::Lighting), 0u);
    EXPECT_EQ(Cached(RenderStateId::DepthWrite), 1u);
}

TEST_F(TechniqueTest, MaterialsKeepOneTextureStatePerStage)
{
    Material material;
    // Null textures still take a stage each, so these two fill stages 0 and 1.
    material.AddTexture(nullptr);
    material.AddTexture(nullptr);
    RenderStateBlock block;
    block.Set(RenderStateId::Lighting, 1);
    material.SetRenderStates(block);
    // Two texture states plus Lighting make 3: setting the block after the textures must not drop
    // them.
    EXPECT_EQ(material.GetStates().GetCount(), 3);
    EXPECT_NE(material.GetStates().GetState(RenderStateId::StageTexture, 1), nullptr);
}

TEST_F(TechniqueTest, PopNeverTakesTheLastMatrix)
{
    // Two pops without a push would empty the stack if the last matrix could go, and the set and
    // get below would have nothing to work on.
    graphics->PopMatrix(MatrixStack::World);
    graphics->PopMatrix(MatrixStack::World);
    Matrix4 moved;
    moved.SetTranslation(1, 2, 3);
    graphics->SetMatrix(moved, MatrixStack::World);
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::World), moved);
    graphics->PushMatrix(MatrixStack::World);
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::World);
    graphics->PopMatrix(MatrixStack::World);
    EXPECT_EQ(graphics->GetMatrix(MatrixStack::World), moved);
}

TEST_F(TechniqueTest, BindingsAndMatricesReachTheDeviceOnlyWhenTheyChange)
{
    VertexBuffer* buffer = graphics->CreateVertexBuffer(VertexFormat::PositionColorTexCoord(), 4);
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 6);
    Null().ClearCalls();
    graphics->SetVertexBuffer(buffer);
    // The same buffer again costs no call, so the count stays at 1; passing true below forces it
    // out and makes it 2.
    graphics->SetVertexBuffer(buffer);
    EXPECT_EQ(Count(Gfx::CallKind::SetStreamSource), 1);
    graphics->SetVertexBuffer(buffer, true);
    EXPECT_EQ(Count(Gfx::CallKind::SetStreamSource), 2);

    // Init left only the projection to send.
    graphics->DrawIndexed(nullptr, indices, 0, 0, 4, 0, 2, PrimitiveKind::TriangleList);
    EXPECT_EQ(Count(Gfx::CallKind::SetTransform), 1);
    EXPECT_EQ(Count(Gfx::CallKind::SetIndices), 1);
    // An identical draw repeats only the draw call itself; the indices and matrices already on the
    // device are not sent again.
    graphics->DrawIndexed(nullptr, indices, 0, 0, 4, 0, 2, PrimitiveKind::TriangleList);
    EXPECT_EQ(Count(Gfx::CallKind::SetTransform), 1);
    EXPECT_EQ(Count(Gfx::CallKind::SetIndices), 1);
    EXPECT_EQ(Count(Gfx::CallKind::DrawIndexedPrimitive), 2);
    // The vertex buffer is deleted by its user, while the index stream is given up through
    // Release.
    delete buffer;
    indices->Release();
}

TEST_F(TechniqueTest, ALightSwitchesItsSlotOnWhetherEnabledOrNot)
{
    Light light;
    light.SetType(LightType::Point);
    light.SetRange(42.0f);
    // The light is never told to be enabled: putting it in a slot is what switches the slot on,
    // and passing null switches it off.
    graphics->SetLight(3, &light);
    EXPECT_TRUE(Null().IsLightEnabled(3));
    EXPECT_EQ(Null().GetLight(3).range, 42.0f);
    graphics->SetLight(3, nullptr);
    EXPECT_FALSE(Null().IsLightEnabled(3));
}

} // namespace

namespace {

TEST_F(TechniqueTest, AfterADeviceResetBindingsAndMatricesAreSentAgain)
{
    VertexBuffer* buffer = graphics->CreateVertexBuffer(VertexFormat::PositionColorTexCoord(), 4);
    AttributeStream* indices = graphics->CreateIndexStream(ElementType::UInt16, 6);
    // Binding and drawing before the loss fills the record of what the device already has. Without
    // that, the counts of 1 below would prove nothing about the reset.
    graphics->SetVertexBuffer(buffer);
    graphics->DrawIndexed(nullptr, indices, 0, 0, 4, 0, 2, PrimitiveKind::TriangleList);
    testing::internal::CaptureStdout();
    Null().ClearCalls();
    Null().SimulateDeviceLoss(Gfx::DeviceLoss::NotReset);
    // BeginFrame is where the lost device is brought back, so it must come before the bindings.
    // Its console output is captured to keep it out of the test log.
    ASSERT_TRUE(graphics->BeginFrame());
    testing::internal::GetCapturedStdout();
    graphics->SetVertexBuffer(buffer);
    graphics->DrawIndexed(nullptr, indices, 0, 0, 4, 0, 2, PrimitiveKind::TriangleList);
    graphics->EndFrame();
    EXPECT_EQ(Count(Gfx::CallKind::SetStreamSource), 1);
    EXPECT_EQ(Count(Gfx::CallKind::SetIndices), 1);
    // Three transforms go out now, where the first draw after Init sends only the projection.
    EXPECT_EQ(Count(Gfx::CallKind::SetTransform), 3);
    delete buffer;
    indices->Release();
}

} // namespace
