/*
 * Translates the renderer's device states into GL's fixed pipeline: matrices, lights, fog and
 * texture combiners. Lit draws, and unlit ones the fragment stage is needed for, go to one of two
 * shader programs, which are fed the same settings as the Apply methods run. Init has to come
 * first, because later calls rely on its white texture, eye planes and combine mode.
 * SetVertexColors must precede the program choice, which reads the second-colour flag it stores.
 * The tracked diffuse setting and the bound program are cached to skip repeated GL calls, and
 * Forget drops both caches.
 */
#include "Library/Platform/Render/Gl/GlFixedFunction.h"

#include "Library/Platform/Render/Gl/GlTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gfx {

namespace {

// ---- value maps ------------------------------------------------------------

GLenum ToGl(Compare compare)
{
    static constexpr GLenum map[]
        = { GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS };
    // The enumerator's value is the index, so the table's order has to follow Compare; a value
    // past the end lets everything pass.
    return size_t(compare) < std::size(map) ? map[size_t(compare)] : GL_ALWAYS;
}

GLenum ToGl(Blend blend)
{
    static constexpr GLenum map[] = { GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR,
        GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
        GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR };
    // Indexed like the comparison table, with GL_ONE for values past the end. The two
    // constant-colour factors read what ApplyRenderStates gives to BlendColor.
    return size_t(blend) < std::size(map) ? map[size_t(blend)] : GL_ONE;
}

GLenum ToGl(FogMode mode)
{
    switch (mode) {
    case FogMode::Exp:
        return GL_EXP;
    case FogMode::Exp2:
        return GL_EXP2;
    // None ends up here as well, without effect, since ApplyRenderStates switches GL_FOG off for
    // that mode.
    default:
        return GL_LINEAR;
    }
}

GLenum ToGl(TextureAddress address)
{
    switch (address) {
    case TextureAddress::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLenum MinFilter(TextureFilter min, TextureFilter mip)
{
    // Anisotropic counts as linear here; its strength is set separately in ApplySampler. In the GL
    // names the first word is the filter within a level and the last the one between levels, so
    // Linear with mip Point gives GL_LINEAR_MIPMAP_NEAREST.
    const bool linear = min != TextureFilter::Point && min != TextureFilter::None;
    switch (mip) {
    case TextureFilter::Point:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Linear:
    case TextureFilter::Anisotropic:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    // Without a mip filter the result must be a plain filter, which reads the base level alone.
    default:
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

// What the combiners can do beyond GL_ARB_texture_env_combine.
struct CombinerExtensions
{
    // GL_ATI_texture_env_combine3: Arg0 x Arg2 + Arg1.
    bool modulateAdd = false;
    // A source that reads 0 (with either of the extensions above).
    bool zeroSource = false;
};

GLenum CombinerSource(uint32_t argument, const CombinerExtensions& extensions)
{
    switch (TextureArg(argument)) {
    case TextureArg::Specular:
        // The combiners draw only what reads a black specular colour: lit
        // vertices (there is no specular lighting) and vertices without a
        // second colour. The fragment stage draws the rest.
        return extensions.zeroSource ? GL_ZERO : GL_PRIMARY_COLOR;
    case TextureArg::Diffuse:
        return GL_PRIMARY_COLOR;
    case TextureArg::Texture:
        return GL_TEXTURE;
    // Both share GL's single constant per unit; ApplyCombiner decides which of the two values it
    // holds.
    case TextureArg::TextureFactor:
    case TextureArg::Constant:
        return GL_CONSTANT;
    // Current lands here. On unit 0, which has no stage before it, GL_PREVIOUS reads the primary
    // colour.
    default:
        return GL_PREVIOUS;
    }
}

void SetColor(GLenum light, GLenum name, const ColorValue& c)
{
    const GLfloat value[4] = { c.r, c.g, c.b, c.a };
    glLightfv(light, name, value);
}

void SetColor(GLenum name, uint32_t argb)
{
    const ColorValue c = ColorFromArgb(argb);
    const GLfloat value[4] = { c.r, c.g, c.b, c.a };
    // Fog and light model have different entry points; any name but GL_FOG_COLOR is passed to the
    // light model.
    if (name == GL_FOG_COLOR) {
        glFogfv(name, value);
    } else {
        glLightModelfv(name, value);
    }
}

void Toggle(GLenum capability, bool on)
{
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    // The loop adds into the result, so it must start at zero. With row vectors the product
    // applies a first and b second.
    Matrix result {};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) {
                result[row * 4 + column] += a[row * 4 + k] * b[k * 4 + column];
            }
        }
    }
    return result;
}

// Applied after the renderer's projection (row vectors): x and y move half a
// pixel, y flips, depth 0..1 becomes -1..1.
Matrix GlProjection(const Matrix& projection, const Viewport& viewport)
{
    // Clip space is 2 units wide, so half a pixel is 1 / width: 0.00125 for 800 pixels. The lower
    // bound of 1 keeps an empty viewport from dividing by zero.
    const float halfPixelX = 1.0f / float(std::max(1, viewport.width));
    const float halfPixelY = 1.0f / float(std::max(1, viewport.height));
    // Written out, x' = x + w * halfPixelX, y' = -y + w * halfPixelY and z' = 2z - w. The offsets
    // are multiplied by w so that they are still half a pixel after the perspective division, and
    // z / w of 0 and 1 becomes -1 and 1.
    const Matrix correction = { 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, halfPixelX, halfPixelY, -1, 1 };
    return Multiply(projection, correction);
}

// GL extends two coordinates (u, v) to (u, v, 0, 1); the renderer's texture
// matrices expect (u, v, 1), with their translation in the third row. Without
// projection the output keeps q = 1 so GL's division changes nothing.
Matrix GlTextureMatrix(const Matrix& m, uint32_t flags, int inputComponents)
{
    Matrix result = m;
    if (inputComponents == 2) {
        // The third row moves to the fourth, where GL's constant 1 picks it up: an offset of 0.25
        // in element 8 goes to element 12 and is added to u. The old row is cleared, as GL's third
        // coordinate is 0.
        std::copy_n(m.begin() + 8, 4, result.begin() + 12);
        std::fill_n(result.begin() + 8, 4, 0.0f);
    }
    if (!(flags & TextureTransform::Projected)) {
        for (int row = 0; row < 4; ++row) {
            // Columns 2 and 3 produce r and q; these values make r 0 and pass the incoming q
            // through.
            result[row * 4 + 2] = 0.0f;
            result[row * 4 + 3] = row == 3 ? 1.0f : 0.0f;
        }
    }
    return result;
}

float Degrees(float radians)
{
    return radians * 180.0f / std::numbers::pi_v<float>;
}

void ApplyLight(int index, const Light& light)
{
    const GLenum id = GLenum(GL_LIGHT0 + index);
    SetColor(id, GL_DIFFUSE, light.diffuse);
    SetColor(id, GL_AMBIENT, light.ambient);
    SetColor(id, GL_SPECULAR, {});
    const auto& p = light.position;
    const auto& d = light.direction;
    const bool directional = light.type == LightType::Directional;
    // GL wants the vector towards a directional light, while the light's direction is the way it
    // shines, hence the minus signs. A fourth component of 0 marks the light as directional, 1 as
    // placed at a point.
    const GLfloat position[4] = { directional ? -d[0] : p[0], directional ? -d[1] : p[1], directional ? -d[2] : p[2],
        directional ? 0.0f : 1.0f };
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, directional ? 1.0f : light.attenuation0);
    glLightf(id, GL_LINEAR_ATTENUATION, directional ? 0.0f : light.attenuation1);
    glLightf(id, GL_QUADRATIC_ATTENUATION, directional ? 0.0f : light.attenuation2);
    const bool spot = light.type == LightType::Spot;
    const GLfloat direction[3] = { d[0], d[1], d[2] };
    glLightfv(id, GL_SPOT_DIRECTION, direction);
    // GL takes half the cone angle in degrees, so a phi of pi / 2 becomes a cutoff of 45. It
    // accepts 0 to 90 or exactly 180, which means no cone and so serves the other light types.
    glLightf(id, GL_SPOT_CUTOFF, spot ? std::clamp(Degrees(light.phi) * 0.5f, 0.0f, 90.0f) : 180.0f);
    glLightf(id, GL_SPOT_EXPONENT, spot ? std::clamp(light.falloff, 0.0f, 128.0f) : 0.0f);
}

// How an argument enters: its value (colour, or alpha in the alpha
// combiner), its alpha, or one minus either.
enum class Operand
{
    Value,
    Alpha,
    InverseValue,
    InverseAlpha
};

// One combiner setup, used for colour and for alpha alike. The defaults describe a plain modulate,
// which is what CombinerFor returns for operations it doesn't name; modes with two operands ignore
// the third source.
struct Combiner
{
    GLenum mode = GL_MODULATE;
    GLenum sources[3] = { GL_TEXTURE, GL_PREVIOUS, GL_PRIMARY_COLOR };
    // The third operand is the alpha the blend operations weigh by.
    Operand operands[3] = { Operand::Value, Operand::Value, Operand::Alpha };
    float scale = 1.0f;
};

// Arg1 + Arg2 x factor(Arg1), drawn as Arg0 x Arg2 + Arg1 with the factor
// as Arg0: AddSmooth (1 - Arg1) and the "modulate alpha, add colour" pair.
Combiner ModulateAdd(GLenum arg1, GLenum arg2, Operand factor)
{
    Combiner c;
    c.mode = GL_MODULATE_ADD_ATI;
    c.sources[0] = arg1;
    c.sources[1] = arg1;
    // For AddSmooth with Arg1 0.5 and Arg2 0.4 this computes (1 - 0.5) * 0.4 + 0.5 = 0.7.
    c.sources[2] = arg2;
    c.operands[0] = factor;
    // Arg2 sits in the third place here, whose default operand is alpha for the blend modes, so it
    // has to be switched to the plain value.
    c.operands[2] = Operand::Value;
    return c;
}

Combiner CombinerFor(TextureOp op, uint32_t arg1, uint32_t arg2, const CombinerExtensions& extensions)
{
    Combiner c;
    c.sources[0] = CombinerSource(arg1, extensions);
    c.sources[1] = CombinerSource(arg2, extensions);
    // These operations must be caught before the general switch, which holds just their
    // approximation: 0.5 and 0.4 would simply add up to 0.9.
    if (extensions.modulateAdd) {
        switch (op) {
        case TextureOp::AddSmooth:
            return ModulateAdd(c.sources[0], c.sources[1], Operand::InverseValue);
        case TextureOp::ModulateAlphaAddColor:
            return ModulateAdd(c.sources[0], c.sources[1], Operand::Alpha);
        case TextureOp::ModulateInvAlphaAddColor:
            return ModulateAdd(c.sources[0], c.sources[1], Operand::InverseAlpha);
        default:
            break;
        }
    }
    switch (op) {
    case TextureOp::SelectArg1:
        c.mode = GL_REPLACE;
        break;
    case TextureOp::SelectArg2:
        c.mode = GL_REPLACE;
        // GL_REPLACE reads source 0 alone, so the second argument has to move there.
        c.sources[0] = c.sources[1];
        break;
    case TextureOp::Modulate2x:
        // The mode stays the default modulate and the product is scaled afterwards: 0.5 * 0.5 * 2
        // = 0.5. GL accepts 1, 2 and 4 as scales, no others.
        c.scale = 2.0f;
        break;
    case TextureOp::Modulate4x:
        c.scale = 4.0f;
        break;
    case TextureOp::Add:
    case TextureOp::AddSmooth: // only without the extension, as the nearest
    case TextureOp::ModulateAlphaAddColor:
    case TextureOp::ModulateInvAlphaAddColor:
        c.mode = GL_ADD;
        break;
    case TextureOp::AddSigned:
        // GL computes Arg1 + Arg2 - 0.5, so an argument of 0.5 leaves the other unchanged.
        c.mode = GL_ADD_SIGNED;
        break;
    case TextureOp::AddSigned2x:
        c.mode = GL_ADD_SIGNED;
        c.scale = 2.0f;
        break;
    case TextureOp::Subtract:
        c.mode = GL_SUBTRACT;
        break;
    case TextureOp::BlendDiffuseAlpha:
        // GL computes source 0 * weight + source 1 * (1 - weight), the weight being the alpha of
        // source 2. A diffuse alpha of 0.25 takes a quarter of the first argument and three
        // quarters of the second.
        c.mode = GL_INTERPOLATE;
        c.sources[2] = GL_PRIMARY_COLOR;
        break;
    case TextureOp::BlendTextureAlpha:
        c.mode = GL_INTERPOLATE;
        c.sources[2] = GL_TEXTURE;
        break;
    default:
        break;
    }
    return c;
}

GLenum ToGl(Operand operand, bool alpha)
{
    // The alpha combiner accepts alpha operands only, so there a value and its alpha map to the
    // same GL operand.
    switch (operand) {
    case Operand::Value:
        return alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    case Operand::InverseValue:
        return alpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE_MINUS_SRC_COLOR;
    case Operand::Alpha:
        return GL_SRC_ALPHA;
    case Operand::InverseAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_SRC_COLOR;
}

void SetCombiner(const Combiner& c, bool alpha)
{
    static constexpr GLenum colorSources[] = { GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB };
    static constexpr GLenum colorOperands[] = { GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB };
    static constexpr GLenum alphaSources[] = { GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA };
    static constexpr GLenum alphaOperands[] = { GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA };
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, GLint(c.mode));
    // All three places are written even for modes that read fewer, so nothing from an earlier
    // combiner stays behind. The calls act on the active texture unit, which the caller has to
    // select.
    for (int i = 0; i < 3; ++i) {
        glTexEnvi(GL_TEXTURE_ENV, alpha ? alphaSources[i] : colorSources[i], GLint(c.sources[i]));
        glTexEnvi(GL_TEXTURE_ENV, alpha ? alphaOperands[i] : colorOperands[i], GLint(ToGl(c.operands[i], alpha)));
    }
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, c.scale);
}

