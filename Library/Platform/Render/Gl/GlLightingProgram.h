// The vertex stage of lit drawing as Direct3D 9 lights vertices, where
// fixed-function GL cannot: a point or spot light lights nothing beyond its
// range, and a spot light falls off between its inner and outer cone by
// ((rho - cos(phi / 2)) / (cos(theta / 2) - cos(phi / 2))) ^ falloff. A
// small GLSL vertex shader; everything after it (texture stages, fog, alpha
// test, blending) stays fixed-function.
//
// Normals are lit as the world and view matrices leave them, scaled with
// the world, unless the normalise-normals state is on; a mesh drawn at twice
// its size is half as bright, as it is on Direct3D 9. The vertex's second
// colour is its specular material there and is not passed on: without
// specular lighting, which the renderer never switches on, the specular
// colour of a lit vertex is black.
//
// It reads the lights, the material and the light model from GL's own
// state, set as fixed-function lighting sets them, and takes the rest as
// uniforms: each light's kind, range and cones, which lights are on, where
// each stage's coordinates come from, whether the vertex colour is the
// diffuse material colour and whether normals are normalised. Create
// answers false when the driver has no shaders; the device then lights
// fixed-function, as before.
#pragma once

#include "Library/Platform/Render/DeviceStates.h"
#include "Library/Platform/Render/Gl/GlProgram.h"
#include "Library/Platform/Render/RenderTypes.h"

#include <array>

namespace Gfx {

class GlLightingProgram
{
public:
    // Where a stage's texture coordinates come from.
    enum class CoordinateSource
    {
        Vertex,
        CameraSpacePosition,
        CameraSpaceNormal
    };

    explicit GlLightingProgram(const GlFunctions& gl);

    // Needs the context. False (and no program) without shader support.
    bool Create();
    // The program lit drawing goes through; 0 when there is none.
    GLuint GetName() const { return program.GetName(); }

    void SetLight(int index, const Light& light, bool enabled) const;
    void SetCoordinateSource(int stage, CoordinateSource source) const;
    void SetDiffuseFromVertex(bool fromVertex) const;
    void SetNormalizeNormals(bool normalize) const;

private:
    GlProgram program;
    std::array<GLint, MaxLights> lightOn {};
    std::array<GLint, MaxLights> lightShape {};
    std::array<GLint, MaxLights> lightFalloff {};
    std::array<GLint, MaxTextureStages> coordinateSource {};
    GLint diffuseFromVertex = -1;
    GLint normalizeNormals = -1;
};

} // namespace Gfx
