// Turns the remembered device states into OpenGL fixed-function state:
// render states, transforms and lights, the material, and the texture stages
// (combiners, bound textures, sampler settings, coordinate generation and
// texture matrices), and picks the program a draw goes through: the
// lighting program when lit, the fragment stage when the stages read the
// vertex's second colour, none otherwise. Used only by GlRenderDevice,
// right before a draw, for the parts that changed.
//
// The material goes last, once the vertex arrays have said whether the
// vertices carry their colour: while GL tracks the vertex colour as the
// diffuse material it ignores a material set, and when it stops, the
// diffuse material is whatever colour it tracked last.
//
// The GL side sees everything in the renderer's own spaces: modelview is
// world * view and eye space is the renderer's left-handed camera space.
// The projection is corrected on the way out: depth from 0..1 to GL's
// -1..1, y flipped because every surface keeps its rows top to bottom (the
// device flips once more when it presents), and the half-pixel difference
// in where pixel centres lie, so vertices land on the same pixels as on the
// original platform.
#pragma once

#include "Library/Platform/Render/DeviceStates.h"
#include "Library/Platform/Render/Gl/GlFragmentStage.h"
#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/Gl/GlLightingProgram.h"

#include <array>

namespace Gfx {

class GlFixedFunction
{
public:
    explicit GlFixedFunction(const GlFunctions& gl);
    ~GlFixedFunction();
    GlFixedFunction(const GlFixedFunction&) = delete;
    GlFixedFunction& operator=(const GlFixedFunction&) = delete;

    // Sets the GL state that never changes afterwards. Needs the context.
    void Init();
    // Whether AddSmooth and the two "modulate alpha, add colour" operations
    // are drawn exactly (the driver has GL_ATI_texture_env_combine3).
    bool HasModulateAdd() const { return modulateAdd; }

    // After ForgetGlState: nothing set here is known to be in place.
    void Forget();

    void ApplyRenderStates(const DeviceStates& states, bool hasDepth);
    // Also the lights, which are given in world space.
    void ApplyTransformsAndLights(const DeviceStates& states);
    void ApplyMaterial(const Material& material);
    // texCoordComponents: per stage, the components of the coordinates it
    // reads from the vertices (2 for plain u, v), 0 when it reads none.
    void ApplyStages(const DeviceStates& states, const std::array<int, MaxTextureStages>& texCoordComponents);
    // Which colours the vertices carry: whether lit vertices take their
    // diffuse colour from the vertex, and whether there is a second colour
    // for the specular argument. Answers whether the material must be set
    // again before the draw.
    bool SetVertexColors(bool diffuse, bool second);
    // Builds the program a draw with these states goes through when it is
    // not built yet, after SetVertexColors. Answers whether it was built
    // now: its settings then hold none of the states applied so far.
    bool BuildProgramFor(const DeviceStates& states);
    // The program for a draw with these states, after SetVertexColors.
    void UseProgramFor(const DeviceStates& states);

private:
    void ApplyStage(const DeviceStates& states, int stage, int texCoordComponents);
    void ApplyCombiner(const DeviceStates& states, int stage);
    void ApplySampler(const DeviceStates& states, int stage);
    void ApplyTexCoords(const DeviceStates& states, int stage, int texCoordComponents);

    // Tracked GL state, unknown at first and after Forget.
    enum class Tracked
    {
        Unknown,
        Off,
        On
    };

    const GlFunctions& gl;
    GlLightingProgram lighting;
    GlFragmentStage fragmentStage;
    Tracked diffuseFromVertex = Tracked::Unknown;
    bool secondColor = false;
    GLuint currentProgram = 0;
    bool programKnown = false;
    bool lightingTried = false;
    bool fragmentStageTried = false;
    GLuint whiteTexture = 0;
    bool anisotropic = false;
    bool modulateAdd = false;
    bool zeroSource = false;
};

} // namespace Gfx