template <typename Build> bool BuildOnce(bool& tried, Build build)
{
    if (tried) {
        return false;
    }
    // Set before building, so a build that fails is not repeated at every draw. The result is true
    // just for the call that built successfully.
    tried = true;
    return build();
}

} // namespace

// ---- life -----------------------------------------------------------------------

GlFixedFunction::GlFixedFunction(const GlFunctions& gl)
    : gl(gl)
    , lighting(gl)
    , fragmentStage(gl)
{
}

GlFixedFunction::~GlFixedFunction()
{
    // Members are destroyed after this body, so no program is still in use when lighting and
    // fragmentStage go.
    if (gl.HasShaders()) {
        gl.UseProgram(0);
    }
    if (whiteTexture) {
        glDeleteTextures(1, &whiteTexture);
    }
}

void GlFixedFunction::Forget()
{
    // Unknown equals neither On nor Off, so the next SetVertexColors sends its setting to GL
    // whatever it is; clearing programKnown does the same for the next program choice. This is
    // needed whenever GL's state may no longer match the cached values.
    diffuseFromVertex = Tracked::Unknown;
    programKnown = false;
}

void GlFixedFunction::Init()
{
    anisotropic = SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic");
    modulateAdd = SDL_GL_ExtensionSupported("GL_ATI_texture_env_combine3");
    zeroSource = modulateAdd || SDL_GL_ExtensionSupported("GL_NV_texture_env_combine4");
    // Stages without a texture still run their combiner; they sample white.
    const uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    // ApplySampler can put a mipmapping filter on this texture too. Without the level limit GL
    // would then regard the one-level texture as incomplete and skip the unit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    // Eye planes given under an identity modelview stay in eye space, which
    // is what camera-space coordinate generation wants.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    static constexpr GLfloat planes[4][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
    static constexpr GLenum coordinates[4] = { GL_S, GL_T, GL_R, GL_Q };
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + stage));
        for (int i = 0; i < 4; ++i) {
            glTexGenfv(coordinates[i], GL_EYE_PLANE, planes[i]);
        }
        // The combiner settings take effect only in this mode. It is set here once per unit, and
        // SetCombiner depends on it.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    glCullFace(GL_BACK);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
}

