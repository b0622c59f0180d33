/*
 * Turns what a draw list says about its elements into texture-stage and render states. The setters
 * compare new values with the members and mark what changed; Apply then sends the marked groups,
 * while a change of shader or culling goes out at once from SetArchetype. A shader change passes
 * through ResetShader, which undoes what the old shader left behind, and End does so after the
 * last element. The members must agree with the states already sent, since a value believed to be
 * in force is not sent again.
 */
#include "Library/World/TerrainRenderState.h"

#include "Library/Core/Math/FloatCompare.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/World/TerrainArchetype.h"

using namespace RenderStateId;
using namespace RenderValue;

// The shadow's own set-up is made for the blended terrain's stage.
static_assert(TerrainRenderState::BlendShadowStage == ProjectedShadow::ReceiverStage);

namespace {

// Stands for the lighting's colour operation in the table below.
constexpr uint32_t LitOperation = 0xFFFFFFFF;
constexpr int Global = -1;

struct StageSetting
{
    int shader;
    int stage;
    int id;
    uint32_t value;
};

// The stage set-up of each shader, sent in this order when an archetype
// brings a shader that is not in force.
constexpr StageSetting StageSetup[] = {
    // 1: the texture, lit.
    { 1, 0, ColorOperation, LitOperation },
    { 1, 0, ColorArgument1, ArgumentDiffuse },
    { 1, 0, ColorArgument2, ArgumentTexture },
    { 1, 1, ColorOperation, OperationDisable },
    { 1, 2, ColorOperation, OperationDisable },
    // 2: the second texture over the first by the vertex alpha, lit.
    { 2, 0, ColorOperation, OperationSelectArgument1 },
    { 2, 0, ColorArgument1, ArgumentTexture },
    { 2, 1, ColorOperation, OperationBlendDiffuseAlpha },
    { 2, 1, ColorArgument1, ArgumentTexture },
    { 2, 1, ColorArgument2, ArgumentCurrent },
    { 2, 1, AddressU, AddressWrap },
    { 2, 1, AddressV, AddressWrap },
    { 2, 2, ColorOperation, LitOperation },
    { 2, 2, ColorArgument1, ArgumentDiffuse },
    { 2, 2, ColorArgument2, ArgumentCurrent },
    { 2, 3, ColorOperation, OperationDisable },
    { 2, 4, ColorOperation, OperationDisable },
    // 3: water, two layers on their own scrolling coordinates, lit and
    // blended by the vertex alpha.
    { 3, 0, ColorOperation, OperationSelectArgument1 },
    { 3, 0, ColorArgument1, ArgumentTexture },
    { 3, 0, AlphaOperation, OperationSelectArgument1 },
    { 3, 0, AlphaArgument1, ArgumentTexture },
    { 3, 0, RenderStateId::TexCoordIndex, 0 },
    { 3, 0, RenderStateId::TextureTransform, TransformTwoCoordinates },
    { 3, 1, ColorOperation, OperationModulate },
    { 3, 1, ColorArgument1, ArgumentTexture },
    { 3, 1, ColorArgument2, ArgumentCurrent },
    { 3, 1, AlphaOperation, OperationModulate },
    { 3, 1, AlphaArgument1, ArgumentTexture },
    { 3, 1, AlphaArgument2, ArgumentCurrent },
    { 3, 1, RenderStateId::TexCoordIndex, 1 },
    { 3, 1, RenderStateId::TextureTransform, TransformTwoCoordinates },
    { 3, 1, AddressU, AddressWrap },
    { 3, 1, AddressV, AddressWrap },
    { 3, 2, ColorOperation, LitOperation },
    { 3, 2, ColorArgument1, ArgumentDiffuse },
    { 3, 2, ColorArgument2, ArgumentCurrent },
    { 3, 2, AlphaOperation, OperationModulate },
    { 3, 2, AlphaArgument1, ArgumentDiffuse },
    { 3, 2, AlphaArgument2, ArgumentCurrent },
    { 3, 3, ColorOperation, OperationDisable },
    { 3, 3, AlphaOperation, OperationDisable },
    { 3, 4, ColorOperation, OperationDisable },
    { 3, 4, AlphaOperation, OperationDisable },
    { 3, Global, AlphaBlend, On },
};

// A scrolling layer's texture transform: its two coordinates moved by
// time x speed.
Matrix4 Scrolled(float time, const Vector2& speed)
{
    // Two-component coordinates enter the transform as (u, v, 1), so the offset stands in the
    // third row, m[8] and m[9]. Time 10 at speed 0.05 moves the layer by 0.5.
    Matrix4 matrix;
    matrix.m[8] = time * speed.x;
    matrix.m[9] = time * speed.y;
    return matrix;
}

} // namespace

