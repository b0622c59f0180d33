/*
 * Pixel tests that set up a GL device through its texture stages, lights, fog, blending and render
 * targets, draw one quad and compare pixels read back with colours worked out by hand or from a
 * formula. A typical test sets states, calls DrawQuad, which clears first, then checks a pixel
 * with ColorNear; DrawQuadOver is for draws that must keep the target's content. States persist
 * from one draw to the next, so table-driven tests set what their cases share before the loop and
 * what varies inside it. GoogleTest builds a new fixture object, and with it a new device member,
 * for each test, so nothing has to be restored at the end. Whatever a test does not set counts on
 * the device's default state.
 */
#include "GlDeviceFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Gfx;

namespace {

// Top-left, top-right, bottom-left, bottom-right of the screen.
constexpr int Left = GlDeviceTest::Size / 4;
// With Left at 16 and Right at 48 of 64 pixels, the probes have texture coordinates near 0.25 and
// 0.75. Those are the texel centres of a texture two texels wide, far from the edge between them,
// so neither rounding nor filtering can mix the two colours.
constexpr int Right = GlDeviceTest::Size * 3 / 4;
constexpr int Top = Left;
constexpr int Bottom = Right;
// Pixel 32 lies on the edge between the texels of a two-texel texture, so this probe suits only an
// axis along which the colour does not change.
constexpr int Centre = GlDeviceTest::Size / 2;

using RenderGlTexturing = GlDeviceTest;
using RenderGlBlending = GlDeviceTest;
using RenderGlFog = GlDeviceTest;
using RenderGlLighting = GlDeviceTest;
using RenderGlTargets = GlDeviceTest;

// Sets the colour half of a stage only. The alpha operation and its arguments keep their earlier
// values, so tests that depend on alpha set AlphaArg1 and the like themselves. The enums are cast
// because stage states are passed as plain 32-bit values.
void SetStage(PlatformRenderDevice& device, int stage, TextureOp op, TextureArg arg1, TextureArg arg2)
{
    device.SetStageState(stage, StageState::ColorOp, uint32_t(op));
    device.SetStageState(stage, StageState::ColorArg1, uint32_t(arg1));
    device.SetStageState(stage, StageState::ColorArg2, uint32_t(arg2));
}

// Light 0 on, a white material, and stage 0 showing the lit colour.
void LightWhiteMaterial(PlatformRenderDevice& device, const Light& light)
{
    // The Lighting state is not touched here: callers count on its default of 1 or set it
    // themselves. The call also overwrites stage 0, so a test that wants another stage setup must
    // make it afterwards.
    device.SetLight(0, light);
    device.LightEnable(0, true);
    Material white;
    white.diffuse = { 1, 1, 1, 1 };
    device.SetMaterial(white);
    SetStage(device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
}

} // namespace

// ---- texture stages -------------------------------------------------------------

TEST_F(RenderGlTexturing, QuadShowsTheTextureTheRightWayUp)
{
    // Texels are listed row by row from the top left, so a picture flipped vertically would swap
    // red with blue and green with white, and a mirrored one red with green. Four different
    // colours tell these errors apart.
    auto texture = MakeTexture(2, 2, { Red, Green, Blue, White });
    device->SetTexture(0, texture.get());
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    DrawQuad(10, true);
    EXPECT_TRUE(ColorNear(Pixel(Left, Top), Red));
    EXPECT_TRUE(ColorNear(Pixel(Right, Top), Green));
    EXPECT_TRUE(ColorNear(Pixel(Left, Bottom), Blue));
    EXPECT_TRUE(ColorNear(Pixel(Right, Bottom), White));
    EXPECT_TRUE(ColorNear(Pixel(0, 0), Red)) << "the quad reaches the first pixel";
    EXPECT_TRUE(ColorNear(Pixel(Size - 1, Size - 1), White)) << "and the last";
}

namespace {

// One row of the stage table: the operation and arguments for stage 0, and the colour the quad
// should then have. The text is printed when the comparison fails.
struct StageCase
{
    const char* what;
    TextureOp op;
    TextureArg arg1, arg2;
    // Worked per channel in 0..255. Modulate gives 0x80 x 0x80 / 255 = 0x40 in red; the doubled
    // form gives 0x80 there and saturates blue at 0xFF. Subtract gives 0xFF - 0x80 = 0x7F in blue.
    // Add signed takes one half off the sum, so a vertex colour of 0x80 leaves the texture as it
    // was. The blend by texture alpha shows the texture alone, as its alpha is 0xFF.
    uint32_t expected;
};

// Texture 0xFF80C0FF, vertex colour 0xFF808080, texture factor 0xFF102030,
// stage constant 0xFF405060.
constexpr StageCase StageCases[] = {
    { "modulate", TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse, 0xFF406080 },
    { "modulate x2", TextureOp::Modulate2x, TextureArg::Texture, TextureArg::Diffuse, 0xFF80C0FF },
    { "select texture", TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse, 0xFF80C0FF },
    { "select diffuse", TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse, 0xFF808080 },
    { "texture factor", TextureOp::SelectArg1, TextureArg::TextureFactor, TextureArg::Diffuse, 0xFF102030 },
    { "stage constant", TextureOp::SelectArg1, TextureArg::Constant, TextureArg::Diffuse, 0xFF405060 },
    { "add", TextureOp::Add, TextureArg::Diffuse, TextureArg::TextureFactor, 0xFF90A0B0 },
    { "subtract", TextureOp::Subtract, TextureArg::Texture, TextureArg::Diffuse, 0xFF00407F },
    { "add signed", TextureOp::AddSigned, TextureArg::Texture, TextureArg::Diffuse, 0xFF80C0FF },
    { "blend by texture alpha", TextureOp::BlendTextureAlpha, TextureArg::Texture, TextureArg::Diffuse, 0xFF80C0FF },
};

// Each channel of a + b, saturated.
uint32_t AddColors(uint32_t a, uint32_t b)
{
    uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte is added on its own and capped before it is shifted back, so a carry cannot
        // spill into the next channel: 0xFF + 0x30 gives 0xFF, not 0x2F with one added to the
        // channel above.
        sum |= std::min<uint32_t>(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 0xFF) << shift;
    }
    return sum;
}

} // namespace