// ---- render states -------------------------------------------------------------------

void GlFixedFunction::ApplyRenderStates(const DeviceStates& states, bool hasDepth)
{
    const auto value = [&states](RenderState state) { return states.Render(state); };
    const Cull cull = Cull(value(RenderState::CullMode));
    // Cull names the winding to remove. For CounterClockwise GL's front is GL_CCW, so what GL sees
    // as clockwise is dropped, and after the mirroring those are the renderer's counter-clockwise
    // triangles.
    Toggle(GL_CULL_FACE, cull == Cull::Clockwise || cull == Cull::CounterClockwise);
    // Rows are stored top to bottom, so GL sees every triangle mirrored.
    glFrontFace(cull == Cull::Clockwise ? GL_CW : GL_CCW);

    Toggle(GL_LIGHTING, value(RenderState::Lighting) != 0);
    SetColor(GL_LIGHT_MODEL_AMBIENT, value(RenderState::Ambient));
    Toggle(GL_NORMALIZE, value(RenderState::NormalizeNormals) != 0);
    lighting.SetNormalizeNormals(value(RenderState::NormalizeNormals) != 0);

    Toggle(GL_BLEND, value(RenderState::AlphaBlendEnable) != 0);
    glBlendFunc(ToGl(Blend(value(RenderState::SrcBlend))), ToGl(Blend(value(RenderState::DestBlend))));
    const ColorValue factor = ColorFromArgb(value(RenderState::BlendFactor));
    gl.BlendColor(factor.r, factor.g, factor.b, factor.a);

    Toggle(GL_ALPHA_TEST, value(RenderState::AlphaTestEnable) != 0);
    // Only the low 8 bits of the reference count, mapped to 0..1: 0x80 becomes 128 / 255, about
    // 0.502.
    glAlphaFunc(ToGl(Compare(value(RenderState::AlphaFunc))), float(value(RenderState::AlphaRef) & 0xFF) / 255.0f);

    // With the test off GL writes no depth either, whatever the mask set on the next line says.
    Toggle(GL_DEPTH_TEST, hasDepth && value(RenderState::ZEnable) != 0);
    glDepthMask(value(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    glDepthFunc(ToGl(Compare(value(RenderState::ZFunc))));
    // The state holds a float's bits, not a number to convert. A bias of -0.0001 becomes about
    // -1678 depth steps, which pulls the surface nearer.
    const float bias = BitsFloat(value(RenderState::DepthBias));
    Toggle(GL_POLYGON_OFFSET_FILL, bias != 0.0f);
    // The bias is in units of the 0..1 depth range; GL counts 24-bit steps.
    glPolygonOffset(0.0f, bias * 16777215.0f);

    Toggle(GL_DITHER, value(RenderState::DitherEnable) != 0);
    glPolygonMode(GL_FRONT_AND_BACK, Fill(value(RenderState::FillMode)) == Fill::Wireframe ? GL_LINE : GL_FILL);

    const FogMode tableMode = FogMode(value(RenderState::FogTableMode));
    // Table fog wins over vertex fog when both are set. If both are None, GL's fog stays off even
    // with FogEnable on.
    const FogMode mode = tableMode != FogMode::None ? tableMode : FogMode(value(RenderState::FogVertexMode));
    Toggle(GL_FOG, value(RenderState::FogEnable) != 0 && mode != FogMode::None);
    fragmentStage.SetFog(value(RenderState::FogEnable) != 0, mode);
    glFogi(GL_FOG_MODE, GLint(ToGl(mode)));
    SetColor(GL_FOG_COLOR, value(RenderState::FogColor));
    glFogf(GL_FOG_START, BitsFloat(value(RenderState::FogStart)));
    glFogf(GL_FOG_END, BitsFloat(value(RenderState::FogEnd)));
    glFogf(GL_FOG_DENSITY, BitsFloat(value(RenderState::FogDensity)));
}

// ---- transforms and lights --------------------------------------------------------------

void GlFixedFunction::ApplyTransformsAndLights(const DeviceStates& states)
{
    glMatrixMode(GL_PROJECTION);
    // A row-major matrix for row vectors has the same memory layout as GL's column-major one for
    // column vectors, so none of the matrices is transposed. The viewport's size goes into this
    // one, so it has to be loaded again when the viewport changes.
    glLoadMatrixf(GlProjection(states.transforms[size_t(TransformType::Projection)], states.viewport).data());
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position and spot direction by the modelview matrix current at the
    // call. The view must therefore be loaded alone while the lights are set; with the world
    // matrix already in, they would move with each object.
    glLoadMatrixf(states.transforms[size_t(TransformType::View)].data());
    for (int i = 0; i < MaxLights; ++i) {
        Toggle(GLenum(GL_LIGHT0 + i), states.lightEnabled[i]);
        if (states.lightEnabled[i]) {
            ApplyLight(i, states.lights[i]);
        }
        // Disabled lights are passed on as well, so the program hears when one goes out.
        lighting.SetLight(i, states.lights[i], states.lightEnabled[i]);
    }
    // GL multiplies on the vertex side, so vertices go through World first and View second.
    glMultMatrixf(states.transforms[size_t(TransformType::World)].data());
}

void GlFixedFunction::ApplyMaterial(const Material& material)
{
    const auto set = [](GLenum name, const ColorValue& c) {
        const GLfloat value[4] = { c.r, c.g, c.b, c.a };
        glMaterialfv(GL_FRONT_AND_BACK, name, value);
    };
    set(GL_AMBIENT, material.ambient);
    set(GL_DIFFUSE, material.diffuse);
    set(GL_EMISSION, material.emissive);
    set(GL_SPECULAR, {});
    // GL rejects a shininess outside 0 to 128 and would keep the old one.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.power, 0.0f, 128.0f));
}

// Returns true when the material has to be applied again: GL ignores a diffuse material set while
// vertex colours are tracked, so the value is stale once tracking stops. Going from Unknown to Off
// counts as such a change.
bool GlFixedFunction::SetVertexColors(bool diffuse, bool second)
{
    // Stored before the early return, because the second colour can change while the diffuse
    // setting stays the same.
    secondColor = second;
    fragmentStage.SetSecondColor(second);
    const Tracked wanted = diffuse ? Tracked::On : Tracked::Off;
    if (wanted == diffuseFromVertex) {
        return false;
    }
    if (diffuse) {
        // The tracked parameter is chosen before tracking is enabled; GL's default also covers
        // ambient, which would be overwritten by the current colour at once.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_COLOR_MATERIAL);
    }
    lighting.SetDiffuseFromVertex(diffuse);
    diffuseFromVertex = wanted;
    // The diffuse material tracked the vertex colours until now.
    return !diffuse;
}

// Each program is built the first time a draw needs it, and tried once: a
// driver compiles a program when it is linked, and at start-up nothing has
// been drawn lit yet, so building both there only puts the compiler's time
// before the first frame.
bool GlFixedFunction::BuildProgramFor(const DeviceStates& states)
{
    if (!gl.HasShaders()) {
        return false;
    }
    // Lighting is tested before the fragment stage, in the same order as in UseProgramFor. The two
    // must agree, or a draw could ask for a program that was never built.
    if (states.Render(RenderState::Lighting) != 0) {
        return BuildOnce(lightingTried, [this] { return lighting.Create(); });
    }
    if (GlFragmentStage::IsNeeded(states, secondColor)) {
        return BuildOnce(fragmentStageTried, [this] { return fragmentStage.Create(); });
    }
    return false;
}

void GlFixedFunction::UseProgramFor(const DeviceStates& states)
{
    if (!gl.HasShaders()) {
        return;
    }
    // Program 0 is the fixed pipeline, used for unlit draws that the combiners can handle.
    GLuint wanted = 0;
    if (states.Render(RenderState::Lighting) != 0) {
        wanted = lighting.GetName();
    } else if (GlFragmentStage::IsNeeded(states, secondColor)) {
        wanted = fragmentStage.GetName();
    }
    if (!programKnown || wanted != currentProgram) {
        gl.UseProgram(wanted);
        currentProgram = wanted;
        programKnown = true;
    }
}

// ---- texture stages -------------------------------------------------------------------------

void GlFixedFunction::ApplyStages(
    const DeviceStates& states, const std::array<int, MaxTextureStages>& texCoordComponents)
{
    // The first disabled stage ends the cascade: later ones do nothing.
    const int activeStages = states.ActiveStageCount();
    // Inactive units are visited too, to switch off texturing left from an earlier draw: with 2
    // active stages, units 2 and up end up disabled and pass the colour through.
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + stage));
        glDisable(GL_TEXTURE_2D);
        if (stage < activeStages) {
            ApplyStage(states, stage, texCoordComponents[stage]);
        }
    }
    gl.ActiveTexture(GL_TEXTURE0);
    fragmentStage.SetStages(states);
}

