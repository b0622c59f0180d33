// Turns the remembered device states into OpenGL fixed-function state:
// render states, transforms and lights, and the texture stages (combiners,
// bound textures, sampler settings, coordinate generation and texture
// matrices). Used only by GlRenderDevice, right before a draw, for the parts
// that changed.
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

    void ApplyRenderStates(const DeviceStates& states, bool hasDepth);
    // Also the lights, which are given in world space.
    void ApplyTransformsAndLights(const DeviceStates& states);
    // texCoordComponents: per stage, the components of the coordinates it
    // reads from the vertices (2 for plain u, v), 0 when it reads none.
    void ApplyStages(const DeviceStates& states, const std::array<int, MaxTextureStages>& texCoordComponents);
    // Whether lit vertices take their diffuse colour from the vertex.
    void SetDiffuseFromVertex(bool fromVertex);

private:
    void ApplyStage(const DeviceStates& states, int stage, int texCoordComponents);
    void ApplyCombiner(const DeviceStates& states, int stage);
    void ApplySampler(const DeviceStates& states, int stage);
    void ApplyTexCoords(const DeviceStates& states, int stage, int texCoordComponents);

    const GlFunctions& gl;
    GlLightingProgram lighting;
    GLuint whiteTexture = 0;
    bool anisotropic = false;
    bool modulateAdd = false;
    bool zeroSource = false;
};

} // namespace Gfx