// Unlit, with a second vertex colour that stage 1 adds when addSecond.
void GlDeviceTest::ExpectStageCases(bool addSecond)
{
    const uint32_t second = 0xFF102030;
    auto texture = MakeTexture(1, 1, { 0xFF80C0FF });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::TextureFactor, 0xFF102030);
    device->SetStageState(0, StageState::Constant, 0xFF405060);
    // Without lighting the vertex colours reach the stages unchanged, which the table's figures
    // depend on.
    device->SetRenderState(RenderState::Lighting, 0);
    if (addSecond) {
        // Set once, since the loop changes stage 0 only. Stage 1 takes whatever stage 0 produced
        // as Current and adds the second colour to it.
        SetStage(*device, 1, TextureOp::Add, TextureArg::Current, TextureArg::Specular);
    }
    for (const StageCase& c : StageCases) {
        SetStage(*device, 0, c.op, c.arg1, c.arg2);
        if (addSecond) {
            DrawQuadWithSpecular(10, 0xFF808080, second);
        } else {
            DrawQuad(10, true, 0xFF808080);
        }
        // Only the colour channels of the second colour are added. For the modulate case
        // 0xFF406080 becomes 0xFF5080B0; for the doubled one blue is already 0xFF and stays there.
        const uint32_t expected = addSecond ? AddColors(c.expected, second & 0x00FFFFFF) : c.expected;
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), expected)) << c.what;
    }
}

TEST_F(RenderGlTexturing, StageOperationsCombineTextureAndColours)
{
    ExpectStageCases(false);
}

// Runs the same table again, so reading the second colour in stage 1 may not alter what stage 0
// computes: every result must be the table's colour plus the second colour.
TEST_F(RenderGlTexturing, TheStagesCombineAlikeWhenTheyReadTheSecondColour)
{
    ExpectStageCases(true);
}

TEST_F(RenderGlTexturing, SmoothAddAndAlphaWeightedAddsFollowTheirFormulas)
{
    // Arg1 = texture 0x60 40 80 C0 (alpha 0x60), Arg2 = vertex colour
    // 0xFF808040; each expected channel from the formula, in 0..255:
    //   AddSmooth            Arg1 + Arg2 - Arg1 x Arg2
    //   ModulateAlphaAdd     Arg1 + Arg1.alpha x Arg2
    //   ModulateInvAlphaAdd  Arg1 + (1 - Arg1.alpha) x Arg2
    const auto formula = [](int a1, int alpha1, int a2, int op) {
        // Works on one channel scaled to 0..1. For red, with 0x40, alpha 0x60 and 0x80, op 0 gives
        // 64 + 128 - 32 = 160 (0xA0), op 1 gives 64 + 48 = 112 (0x70) and op 2 gives 64 + 80 = 144
        // (0x90).
        const float x = float(a1) / 255.0f;
        const float y = float(a2) / 255.0f;
        const float a = float(alpha1) / 255.0f;
        const float result = op == 0 ? x + y - x * y : (op == 1 ? x + a * y : x + (1.0f - a) * y);
        // Adding one half before the cast rounds to the nearest level, since the cast alone cuts
        // off the fraction. No lower bound is needed, as none of the three formulas goes below
        // zero for inputs in 0..1.
        return uint32_t(std::min(result, 1.0f) * 255.0f + 0.5f);
    };
    const auto expected = [&](int op) {
        // The shifts bind tighter than the ors, so each channel is placed before they are joined.
        // The texture's alpha 0x60 goes into every channel, while the result's own alpha is fixed
        // at opaque. For op 0 the whole colour is 0xFFA0C0D0.
        return 0xFF000000u | formula(0x40, 0x60, 0x80, op) << 16 | formula(0x80, 0x60, 0x80, op) << 8
            | formula(0xC0, 0x60, 0x40, op);
    };
    const struct
    {
        const char* what;
        TextureOp op;
        uint32_t expected;
    } cases[] = {
        { "add smooth", TextureOp::AddSmooth, expected(0) },
        { "modulate alpha, add colour", TextureOp::ModulateAlphaAddColor, expected(1) },
        { "modulate inverse alpha, add colour", TextureOp::ModulateInvAlphaAddColor, expected(2) },
    };
    // An assertion rather than an expectation, so a device that does not report the operation
    // stops here with a clear message instead of failing later on colours.
    ASSERT_NE(device->GetCaps().textureOpCaps & TextureOpBit(uint32_t(TextureOp::AddSmooth)), 0u)
        << "Mesa has the combiners for them";
    auto texture = MakeTexture(1, 1, { 0x604080C0 });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::Lighting, 0);
    for (const auto& c : cases) {
        SetStage(*device, 0, c.op, TextureArg::Texture, TextureArg::Diffuse);
        DrawQuad(10, true, 0xFF808040);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected)) << c.what;
    }
}

TEST_F(RenderGlTexturing, TheSpecularArgumentIsTheSecondColourOfUnlitVertices)
{
    // The sum is 0x20 + 0x40 = 0x60, 0x40 + 0x20 = 0x60 and 0x60 + 0x10 = 0x70. Where vertices
    // have no second colour the argument counts as black, and so it does under lighting here,
    // where the vertices' second colour must not leak through; adding it then leaves the diffuse
    // colour alone.
    struct Case
    {
        const char* what;
        bool lit, secondColour;
        TextureOp op;
        uint32_t expected;
    };
    // Diffuse 0xFF204060, second colour 0xFF402010; lit by a white light
    // straight into the face.
    const Case cases[] = {
        { "unlit, added", false, true, TextureOp::Add, 0xFF606070 },
        { "unlit, without a second colour", false, false, TextureOp::Add, 0xFF204060 },
        { "lit: no specular lighting", true, true, TextureOp::Add, 0xFF204060 },
        { "the diffuse alone", false, true, TextureOp::SelectArg1, 0xFF204060 },
        { "the second colour alone", false, true, TextureOp::SelectArg2, 0xFF402010 },
    };
    Light light;
    light.diffuse = { 1, 1, 1, 1 };
    // Only the light and the material matter from this call, because the loop sets stage 0 anew
    // for each case. The light stays enabled throughout, and the Lighting state decides whether it
    // has an effect.
    LightWhiteMaterial(*device, light);
    for (const Case& c : cases) {
        device->SetRenderState(RenderState::Lighting, c.lit ? 1 : 0);
        SetStage(*device, 0, c.op, TextureArg::Diffuse, TextureArg::Specular);
        if (c.secondColour) {
            DrawQuadWithSpecular(10, 0xFF204060, 0xFF402010);
        } else {
            DrawQuad(10, true, 0xFF204060);
        }
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected)) << c.what;
    }
}

