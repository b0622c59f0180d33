// The texture stages as a small GLSL fragment shader, for the one thing the
// combiners cannot do: read the vertex's second colour as the specular
// argument. Unlit vertices pass both their colours on, and Direct3D 9 hands
// the second one to the stages as the specular colour; GL passes it on too
// but gives the combiners no source for it. So an unlit draw whose vertices
// have a second colour and whose stages read the specular argument goes
// through this shader, and every other draw through the combiners.
//
// The shader does what the combiners and fixed-function fog do: every
// operation and argument the stages have, the stage constants and the
// texture factor apart, each stage's result clamped to 0..1, the cascade
// ending at the first disabled stage, and linear, exponential and squared
// exponential fog. The vertex stage stays fixed-function (texture
// matrices and coordinate generation included); alpha test and blending
// follow the shader as they follow the combiners.
#pragma once

#include "Library/Platform/Render/DeviceStates.h"
#include "Library/Platform/Render/Gl/GlProgram.h"

#include <array>

namespace Gfx {

class GlFragmentStage
{
public:
    explicit GlFragmentStage(const GlFunctions& gl);

    // Needs the context. False (and no program) without shader support.
    bool Create();
    GLuint GetName() const { return program.GetName(); }

    // Whether a draw with these states and vertices needs the shader.
    static bool IsNeeded(const DeviceStates& states, bool secondColor);

    void SetStages(const DeviceStates& states) const;
    void SetFog(bool enabled, FogMode mode) const;
    // Without a second colour the specular argument is black.
    void SetSecondColor(bool fromVertex) const;

private:
    GlProgram program;
    // The operations and arguments, in the order of StageState.
    static constexpr int OperationStates = 6;
    std::array<std::array<GLint, MaxTextureStages>, OperationStates> operations {};
    std::array<GLint, MaxTextureStages> constants {};
    GLint textureFactor = -1;
    GLint stageCount = -1;
    GLint secondColor = -1;
    GLint fogMode = -1;
};

} // namespace Gfx