void GlFixedFunction::ApplyStage(const DeviceStates& states, int stage, int texCoordComponents)
{
    // GL skips the combiner of a unit without an enabled texture target, so the target is enabled
    // even when the stage has no texture.
    glEnable(GL_TEXTURE_2D);
    // The cast is unchecked: textures bound in these states must have been made as GlTexture.
    if (auto* texture = static_cast<GlTexture*>(states.textures[stage])) {
        texture->Bind();
    } else {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
    }
    // Filters and wrap modes are stored in the bound texture object, so this has to follow the
    // binding, and the white texture receives them too.
    ApplySampler(states, stage);
    ApplyCombiner(states, stage);
    ApplyTexCoords(states, stage, texCoordComponents);
}

void GlFixedFunction::ApplyCombiner(const DeviceStates& states, int stage)
{
    const auto value = [&](StageState state) { return states.Stage(stage, state); };
    const CombinerExtensions extensions { modulateAdd, zeroSource };
    SetCombiner(CombinerFor(TextureOp(value(StageState::ColorOp)), value(StageState::ColorArg1),
                    value(StageState::ColorArg2), extensions),
        false);
    const TextureOp alphaOp = TextureOp(value(StageState::AlphaOp));
    // A stage whose alpha operation is off passes the alpha it was given.
    SetCombiner(alphaOp == TextureOp::Disable
            ? CombinerFor(TextureOp::SelectArg1, uint32_t(TextureArg::Current), 0, extensions)
            : CombinerFor(alphaOp, value(StageState::AlphaArg1), value(StageState::AlphaArg2), extensions),
        true);
    // GL has one constant per stage; a stage that reads its own constant
    // gets that, otherwise the shared texture factor.
    const uint32_t constant = states.StageReads(stage, TextureArg::Constant)
        ? value(StageState::Constant)
        : states.Render(RenderState::TextureFactor);
    const ColorValue c = ColorFromArgb(constant);
    const GLfloat color[4] = { c.r, c.g, c.b, c.a };
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
}