TEST_F(RenderGlTexturing, TheSecondColoursAlphaIsTheSpecularAlpha)
{
    // The alpha stage selects the second colour's alpha; the alpha test
    // keeps what is above one half.
    device->SetRenderState(RenderState::Lighting, 0);
    // The colour is the sum of both vertex colours, but that does not touch alpha, which is chosen
    // by the next state. The alpha operation itself is left at its default.
    SetStage(*device, 0, TextureOp::Add, TextureArg::Diffuse, TextureArg::Specular);
    device->SetStageState(0, StageState::AlphaArg1, uint32_t(TextureArg::Specular));
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, uint32_t(Compare::Greater));
    device->SetRenderState(RenderState::AlphaRef, 0x80);
    // Alpha 0x40 is not greater than 0x80, so the quad is dropped and the black clear colour
    // stays. The diffuse alpha is 0xFF in both draws, so a test against it would let this one
    // through. The next draw, with 0xC0, passes and shows the sum.
    DrawQuadWithSpecular(10, 0xFF204060, 0x40402010);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Black));
    DrawQuadWithSpecular(10, 0xFF204060, 0xC0402010);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF606070));
}

TEST_F(RenderGlTexturing, FogAndCoordinatesReachTheStagesThatReadTheSecondColour)
{
    // Two texels, left red and right green, and stage 1 adding the second
    // colour, under linear fog halfway to black.
    auto texture = MakeTexture(2, 1, { Red, Green });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    SetStage(*device, 1, TextureOp::Add, TextureArg::Current, TextureArg::Specular);
    device->SetRenderState(RenderState::FogEnable, 1);
    device->SetRenderState(RenderState::FogColor, Black);
    device->SetRenderState(RenderState::FogTableMode, uint32_t(FogMode::Linear));
    // Render states hold 32-bit values, so a float is passed as its bit pattern; a plain
    // conversion to an integer would hand over a different number.
    device->SetRenderState(RenderState::FogStart, FloatBits(0.0f));
    device->SetRenderState(RenderState::FogEnd, FloatBits(100.0f));
    // At depth 50 the fog keeps (100 - 50) / 100 = one half. On the left, red plus 0x40 blue is
    // 0xFFFF0040, which fades to 0xFF800020; on the right green does the same. A lost texture
    // coordinate would make both sides alike, and lost fog would leave them at full brightness.
    DrawQuadWithSpecular(50, White, 0xFF000040);
    EXPECT_TRUE(ColorNear(Pixel(Left, Centre), 0xFF800020, 6));
    EXPECT_TRUE(ColorNear(Pixel(Right, Centre), 0xFF008020, 6));
}

TEST_F(RenderGlTexturing, BlendByDiffuseAlphaMixesTheTwoArguments)
{
    auto texture = MakeTexture(1, 1, { Red });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::TextureFactor, Blue);
    SetStage(*device, 0, TextureOp::BlendDiffuseAlpha, TextureArg::Texture, TextureArg::TextureFactor);
    // The vertex alpha 0x40 is about a quarter and weighs the first argument: red comes to 0x40,
    // and blue gets the remaining 0xBF. The white of the vertex colour plays no part in the
    // result.
    DrawQuad(10, true, 0x40FFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF4000BF));
}

TEST_F(RenderGlTexturing, CameraSpacePositionsProjectATextureThroughItsTransform)
{
    // Four columns: red, green, blue, white.
    const std::vector<uint32_t> columns = { Red, Green, Blue, White };
    std::vector<uint32_t> pixels;
    for (int row = 0; row < 4; ++row) {
        pixels.insert(pixels.end(), columns.begin(), columns.end());
    }
    auto texture = MakeTexture(4, 4, pixels);
    device->SetTexture(0, texture.get());
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    device->SetStageState(0, StageState::TexCoordIndex, TexCoordSource::CameraSpacePosition);
    // With four coordinates and the projected flag, the first ones are divided by the fourth,
    // which the matrix below makes from the depth: 40 x 0.05 = 2.
    device->SetStageState(0, StageState::TextureTransformFlags, TextureTransform::Count4 | TextureTransform::Projected);

    // The quad is made at depth 0 and moved to 40 by the world transform, so
    // only camera-space coordinates see depth 40. u = (x / 2 + z / 40) / (z / 20),
    // which is x / 4 + 1/2 at depth 40: the middle two columns fill the
    // screen. Without the division they would be blue and white.
    Matrix world = IdentityMatrix;
    // Matrices here act on row vectors, so elements 12 to 14 hold the translation and element 14
    // moves along z.
    world[14] = 40.0f;
    device->SetTransform(TransformType::World, world);
    Matrix projector {};
    projector[0] = 0.5f;
    // Negative because texture rows run downwards while y runs upwards on the screen.
    projector[5] = -0.5f;
    // Elements 8 and 9 carry depth into u and v, and element 11 carries it into the divisor. At
    // depth 40 they add 1 to both coordinates before the division by 2, which centres the picture
    // at one half.
    projector[8] = 0.025f;
    projector[9] = 0.025f;
    projector[11] = 0.05f;
    device->SetTransform(TextureTransformOf(0), projector);
    DrawQuad(0, true);
    // The left probe is at about x = -0.5, so u = -0.125 + 0.5 = 0.375, the middle of the green
    // column; the right one has 0.625, the middle of the blue.
    EXPECT_TRUE(ColorNear(Pixel(Left, Centre), Green));
    EXPECT_TRUE(ColorNear(Pixel(Right, Centre), Blue));
}

TEST_F(RenderGlTexturing, TwoCoordinateTransformsTranslateByTheThirdRow)
{
    auto texture = MakeTexture(2, 1, { Red, Green });
    device->SetTexture(0, texture.get());
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    device->SetStageState(0, StageState::TextureTransformFlags, TextureTransform::Count2);
    Matrix shift = IdentityMatrix;
    // With two coordinates the input acts as (u, v, 1), so the offset sits in the third row, not
    // in the fourth as it does for positions. The left probe reads 0.25 + 0.5 = 0.75, which is
    // green. The right one reads 1.25 and shows red only because the default addressing wraps it
    // to 0.25; clamped, it would stay green.
    shift[8] = 0.5f; // u + 0.5: the red half moves to the right
    device->SetTransform(TextureTransformOf(0), shift);
    DrawQuad(10, true);
    EXPECT_TRUE(ColorNear(Pixel(Left, Centre), Green));
    EXPECT_TRUE(ColorNear(Pixel(Right, Centre), Red));
}

