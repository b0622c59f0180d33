#include "Library/Platform/Render/Gl/GlProgram.h"

#include <string>

namespace Gfx {

GlProgram::GlProgram(const GlFunctions& gl)
    : gl(gl)
{
}

GlProgram::~GlProgram()
{
    if (program != 0) {
        gl.DeleteProgram(program);
    }
}

bool GlProgram::Build(GLenum shaderType, const char* source)
{
    if (!gl.HasShaders()) {
        return false;
    }
    const GLuint shader = gl.CreateShader(shaderType);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        gl.DeleteShader(shader);
        return false;
    }
    program = gl.CreateProgram();
    gl.AttachShader(program, shader);
    gl.LinkProgram(program);
    gl.DeleteShader(shader);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl.DeleteProgram(program);
        program = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Locate(const char* name) const
{
    return gl.GetUniformLocation(program, name);
}

GLint GlProgram::LocateElement(const char* name, size_t index) const
{
    const std::string element = std::string(name) + "[" + std::to_string(index) + "]";
    return gl.GetUniformLocation(program, element.c_str());
}

} // namespace Gfx