// The culling, alpha test and depth write sent here match the members' initial values, which
// SetArchetype compares against; change one and the other must follow. The shadow may be null, and
// then nothing is projected.
TerrainRenderState::TerrainRenderState(int lightingMode, ProjectedShadow* shadow)
    : graphics(GraphicsManager::Instance())
    , litColorOp(lightingMode == 1 ? OperationModulate2x : OperationModulate)
    , shadow(shadow)
{
    for (int stage = 0; stage < 2; ++stage) {
        Send(AddressU, AddressWrap, stage);
        Send(AddressV, AddressWrap, stage);
    }
    Send(AlphaTest, On);
    Send(AlphaReference, OpaqueAlphaReference);
    Send(AlphaFunction, CompareGreaterEqual);
    Send(AlphaBlend, Off);
    Send(SourceBlend, BlendSourceAlpha);
    Send(DestinationBlend, BlendInverseSourceAlpha);
    Send(RenderStateId::Culling, CullCounterClockwise);
    Send(DepthWrite, On);
    Send(DepthTest, On);
}

void TerrainRenderState::Send(int id, uint32_t value, int stage) const
{
    graphics->SetRenderState(RenderState(id, value, stage));
}

void TerrainRenderState::SetArchetype(const TerrainArchetype& archetype)
{
    const bool testsAlpha = archetype.IsTransparent() && !archetype.IsWater();
    if (testsAlpha != alphaTest) {
        alphaTest = testsAlpha;
        alphaTestDirty = true;
    }
    if (archetype.HasBackfaceCulling() != cullBackFaces) {
        cullBackFaces = archetype.HasBackfaceCulling();
        Send(RenderStateId::Culling, cullBackFaces ? CullCounterClockwise : CullNone);
    }
    // Two water archetypes share a shader but may scroll differently, so the speeds are taken
    // before the early return below.
    if (archetype.IsWater()) {
        scroll1 = archetype.GetScroll1();
        scroll2 = archetype.GetScroll2();
        matricesDirty = true;
    }
    // Equal values mean a change here, as one flag is the opposite of the other: a stamp arriving
    // while depth writes are allowed turns them off.
    if (archetype.IsStamp() == depthWriteAllowed) {
        depthWriteAllowed = !archetype.IsStamp();
        depthWriteDirty = true;
    }
    if (archetype.GetShader() == currentShader)
        return;
    // Must run while currentShader still names the old shader, as the clean-up depends on it.
    ResetShader();
    currentShader = archetype.GetShader();
    SendStageSetup();
    // The table rows of shaders 1 and 2 leave out the alpha operations, and ResetShader has ended
    // any projection, so Apply has to send both again.
    constantsDirty = true;
    shadowDirty = true;
}

void TerrainRenderState::SendStageSetup() const
{
    for (const StageSetting& setting : StageSetup) {
        if (setting.shader == currentShader)
            Send(setting.id, setting.value == LitOperation ? litColorOp : setting.value, setting.stage);
    }
}

void TerrainRenderState::SetAlpha(float newAlpha)
{
    if (!FloatsDiffer(newAlpha, alpha))
        return;
    alpha = newAlpha;
    UpdateConstantColor();
}

void TerrainRenderState::SetFade(float newFade, bool depthWrite)
{
    if (FloatsDiffer(newFade, fade)) {
        fade = newFade;
        UpdateConstantColor();
    }
    if (depthWrite != fadeDepthWrite) {
        fadeDepthWrite = depthWrite;
        depthWriteDirty = true;
    }
}

// Alpha 0.5 at fade 0.5 gives 0.25. A product within rounding of 1 is snapped to 1, so that opaque
// elements are drawn unblended.
void TerrainRenderState::UpdateConstantColor()
{
    float combined = fade * alpha;
    blending = combined < 0.9999999f || combined > 1.0000001f;
    if (!blending)
        combined = 1.0f;
    constantColor = Color(combined, combined, combined, combined);
    constantsDirty = true;
}

void TerrainRenderState::SetTime(float newTime)
{
    time = newTime;
    matricesDirty = true;
}

void TerrainRenderState::SetFocus(bool on)
{
    if (shadow == nullptr || on == focus)
        return;
    focus = on;
    shadowDirty = true;
}