TEST_F(RenderGlTexturing, FrontFacesAreClockwiseOnScreen)
{
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Red)) << "the default culls counter-clockwise faces";
    // The quad's corners run clockwise on screen, so this mode removes it. The draw clears first,
    // so the red of the draw before cannot hide a quad that was culled.
    device->SetRenderState(RenderState::CullMode, uint32_t(Cull::Clockwise));
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Black));
}

TEST_F(RenderGlTexturing, PixelCentresLieOnWholePixelCoordinates)
{
    // A quad from the top-left corner to (10.25, 10.25) in pixels covers the
    // pixel centres 0 to 10 in each direction, as pixel centres lie on whole
    // coordinates for the renderer; with centres on halves it would stop at 9.
    const float scale = 10.25f / Size;
    Matrix world = IdentityMatrix;
    world[0] = scale;
    world[5] = scale;
    // Scaling alone would shrink the quad around the middle of the screen. The shift puts its left
    // edge back at -1, and the next line puts its top edge back at 1. The right edge is then at 2
    // x scale - 1, which is 10.25 pixels from the left.
    world[12] = scale - 1.0f;
    world[13] = 1.0f - scale;
    device->SetTransform(TransformType::World, world);
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), Red));
    EXPECT_TRUE(ColorNear(Pixel(11, 10), Black));
    EXPECT_TRUE(ColorNear(Pixel(10, 11), Black));
}

TEST_F(RenderGlTexturing, DepthRunsFromZeroAtTheNearPlaneToOneAtTheFar)
{
    // Depth 0..100 maps to 0..1: what lies before 0 or beyond 100 is clipped.
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    // The projection turns -10 into a depth of -0.1, 99 into 0.99 and 101 into 1.01, so only the
    // middle draw lies within 0..1 and covers the clear colour.
    DrawQuad(-10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Black)) << "in front of the near plane";
    DrawQuad(99, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Red)) << "just before the far plane";
    DrawQuad(101, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Black)) << "beyond the far plane";
}

// ---- alpha test and blending ----------------------------------------------------------

TEST_F(RenderGlBlending, AlphaTestDropsPixelsBelowTheReference)
{
    // The texels differ in alpha only. 0x40 fails the test against 0x80 and lets the blue
    // background show; 0xC0 passes. Blending is not enabled, so the pixels that pass are written
    // as full red, not mixed with the blue.
    auto texture = MakeTexture(2, 1, { 0x40FF0000, 0xC0FF0000 });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, uint32_t(Compare::Greater));
    device->SetRenderState(RenderState::AlphaRef, 0x80);
    // The vertices carry no colour here, so the white argument is not used. Stage 0 is also left
    // at its defaults, by which the texture supplies both colour and alpha.
    DrawQuad(10, false, White, Blue);
    EXPECT_TRUE(ColorNear(Pixel(Left, Centre), Blue));
    EXPECT_TRUE(ColorNear(Pixel(Right, Centre), Red));
}

TEST_F(RenderGlBlending, BlendFactorsWeighSourceAndDestination)
{
    // Each result is source x its factor plus destination x its factor. Alpha 0x40 gives 0x40 red
    // and 0xBF blue; the constant factor 0x80 gives 0x80 and 0x7F. In the last case the clear
    // colour has alpha 0, but the back buffer must read as 1, so red is weighted with 0 and blue
    // stays. Were the alpha kept, the quad would be red.
    struct Case
    {
        const char* what;
        Blend source, destination;
        uint32_t vertexColor, background, expected;
    };
    const Case cases[] = {
        { "source alpha", Blend::SrcAlpha, Blend::InvSrcAlpha, 0x40FF0000, Blue, 0xFF4000BF },
        { "blend factor", Blend::BlendFactor, Blend::InvBlendFactor, Red, Blue, 0xFF80007F },
        { "a back buffer without alpha reads as opaque", Blend::InvDestAlpha, Blend::DestAlpha, Red, 0x000000FF, Blue },
    };
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    // SetStage leaves alpha alone, and the first case needs the vertex alpha to reach the blender.
    device->SetStageState(0, StageState::AlphaArg1, uint32_t(TextureArg::Diffuse));
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::BlendFactor, 0xFF808080);
    for (const Case& c : cases) {
        device->SetRenderState(RenderState::SrcBlend, uint32_t(c.source));
        device->SetRenderState(RenderState::DestBlend, uint32_t(c.destination));
        DrawQuad(10, true, c.vertexColor, c.background);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected, 6)) << c.what;
    }
}

// ---- fog ---------------------------------------------------------------------------------

TEST_F(RenderGlFog, FogFadesTowardsItsColourWithDistance)
{
    // A white quad over black fog shows the fog factor directly. Linear gives (100 - 50) / 100 =
    // 0.5 and (100 - 25) / 100 = 0.75. The exponential modes both come to e^-1, about 0.37 or
    // 0x5E, because density x depth is 0.02 x 50 = 1 and squaring 1 changes nothing.
    struct Case
    {
        const char* what;
        FogMode mode;
        float depth;
        uint32_t expected;
    };
    // White quad, black fog, linear from 0 to 100, density 0.02.
    const Case cases[] = {
        { "linear, halfway", FogMode::Linear, 50, 0xFF808080 },
        { "linear, a quarter", FogMode::Linear, 25, 0xFFBFBFBF },
        { "exponential", FogMode::Exp, 50, 0xFF5E5E5E }, // e^-1
        { "squared exponential", FogMode::Exp2, 50, 0xFF5E5E5E },
        { "none", FogMode::None, 50, White },
    };
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::FogEnable, 1);
    device->SetRenderState(RenderState::FogColor, Black);
    device->SetRenderState(RenderState::FogStart, FloatBits(0.0f));
    device->SetRenderState(RenderState::FogEnd, FloatBits(100.0f));
    device->SetRenderState(RenderState::FogDensity, FloatBits(0.02f));
    for (const Case& c : cases) {
        device->SetRenderState(RenderState::FogTableMode, uint32_t(c.mode));
        // The blue background sets a missing quad apart from a fogged one: it would show as blue,
        // never as a grey.
        DrawQuad(c.depth, true, White, Blue);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected, 6)) << c.what;
    }
}

