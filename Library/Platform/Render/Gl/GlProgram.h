// One GLSL shader linked into a program of its own, for the two places where
// fixed-function GL cannot do what the renderer asks: the vertex stage of
// lit drawing (GlLightingProgram) and the texture stages that read the
// vertex's second colour (GlFragmentStage). The stage the program leaves
// out stays fixed-function. Build answers false, and leaves no program, when
// the driver has no shaders or the source does not compile and link.
// Needs the device's context current.
#pragma once

#include "Library/Platform/Render/Gl/GlFunctions.h"

#include <array>
#include <cstddef>

namespace Gfx {

class GlProgram
{
public:
    explicit GlProgram(const GlFunctions& gl);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(GLenum shaderType, const char* source);
    GLuint GetName() const { return program; }

    // Uniforms; nothing happens without a program.
    void SetInt(GLint location, GLint value) const;
    void SetFloat(GLint location, GLfloat value) const;
    void SetVector(GLint location, const GLfloat (&value)[4]) const;

    GLint Locate(const char* name) const;
    // The location of each element of a uniform array.
    template <size_t Count> void Locate(const char* name, std::array<GLint, Count>& locations) const
    {
        for (size_t i = 0; i < Count; ++i) {
            locations[i] = LocateElement(name, i);
        }
    }

private:
    GLint LocateElement(const char* name, size_t index) const;

    const GlFunctions& gl;
    GLuint program = 0;
};

} // namespace Gfx
