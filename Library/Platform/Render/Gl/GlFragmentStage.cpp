/*
 * Runs the texture stage cascade in a GLSL fragment shader and feeds it the device states as
 * uniforms. Create builds the program and looks up the uniform locations that the setters write
 * to, so it has to succeed before they have any effect. IsNeeded decides per draw whether the
 * shader is wanted at all, and needs no program for that. Each stage in the shader takes the
 * previous stage's result as its current colour, starting from the vertex colour, and fog is mixed
 * in after the last one.
 */
#include "Library/Platform/Render/Gl/GlFragmentStage.h"

namespace Gfx {

namespace {

// Operations and arguments carry the numbers of TextureOp and TextureArg.
constexpr const char* FragmentShader = R"(
#version 120
uniform sampler2D stageTexture[8];
uniform int colorOp[8];
uniform int colorArg1[8];
uniform int colorArg2[8];
uniform int alphaOp[8];
uniform int alphaArg1[8];
uniform int alphaArg2[8];
uniform vec4 stageConstant[8];
uniform vec4 textureFactor;
uniform int stageCount;
uniform int secondColor;
uniform int fogMode;

vec4 Argument(int argument, int stage, vec4 current, vec4 texel)
{
    if (argument == 1)
        return gl_Color;
    if (argument == 2)
        return secondColor != 0 ? gl_SecondaryColor : vec4(0.0);
    if (argument == 3)
        return texel;
    if (argument == 4)
        return textureFactor;
    if (argument == 5)
        return stageConstant[stage];
    return current;
}

// alphaOfA, diffuseAlpha and textureAlpha are what the weighing operations
// weigh by.
vec4 Operate(int op, vec4 a, vec4 b, float alphaOfA, float diffuseAlpha, float textureAlpha)
{
    if (op == 1)
        return a;
    if (op == 2)
        return b;
    if (op == 4)
        return 2.0 * a * b;
    if (op == 5)
        return 4.0 * a * b;
    if (op == 6)
        return a + b;
    if (op == 7)
        return a + b - 0.5;
    if (op == 8)
        return 2.0 * (a + b - 0.5);
    if (op == 9)
        return a + b - a * b;
    if (op == 10)
        return a - b;
    if (op == 11)
        return mix(b, a, diffuseAlpha);
    if (op == 12)
        return mix(b, a, textureAlpha);
    if (op == 13)
        return a + alphaOfA * b;
    if (op == 14)
        return a + (1.0 - alphaOfA) * b;
    return a * b;
}

vec4 Stage(int i, vec4 current, vec4 texel)
{
    vec4 a = Argument(colorArg1[i], i, current, texel);
    vec4 b = Argument(colorArg2[i], i, current, texel);
    vec3 color = Operate(colorOp[i], a, b, a.a, gl_Color.a, texel.a).rgb;
    float alpha = current.a;
    if (alphaOp[i] != 0) {
        float x = Argument(alphaArg1[i], i, current, texel).a;
        float y = Argument(alphaArg2[i], i, current, texel).a;
        alpha = Operate(alphaOp[i], vec4(x), vec4(y), x, gl_Color.a, texel.a).a;
    }
    return clamp(vec4(color, alpha), 0.0, 1.0);
}

float Fog()
{
    float distance = gl_FogFragCoord;
    if (fogMode == 1)
        return (gl_Fog.end - distance) * gl_Fog.scale;
    if (fogMode == 2)
        return exp(-gl_Fog.density * distance);
    if (fogMode == 3)
        return exp(-pow(gl_Fog.density * distance, 2.0));
    return 1.0;
}

void main()
{
    vec4 current = gl_Color;
    if (stageCount > 0)
        current = Stage(0, current, texture2DProj(stageTexture[0], gl_TexCoord[0]));
    if (stageCount > 1)
        current = Stage(1, current, texture2DProj(stageTexture[1], gl_TexCoord[1]));
    if (stageCount > 2)
        current = Stage(2, current, texture2DProj(stageTexture[2], gl_TexCoord[2]));
    if (stageCount > 3)
        current = Stage(3, current, texture2DProj(stageTexture[3], gl_TexCoord[3]));
    if (stageCount > 4)
        current = Stage(4, current, texture2DProj(stageTexture[4], gl_TexCoord[4]));
    if (stageCount > 5)
        current = Stage(5, current, texture2DProj(stageTexture[5], gl_TexCoord[5]));
    if (stageCount > 6)
        current = Stage(6, current, texture2DProj(stageTexture[6], gl_TexCoord[6]));
    if (stageCount > 7)
        current = Stage(7, current, texture2DProj(stageTexture[7], gl_TexCoord[7]));
    current.rgb = mix(gl_Fog.color.rgb, current.rgb, clamp(Fog(), 0.0, 1.0));
    gl_FragColor = current;
}
)";

// Position i here is also StageState(i) and row i of the locations, so the order must match
// StageState. Swapping two names would send one state's value to the other's uniform.
constexpr const char* OperationNames[] = { "colorOp", "colorArg1", "colorArg2", "alphaOp", "alphaArg1", "alphaArg2" };

// The fog modes as the shader numbers them.
GLint ShaderFogMode(bool enabled, FogMode mode)
{
    // With 0 the shader's Fog() returns 1.0, so the final mix keeps the stage colour unchanged.
    // FogMode::None ends up the same way.
    if (!enabled) {
        return 0;
    }
    switch (mode) {
    case FogMode::Linear:
        return 1;
    case FogMode::Exp:
        return 2;
    case FogMode::Exp2:
        return 3;
    case FogMode::None:
        break;
    }
    return 0;
}

} // namespace