TEST_F(RenderGlFog, VertexFogModeIsUsedWithoutATableMode)
{
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::FogEnable, 1);
    device->SetRenderState(RenderState::FogColor, Black);
    device->SetRenderState(RenderState::FogEnd, FloatBits(100.0f));
    // The table mode is left at its default, and so is the fog start; the expected half grey holds
    // for a start of 0, as (100 - 50) / 100 = 0.5.
    device->SetRenderState(RenderState::FogVertexMode, uint32_t(FogMode::Linear));
    DrawQuad(50, true, White, Blue);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF808080, 6));
}

// ---- lights ---------------------------------------------------------------------------------

namespace {

// Builds a white light that fills in every field the tests use, so one helper serves all types.
// Directional lights have no use for the position, nor point lights for the direction, and callers
// pass empty braces, which give zeros. The range of 1000 is far beyond the scene, and the constant
// attenuation of 1 causes no loss. The cone angles are in radians.
Light MakeLight(LightType type, std::array<float, 3> position, std::array<float, 3> direction)
{
    Light light;
    light.type = type;
    light.diffuse = { 1, 1, 1, 1 };
    light.position = position;
    light.direction = direction;
    light.attenuation0 = 1;
    light.range = 1000;
    light.falloff = 1;
    light.theta = 0.2f;
    light.phi = 1.0f;
    return light;
}

// Sits at depth 10 on the axis and shines along +z, so a quad at depth 20 is 10 in front of it.
// Both angles are full cone openings in radians; the formulas halve them.
Light Spot(float theta, float phi, float falloff)
{
    Light light = MakeLight(LightType::Spot, { 0, 0, 10 }, { 0, 0, 1 });
    light.theta = theta;
    light.phi = phi;
    light.falloff = falloff;
    return light;
}

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The grey Direct3D's lighting formulas give a white material at a corner
// of the quad at depth 20, normal towards -z. The corners lie alike around
// the lights of these tests, so every pixel has that colour.
uint32_t Direct3DLit(const Light& light)
{
    // The quad is lit at its corners and the colours are interpolated between them, so the centre
    // pixel shows the corner's colour, not the one a light on the axis would give at the middle.
    const float vertex[3] = { 1, 1, 20 };
    const float normal[3] = { 0, 0, -1 };
    const auto dot = [](const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    float toLight[3];
    float strength = 1.0f;
    if (light.type == LightType::Directional) {
        // The direction is only reversed, not normalised, so the light must be given a direction
        // of unit length. The spot axis below has the same need.
        for (int i = 0; i < 3; ++i)
            toLight[i] = -light.direction[i];
    } else {
        for (int i = 0; i < 3; ++i)
            toLight[i] = light.position[i] - vertex[i];
        // For a light at (0, 0, 10) this is the square root of 1 + 1 + 100, about 10.1.
        const float distance = std::sqrt(dot(toLight, toLight));
        for (float& component : toLight)
            component /= distance;
        if (distance > light.range)
            return Black;
        // For the point light just in range this is 1 / (1 + 0.05 x 10.1), about 0.66.
        strength
            = 1.0f / (light.attenuation0 + light.attenuation1 * distance + light.attenuation2 * distance * distance);
        if (light.type == LightType::Spot) {
            const float axis[3] = { -light.direction[0], -light.direction[1], -light.direction[2] };
            // The cosine of the angle between the spot's axis and the line to the vertex. Cosines
            // fall as angles grow, so a larger rho lies nearer the axis, and the inner cone has
            // the larger limit.
            const float rho = dot(axis, toLight);
            const float inner = std::cos(light.theta / 2);
            const float outer = std::cos(light.phi / 2);
            // For cones of 10 and 20 degrees, rho is 0.9901 between 0.9962 and 0.9848, which gives
            // about 0.47, or 0.22 with a falloff of 2. The outer limit is tested before the power,
            // so the base cannot be negative, and with equal cones one of the two tests settles
            // the result before a division by zero.
            strength *= rho > inner ? 1.0f
                                    : (rho <= outer ? 0.0f : std::pow((rho - outer) / (inner - outer), light.falloff));
        }
    }
    // A light behind the face gives a negative product, which must count as no light instead of
    // darkening the result.
    const float lit = std::clamp(std::max(dot(normal, toLight), 0.0f) * strength, 0.0f, 1.0f);
    const uint32_t grey = uint32_t(lit * 255.0f + 0.5f);
    return 0xFF000000 | grey << 16 | grey << 8 | grey;
}

} // namespace

TEST_F(RenderGlLighting, EachLightTypeLightsTheFacesItReaches)
{
    struct Case
    {
        const char* what;
        Light light;
        uint32_t expected;
    };
    // The quad at depth 20 faces the camera (normal towards -z).
    Light shortPoint = MakeLight(LightType::Point, { 0, 0, 10 }, {});
    // The middle of the quad is exactly 10 from the light, but the corners are a little farther,
    // and it is at the corners that the light is worked out. The whole quad therefore stays black.
    shortPoint.range = 10.0f; // the corners are 10.05 away
    Light reachingPoint = shortPoint;
    // Now the corners are inside the range, and the linear attenuation makes the result a grey
    // that differs clearly from both black and full light.
    reachingPoint.range = 10.2f;
    reachingPoint.attenuation1 = 0.05f;
    // The corners lie 8.05 degrees off the spot's axis.
    const Case cases[] = {
        { "directional, into the face", MakeLight(LightType::Directional, {}, { 0, 0, 1 }), White },
        { "directional, from behind", MakeLight(LightType::Directional, {}, { 0, 0, -1 }), Black },
        { "point, in front", MakeLight(LightType::Point, { 0, 0, 10 }, {}), 0xFFFDFDFD },
        { "point, behind", MakeLight(LightType::Point, { 0, 0, 30 }, {}), Black },
        { "point, out of range", shortPoint, Black },
        { "point, just in range", reachingPoint, Direct3DLit(reachingPoint) },
        { "spot, aimed at the face", MakeLight(LightType::Spot, { 0, 0, 10 }, { 0, 0, 1 }),
            Direct3DLit(MakeLight(LightType::Spot, { 0, 0, 10 }, { 0, 0, 1 })) },
        { "spot, inside the inner cone", Spot(Radians(20), Radians(40), 1),
            Direct3DLit(Spot(Radians(20), Radians(40), 1)) },
        { "spot, between the cones", Spot(Radians(10), Radians(20), 1),
            Direct3DLit(Spot(Radians(10), Radians(20), 1)) },
        { "spot, between the cones, falloff 2", Spot(Radians(10), Radians(20), 2),
            Direct3DLit(Spot(Radians(10), Radians(20), 2)) },
        { "spot, outside the outer cone", Spot(Radians(5), Radians(15), 1), Black },
        { "spot, aimed away", MakeLight(LightType::Spot, { 0, 0, 10 }, { 0, 0, -1 }), Black },
    };
    Material material;
    material.diffuse = { 1, 1, 1, 1 };
    device->SetMaterial(material);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    device->LightEnable(0, true);
    for (const Case& c : cases) {
        // Replaces the whole of light 0, so no field carries over from the case before; the light
        // stays enabled.
        device->SetLight(0, c.light);
        // Without colours in the vertices, the white material supplies the diffuse colour, so the
        // pixel shows the light alone.
        DrawQuad(20, false);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected, 6)) << c.what;
    }
}