// Asks the shader in force, so the answer holds for the archetype set last.
bool TerrainRenderState::CanCrossFade() const
{
    return currentShader != TerrainArchetype::WaterShader;
}

void TerrainRenderState::Apply()
{
    if (depthWriteDirty) {
        Send(DepthWrite, depthWriteAllowed && fadeDepthWrite ? On : Off);
        depthWriteDirty = false;
    }
    // Comes before the constants because the alpha operations they send depend on whether the test
    // is on.
    if (alphaTestDirty) {
        Send(AlphaTest, alphaTest ? On : Off);
        alphaTestDirty = false;
        constantsDirty = true;
    }
    if (constantsDirty) {
        ApplyConstants();
        constantsDirty = false;
    }
    if (matricesDirty) {
        ApplyMatrices();
        matricesDirty = false;
    }
    if (shadowDirty) {
        ApplyShadow();
        shadowDirty = false;
    }
}

void TerrainRenderState::ApplyConstants()
{
    // Fading scales the texel's alpha, so the threshold drops too: alpha 200 at opacity 0.5
    // becomes 100, which fails against 128 but passes against 32.
    if (alphaTest)
        Send(AlphaReference, blending ? FadingAlphaReference : OpaqueAlphaReference);
    // Water keeps the alpha of its own stage set-up.
    if (currentShader == TerrainArchetype::WaterShader)
        return;
    Send(AlphaBlend, blending ? On : Off);
    // Without the test the texture's alpha is ignored and the constant alone is the opacity. With
    // it the texture's alpha has to reach the test, multiplied by the constant while fading.
    if (!alphaTest) {
        Send(AlphaOperation, OperationSelectArgument1, 0);
        Send(AlphaArgument1, ArgumentConstant, 0);
    } else if (blending) {
        Send(AlphaOperation, OperationModulate, 0);
        Send(AlphaArgument1, ArgumentConstant, 0);
        Send(AlphaArgument2, ArgumentTexture, 0);
    } else {
        Send(AlphaOperation, OperationSelectArgument1, 0);
        Send(AlphaArgument1, ArgumentTexture, 0);
    }
    // Ends the alpha chain at stage 1, so the alpha operation water sets there does not carry
    // over.
    Send(AlphaOperation, OperationDisable, 1);
    graphics->SetRenderState(RenderState(StageConstant, constantColor, 0));
}

void TerrainRenderState::ApplyMatrices()
{
    if (currentShader != TerrainArchetype::WaterShader)
        return;
    textureMatrix0 = Scrolled(time, scroll1);
    textureMatrix1 = Scrolled(time, scroll2);
    graphics->SetTextureTransform(textureMatrix0, 0);
    graphics->SetTextureTransform(textureMatrix1, 1);
}

// The projecting flag keeps BeginReceive and EndReceive paired. With water in force focus begins
// nothing; the next shader change marks the shadow again, and it then starts on the new shader's
// stage.
void TerrainRenderState::ApplyShadow()
{
    if (shadow == nullptr)
        return;
    if (focus && !projecting) {
        if (currentShader == TerrainArchetype::LitTextureShader || currentShader == TerrainArchetype::BlendShader) {
            shadow->BeginReceive(
                currentShader == TerrainArchetype::LitTextureShader ? LitShadowStage : BlendShadowStage);
            projecting = true;
        }
    } else if (!focus && projecting) {
        shadow->EndReceive();
        projecting = false;
    }
}

// The rows of the other shaders set no coordinate index or transform, so without this their
// textures would keep water's scrolling. Zeroing currentShader makes the next SetArchetype send
// its set-up even for the shader used before.
void TerrainRenderState::ResetShader()
{
    if (currentShader == TerrainArchetype::WaterShader) {
        for (int stage = 0; stage < 2; ++stage) {
            Send(RenderStateId::TexCoordIndex, uint32_t(stage), stage);
            Send(RenderStateId::TextureTransform, TransformOff, stage);
            graphics->SetTextureTransform(Matrix4::Identity, stage);
        }
    }
    if (projecting) {
        shadow->EndReceive();
        projecting = false;
    }
    currentShader = 0;
}

// Water's alpha operation on stage 2 is switched off here, as ResetShader leaves it. Culling and
// depth write are sent without updating the members, so no further element may be set after this
// call.
void TerrainRenderState::End()
{
    ResetShader();
    Send(RenderStateId::Culling, CullCounterClockwise);
    Send(DepthWrite, On);
    Send(AlphaOperation, OperationDisable, 2);
    Send(AlphaReference, OpaqueAlphaReference);
}
