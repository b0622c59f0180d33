/*
 * Compiles one shader, links it alone into a program and owns that program until destruction.
 * Build must succeed before locations are looked up; the setters name the program in each call, so
 * it need not be the one in use.
 */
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
    // The attached shader lives on until the program is deleted; this only gives up our own hold
    // on it.
    gl.DeleteShader(shader);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl.DeleteProgram(program);
        // Zero is what the setters and the destructor take as no program.
        program = 0;
        return false;
    }
    return true;
}

void GlProgram::SetInt(GLint location, GLint value) const
{
    if (program != 0) {
        gl.ProgramUniform1i(program, location, value);
    }
}

void GlProgram::SetFloat(GLint location, GLfloat value) const
{
    if (program != 0) {
        gl.ProgramUniform1fv(program, location, 1, &value);
    }
}

void GlProgram::SetVector(GLint location, const GLfloat (&value)[4]) const
{
    if (program != 0) {
        gl.ProgramUniform4fv(program, location, 1, value);
    }
}

GLint GlProgram::Locate(const char* name) const
{
    return gl.GetUniformLocation(program, name);
}

GLint GlProgram::LocateElement(const char* name, size_t index) const
{
    // Array elements are looked up by their full name: "lightOn" and 3 give "lightOn[3]".
    const std::string element = std::string(name) + "[" + std::to_string(index) + "]";
    return gl.GetUniformLocation(program, element.c_str());
}

} // namespace Gfx