TEST_F(RenderGlLighting, PointLightsWeakenWithAttenuationAndVertexColourIsTheDiffuse)
{
    Light light = MakeLight(LightType::Point, { 0, 0, 10 }, {});
    // A constant attenuation of 2 halves the light whatever the distance. The slant towards the
    // corners takes about one percent more, which the tolerance absorbs.
    light.attenuation0 = 2;
    LightWhiteMaterial(*device, light);
    // The vertex colour takes the place of the white material: green stays at 0, where the
    // material would have given it the same half as the other channels.
    DrawQuad(20, true, 0xFFFF00FF);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF7F007F, 6));
}

TEST_F(RenderGlLighting, AmbientLightReachesEveryFace)
{
    Material material;
    material.ambient = { 1, 1, 1, 1 };
    device->SetMaterial(material);
    // No light is enabled, so the colour can come only from this state times the material's
    // ambient: 0x40 x 1 = 0x40.
    device->SetRenderState(RenderState::Ambient, 0xFF404040);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    DrawQuad(20, false);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF404040, 6));
}

TEST_F(RenderGlLighting, AMaterialHoldsOnWhicheverSideOfAColouredDrawItIsSet)
{
    // An unlit draw whose vertices carry a colour, and a lit one without:
    // the lit one shows the white material in either order.
    LightWhiteMaterial(*device, MakeLight(LightType::Directional, {}, { 0, 0, 1 }));
    // The helper keeps its material to itself, so the white one is read back from the device for
    // use below.
    const Material white = device->GetMaterial();
    // Draws red without lighting, then lit without vertex colours, and leaves the second picture
    // to be read. With materialFirst nothing sets the material between the draws, so red from the
    // first must not stick to it, as can happen in GL when the material tracks the vertex colour.
    // Otherwise a default material is in force for the first draw, and the white one set
    // afterwards must take hold.
    const auto colouredThenLit = [&](bool materialFirst) {
        device->SetMaterial(materialFirst ? white : Material());
        device->SetRenderState(RenderState::Lighting, 0);
        DrawQuad(20, true, Red);
        if (!materialFirst) {
            device->SetMaterial(white);
        }
        device->SetRenderState(RenderState::Lighting, 1);
        DrawQuad(20, false);
    };
    colouredThenLit(true);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), White)) << "material set before the coloured draw";
    colouredThenLit(false);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), White)) << "material set after it";
}

TEST_F(RenderGlLighting, NormalsScaleWithTheWorldUnlessTheyAreNormalised)
{
    // Normals are transformed by the inverse of the scale: at twice the size they are half as
    // long, and the light falls from 0x66 to 0x33; at half the size it rises to 0xCC. The grey
    // 0x66 leaves room for this, as a white light would saturate when doubled.
    struct Case
    {
        const char* what;
        float scale;
        bool normalize;
        uint32_t expected;
    };
    // A light of 0x66 grey straight into the face.
    const Case cases[] = {
        { "twice the size, half as bright", 2.0f, false, 0xFF333333 },
        { "half the size, twice as bright", 0.5f, false, 0xFFCCCCCC },
        { "twice the size, normalised", 2.0f, true, 0xFF666666 },
        { "half the size, normalised", 0.5f, true, 0xFF666666 },
    };
    Light light = MakeLight(LightType::Directional, {}, { 0, 0, 1 });
    light.diffuse = ColorFromArgb(0xFF666666);
    LightWhiteMaterial(*device, light);
    EXPECT_EQ(device->GetRenderState(RenderState::NormalizeNormals), 0u) << "off by default";
    for (const Case& c : cases) {
        Matrix world = IdentityMatrix;
        // The scale is the same along each axis, so the normals change in length but not in
        // direction. The quad still covers the centre pixel at both sizes, and its depth of 20 or
        // 5 stays within the projection.
        world[0] = world[5] = world[10] = c.scale;
        device->SetTransform(TransformType::World, world);
        device->SetRenderState(RenderState::NormalizeNormals, c.normalize ? 1 : 0);
        DrawQuad(10, false);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected, 6)) << c.what;
    }
}

// ---- targets ----------------------------------------------------------------------------------

TEST_F(RenderGlTargets, RenderTargetsKeepTheirRowsTopToBottom)
{
    auto target = device->CreateTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_EQ(device->SetRenderTarget(target->GetSurfaceLevel(0)), RenderResult::Ok);
    const Rect topHalf { 0, 0, 8, 4 };
    // An empty list of rectangles clears the whole target; the next call then clears the top four
    // rows only. In the other order blue would wipe out the red.
    device->Clear({}, ClearFlags::Target, Blue, 1.0f);
    device->Clear(std::span(&topHalf, 1), ClearFlags::Target, Red, 1.0f);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->ReadSurface(*target->GetSurfaceLevel(0), pixels), RenderResult::Ok);
    EXPECT_TRUE(ColorNear(pixels[0], Red));
    // Index 63 is the last pixel of the bottom row. GL counts rows from the bottom, so rows left
    // in its order would swap the two colours here.
    EXPECT_TRUE(ColorNear(pixels[63], Blue));

    // The target must stop being the render target before the draw samples it as a texture. The
    // second half of the test checks that sampling agrees with the readback about which row is the
    // top.
    ASSERT_EQ(device->SetRenderTarget(device->GetBackBuffer()), RenderResult::Ok);
    device->SetTexture(0, target.get());
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    DrawQuad(10, true);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Top), Red));
    EXPECT_TRUE(ColorNear(Pixel(Centre, Bottom), Blue));
}