GlFragmentStage::GlFragmentStage(const GlFunctions& gl)
    : program(gl)
{
}

bool GlFragmentStage::Create()
{
    if (!program.Build(GL_FRAGMENT_SHADER, FragmentShader)) {
        return false;
    }
    // Keeps the name table and the location rows the same length, since the loop below indexes
    // both.
    static_assert(std::size(OperationNames) == OperationStates);
    for (int i = 0; i < OperationStates; ++i) {
        program.Locate(OperationNames[i], operations[size_t(i)]);
    }
    program.Locate("stageConstant", constants);
    textureFactor = program.Locate("textureFactor");
    stageCount = program.Locate("stageCount");
    secondColor = program.Locate("secondColor");
    fogMode = program.Locate("fogMode");
    std::array<GLint, MaxTextureStages> samplers {};
    program.Locate("stageTexture", samplers);
    // Ties stage i to texture unit i, once. Sampler uniforms start at 0 after linking, so without
    // this each stage would read the texture of unit 0.
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        program.SetInt(samplers[size_t(stage)], stage);
    }
    return true;
}

bool GlFragmentStage::IsNeeded(const DeviceStates& states, bool secondColor)
{
    if (states.Render(RenderState::Lighting) != 0 || !secondColor) {
        return false;
    }
    // Looks at the active stages only: a specular argument left behind in a stage past the end of
    // the cascade must not bring in the shader.
    for (int stage = 0; stage < states.ActiveStageCount(); ++stage) {
        if (states.StageReads(stage, TextureArg::Specular)) {
            return true;
        }
    }
    return false;
}

void GlFragmentStage::SetStages(const DeviceStates& states) const
{
    // Without a built program there are no locations to write to, so the call does nothing.
    if (GetName() == 0) {
        return;
    }
    const auto setColor = [this](GLint location, uint32_t argb) {
        const ColorValue c = ColorFromArgb(argb);
        program.SetVector(location, { c.r, c.g, c.b, c.a });
    };
    // Uploads every stage, active or not; the shader ignores those from stageCount on. For
    // example, i = 3 with stage = 2 writes alphaOp[2]. The numbers go over unconverted, which is
    // why the shader compares against the plain enum values. An operation without a branch of its
    // own, such as 3, falls through to a * b, and an alphaOp of 0 keeps the alpha of the stage
    // before.
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        for (int i = 0; i < OperationStates; ++i) {
            program.SetInt(operations[size_t(i)][size_t(stage)], GLint(states.Stage(stage, StageState(i))));
        }
        setColor(constants[size_t(stage)], states.Stage(stage, StageState::Constant));
    }
    setColor(textureFactor, states.Render(RenderState::TextureFactor));
    // A count of 2 runs stages 0 and 1. A count of 0 runs none and leaves the vertex colour, with
    // only fog applied.
    program.SetInt(stageCount, states.ActiveStageCount());
}

// Only the mode needs a uniform: colour, density and range reach the shader through gl_Fog, which
// has no field for the mode or for whether fog is on. In linear mode with start 10 and end 50, a
// distance of 20 gives (50 - 20) / 40 = 0.75, so three quarters of the stage colour remain.
void GlFragmentStage::SetFog(bool enabled, FogMode mode) const
{
    program.SetInt(fogMode, ShaderFogMode(enabled, mode));
}

// When this is 0 the specular argument reads as zero in all four components, alpha included.
void GlFragmentStage::SetSecondColor(bool fromVertex) const
{
    program.SetInt(secondColor, fromVertex ? 1 : 0);
}

} // namespace Gfx