void GlFixedFunction::ApplySampler(const DeviceStates& states, int stage)
{
    const auto value = [&](SamplerState state) { return states.Sampler(stage, state); };
    const TextureFilter mag = TextureFilter(value(SamplerState::MagFilter));
    // Magnification has no mip levels, so the choice is just between linear and nearest.
    const bool linearMag = mag == TextureFilter::Linear || mag == TextureFilter::Anisotropic;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        GLint(MinFilter(TextureFilter(value(SamplerState::MinFilter)), TextureFilter(value(SamplerState::MipFilter)))));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(ToGl(TextureAddress(value(SamplerState::AddressU)))));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(ToGl(TextureAddress(value(SamplerState::AddressV)))));
    if (anisotropic) {
        // GL rejects an anisotropy below 1, so a state of 0 is raised to 1.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
            float(std::max<uint32_t>(1, value(SamplerState::MaxAnisotropy))));
    }
}

void GlFixedFunction::ApplyTexCoords(const DeviceStates& states, int stage, int texCoordComponents)
{
    const uint32_t index = states.Stage(stage, StageState::TexCoordIndex);
    // The word combines a coordinate set number with generation flags; here just the flags matter.
    // If both are set, position wins in all the choices below.
    const bool position = index & TexCoordSource::CameraSpacePosition;
    const bool normal = index & TexCoordSource::CameraSpaceNormal;
    static constexpr GLenum coordinates[4] = { GL_S, GL_T, GL_R, GL_Q };
    static constexpr GLenum generators[4] = { GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q };
    for (int i = 0; i < 4; ++i) {
        // A normal has three components and GL has no normal-map mode for q, so q still comes from
        // the vertex. A position generates all four.
        const bool generated = position || (normal && i < 3);
        Toggle(generators[i], generated);
        if (generated) {
            glTexGeni(coordinates[i], GL_TEXTURE_GEN_MODE, position ? GL_EYE_LINEAR : GL_NORMAL_MAP);
        }
    }
    using Source = GlLightingProgram::CoordinateSource;
    lighting.SetCoordinateSource(
        stage, position ? Source::CameraSpacePosition : (normal ? Source::CameraSpaceNormal : Source::Vertex));
    const uint32_t flags = states.Stage(stage, StageState::TextureTransformFlags);
    glMatrixMode(GL_TEXTURE);
    if (flags == TextureTransform::Disable) {
        // Needed even though the transform is off, since the unit keeps the matrix of an earlier
        // draw.
        glLoadIdentity();
    } else {
        const Matrix& m = states.transforms[size_t(TextureTransformOf(stage))];
        // Generated coordinates count as four components, so their matrix keeps its translation in
        // the fourth row; two-component vertex coordinates get theirs moved there.
        glLoadMatrixf(GlTextureMatrix(m, flags, position || normal ? 4 : texCoordComponents).data());
    }
    // Texture matrices are the exception: the other matrix code here also leaves the modelview
    // selected when it ends.
    glMatrixMode(GL_MODELVIEW);
}

} // namespace Gfx