TEST_F(RenderGlTargets, StretchRectCopiesARectangleOfTheBackBuffer)
{
    const Rect rightHalf { Size / 2, 0, Size, Size };
    device->Clear({}, ClearFlags::Target, Blue, 1.0f);
    device->Clear(std::span(&rightHalf, 1), ClearFlags::Target, Green, 1.0f);
    auto target = device->CreateTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    // Eight pixels square, from column 28 to 36, so it straddles the edge between blue and green
    // at column 32. Shrunk to 4 x 4, each target pixel stands for two source pixels each way:
    // columns 0 and 1 are blue, 2 and 3 green.
    const Rect source { Size / 2 - 4, 0, Size / 2 + 4, 8 };
    ASSERT_EQ(device->StretchRect(
                  device->GetBackBuffer(), &source, target->GetSurfaceLevel(0), nullptr, TextureFilter::Point),
        RenderResult::Ok);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->ReadSurface(*target->GetSurfaceLevel(0), pixels), RenderResult::Ok);
    EXPECT_TRUE(ColorNear(pixels[0], Blue));
    EXPECT_TRUE(ColorNear(pixels[3], Green));
    // Checks that presenting still succeeds after the copy has read from the back buffer.
    EXPECT_EQ(device->Present(), RenderResult::Ok);
}

TEST_F(RenderGlTargets, ACopyIntoTheBackBufferLeavesItWithoutAlpha)
{
    // A transparent red picture copied over the whole back buffer; a draw
    // that shows only where the destination is transparent then changes
    // nothing, as the back buffer keeps no alpha of its own.
    auto picture = device->CreateTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_EQ(device->SetRenderTarget(picture->GetSurfaceLevel(0)), RenderResult::Ok);
    ASSERT_EQ(device->Clear({}, ClearFlags::Target, 0x00FF0000, 1.0f), RenderResult::Ok);
    ASSERT_EQ(device->SetRenderTarget(device->GetBackBuffer()), RenderResult::Ok);
    ASSERT_EQ(device->StretchRect(
                  picture->GetSurfaceLevel(0), nullptr, device->GetBackBuffer(), nullptr, TextureFilter::Point),
        RenderResult::Ok);
    device->SetRenderState(RenderState::Lighting, 0);
    // The quad is drawn without a clear, and this test clears colour only, so the result must not
    // depend on what the depth buffer holds.
    device->SetRenderState(RenderState::ZEnable, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    device->SetStageState(0, StageState::AlphaArg1, uint32_t(TextureArg::Diffuse));
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::InvDestAlpha));
    device->SetRenderState(RenderState::DestBlend, uint32_t(Blend::DestAlpha));
    // With the destination read as opaque, the blue source is weighted with 0 and the red stays.
    // Had the copy brought its alpha of 0 along, the quad would replace the red with blue.
    DrawQuadOver(Blue);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Red));
}

// ---- a whole frame ---------------------------------------------------------------------------

namespace {

// FNV-1a over the frame's pixels.
uint64_t FrameHash(const std::vector<uint32_t>& pixels)
{
    // The bytes are taken from the lowest up by shifting, so the hash does not depend on the
    // machine's byte order. The multiplication is meant to wrap at 64 bits, which unsigned
    // arithmetic defines.
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t pixel : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 1099511628211ull;
        }
    }
    return hash;
}

// Calls texel for every position, row by row from the top, the order in which MakeTexture's
// colours are listed. The parameter is a plain function pointer, so a lambda passed here cannot
// capture anything.
std::vector<uint32_t> Picture(int size, uint32_t (*texel)(int x, int y))
{
    std::vector<uint32_t> argb;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            argb.push_back(texel(x, y));
        }
    }
    return argb;
}

} // namespace

// A menu's frame as the game draws one: a clear, an opaque picture over the
// whole screen blended as sprites are, then a magnified, tinted picture of
// every degree of transparency over that. The hash is of the frame this
// device drew before its surfaces and textures kept their colours in the
// order the game gives them; not one pixel may differ from it.
TEST_F(RenderGlTargets, AMenuFrameComesOutPixelForPixelAsBefore)
{
    auto background = MakeTexture(Size, Size, Picture(Size, [](int x, int y) {
        // With x and y up to 63, the ramps reach 252 and fit their channels. The product can reach
        // 3969 and needs the mask, or it would spill into green and red.
        return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | uint32_t((x * y) & 0xFF);
    }));
    auto overlay = MakeTexture(8, 8, Picture(8, [](int x, int y) {
        // Alpha runs from 0 in the first corner to 14 x 17 = 238 in the last, and red falls from
        // 255 to 45, so no channel leaves its byte.
        return uint32_t((x + y) * 17) << 24 | uint32_t(255 - x * 30) << 16 | uint32_t(y * 30) << 8 | 0x80u;
    }));
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::ZEnable, 0);
    SetStage(*device, 0, TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse);
    // Alpha is modulated like the colour, so the tint's alpha of 0xC0 weakens the overlay further:
    // its strongest texel goes from 238 to about 179.
    device->SetStageState(0, StageState::AlphaOp, uint32_t(TextureOp::Modulate));
    device->SetStageState(0, StageState::AlphaArg1, uint32_t(TextureArg::Texture));
    device->SetStageState(0, StageState::AlphaArg2, uint32_t(TextureArg::Diffuse));
    device->SetSamplerState(0, SamplerState::MagFilter, uint32_t(TextureFilter::Linear));
    device->SetSamplerState(0, SamplerState::MinFilter, uint32_t(TextureFilter::Linear));
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    device->SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
    ASSERT_EQ(device->Clear({}, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF143D24, 1.0f), RenderResult::Ok);
    device->SetTexture(0, background.get());
    // A white tint leaves the picture as it is, and its alpha of 255 covers the clear colour
    // completely. The overlay must come second, as it blends with what this draw has left.
    DrawQuadOver(White);
    device->SetTexture(0, overlay.get());
    DrawQuadOver(0xC0FFE0A0);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->ReadSurface(*device->GetBackBuffer(), pixels), RenderResult::Ok);
    // Unlike ColorNear this allows no tolerance: one level in one channel of one pixel changes the
    // hash. The pictures, tint, filters and blend states above are all part of the number.
    EXPECT_EQ(FrameHash(pixels), 16436333383422227803ull);
    device->SetTexture(0, nullptr);
}

