// The vertex stage of lit drawing as Direct3D 9 lights vertices, where
// fixed-function GL cannot: a point or spot light lights nothing beyond its
// range, and a spot light falls off between its inner and outer cone by
// ((rho - cos(phi / 2)) / (cos(theta / 2) - cos(phi / 2))) ^ falloff. A
// small GLSL vertex shader; everything after it (texture stages, fog, alpha
// test, blending) stays fixed-function.
//
// It reads the lights, the material and the light model from GL's own
// state, set as fixed-function lighting sets them, and takes the rest as
// uniforms: each light's kind, range and cones, which lights are on, where
// each stage's coordinates come from, and whether the vertex colour is the
// diffuse material colour. Create answers false when the driver has no
// shaders; the device then lights fixed-function, as before.
#pragma once

#include "Library/Platform/Render/DeviceStates.h"
#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/RenderTypes.h"

#include <array>
#include <string>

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
    ~GlLightingProgram();
    GlLightingProgram(const GlLightingProgram&) = delete;
    GlLightingProgram& operator=(const GlLightingProgram&) = delete;

    // Needs the context. False (and no program) without shader support.
    bool Create();
    bool IsCreated() const { return program != 0; }

    // Lit drawing goes through the program, unlit drawing does not.
    void Use(bool lit) const;
    void SetLight(int index, const Light& light, bool enabled) const;
    void SetCoordinateSource(int stage, CoordinateSource source) const;
    void SetDiffuseFromVertex(bool fromVertex) const;

private:
    GLuint Compile(GLenum type, const char* source) const;
    // The location of each element of a uniform array.
    template <size_t Count> void Locate(const char* name, std::array<GLint, Count>& locations) const;

    const GlFunctions& gl;
    GLuint program = 0;
    std::array<GLint, MaxLights> lightOn {};
    std::array<GLint, MaxLights> lightShape {};
    std::array<GLint, MaxLights> lightFalloff {};
    std::array<GLint, MaxTextureStages> coordinateSource {};
    GLint diffuseFromVertex = -1;
};

} // namespace Gfx