// ---- formats and uploads -----------------------------------------------------------------------

TEST_F(RenderGlTexturing, EveryTextureFormatShowsItsColour)
{
    // Texels are given as bytes in memory order, lowest byte first: the 16-bit red 0xF800 is 0x00,
    // 0xF8, and the 32-bit green has blue first and the unused byte last. Five bits of red at
    // their maximum must widen to a full 0xFF.
    struct Case
    {
        const char* what;
        Format format;
        std::vector<uint8_t> texel; // a 4 x 4 level filled with this
        uint32_t expected;
    };
    const Case cases[] = {
        { "R5G6B5", Format::R5G6B5, { 0x00, 0xF8 }, Red },
        { "X1R5G5B5", Format::X1R5G5B5, { 0x1F, 0x00 }, Blue },
        { "X8R8G8B8", Format::X8R8G8B8, { 0x00, 0xFF, 0x00, 0x00 }, Green },
        { "L8", Format::L8, { 0x80 }, 0xFF808080 },
        // One block: colour 0 green, colour 1 black, every index 0.
        { "DXT1", Format::DXT1, { 0xE0, 0x07, 0, 0, 0, 0, 0, 0 }, Green },
    };
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    for (const Case& c : cases) {
        auto texture = device->CreateTexture(4, 4, 1, Usage::None, c.format, Pool::Managed);
        ASSERT_NE(texture, nullptr) << c.what;
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::Ok);
        // The pitch is the length of one row of texels, but for DXT1 of one row of 4 x 4 blocks. A
        // 4 x 4 level therefore has four rows in the plain formats and a single one in DXT1.
        const size_t bytes = size_t(locked.pitch) * (c.format == Format::DXT1 ? 1 : 4);
        // Fills any padding at the ends of rows as well. The pitch has to be a multiple of the
        // texel's size, so that the last copy ends within the locked memory.
        for (size_t i = 0; i < bytes; i += c.texel.size()) {
            std::copy(c.texel.begin(), c.texel.end(), locked.bits + i);
        }
        texture->UnlockRect(0);
        device->SetTexture(0, texture.get());
        DrawQuad(10, true);
        EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), c.expected, 8)) << c.what;
    }
}

TEST_F(RenderGlTexturing, ABoundTextureWrittenAgainIsUploadedBeforeTheNextDraw)
{
    auto texture = MakeTexture(1, 1, { Red });
    device->SetTexture(0, texture.get());
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    // This first draw matters although nothing is checked: it makes the device use the red
    // content, so the later write has to replace a texture already in use.
    DrawQuad(10, true);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::Ok);
    std::copy_n(reinterpret_cast<const uint8_t*>(&Green), 4, locked.bits);
    texture->UnlockRect(0);
    // SetTexture is not called again, so the device must notice the new content from the lock and
    // unlock alone.
    DrawQuad(10, true);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Green));
}

TEST_F(RenderGlTexturing, LaterStagesWorkOnTheResultUntilOneIsDisabled)
{
    auto texture = MakeTexture(1, 1, { 0xFF80C0FF });
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::Lighting, 0);
    SetStage(*device, 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    SetStage(*device, 1, TextureOp::Modulate, TextureArg::Current, TextureArg::Constant);
    device->SetStageState(1, StageState::Constant, 0xFF808080);
    // Stage 2 ignores Current and selects the red vertex colour, so the pixel shows whether the
    // cascade got this far.
    SetStage(*device, 2, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), Red)) << "stage 2 replaces the result";
    // Stage 2 is still set up, but the first disabled stage ends the cascade, so its red must not
    // appear and stage 0's texture colour is the result.
    device->SetStageState(1, StageState::ColorOp, uint32_t(TextureOp::Disable));
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF80C0FF)) << "stage 1 off ends the cascade";
    // The constant set earlier for stage 1 is still in place, so modulating gives 0x80 x 0x80 /
    // 255 = 0x40 in red, and 0x60 and 0x80 in the others.
    SetStage(*device, 1, TextureOp::Modulate, TextureArg::Current, TextureArg::Constant);
    SetStage(*device, 2, TextureOp::Disable, TextureArg::Diffuse, TextureArg::Current);
    DrawQuad(10, true, Red);
    EXPECT_TRUE(ColorNear(Pixel(Centre, Centre), 0xFF406080)) << "stage 1 modulates stage 0";
}

TEST_F(RenderGlTargets, AfterAResetTheDeviceDrawsAtTheNewSizeFromDefaultStates)
{
    // Moves the state away from its default of 1, so that the check after the reset can tell a
    // restored default from a value left over.
    device->SetRenderState(RenderState::Lighting, 0);
    device->SimulateDeviceLoss(DeviceLoss::NotReset);
    PresentParameters smaller;
    smaller.backBufferWidth = 32;
    smaller.backBufferHeight = 32;
    ASSERT_EQ(device->Reset(smaller), RenderResult::Ok);
    EXPECT_EQ(device->GetRenderState(RenderState::Lighting), 1u);

    Matrix projection = IdentityMatrix;
    // The projection is set again after the reset; this element maps depth 0..100 to 0..1 as
    // before.
    projection[10] = 0.01f;
    device->SetTransform(TransformType::Projection, projection);
    device->SetRenderState(RenderState::Lighting, 0);
    DrawQuad(10, true, Green, Blue);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->ReadSurface(*device->GetBackBuffer(), pixels), RenderResult::Ok);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    // The last pixel of the 32 x 32 buffer, index 1023. Green here shows that the quad fills the
    // new size to its far corner; the blue background would show if it fell short.
    EXPECT_TRUE(ColorNear(pixels[31 * 32 + 31], Green));
}
