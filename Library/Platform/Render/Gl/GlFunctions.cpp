/*
 * Fills the table of OpenGL entry points by asking SDL for each by name, which needs a current
 * context. Load decides whether the renderer has what it requires, while image copies and shaders
 * are optional and leave its answer alone. Their absence shows as a null CopyImageSubData and a
 * false shaders flag.
 */
#include "Library/Platform/Render/Gl/GlFunctions.h"

#include <SDL2/SDL.h>

namespace Gfx {

// Deduces the pointer type from the member it fills. The member is overwritten even when the
// lookup fails, and is then null.
template <typename Function> static bool Find(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

// The chain stops at the first name that is not found, so after a false answer the later pointers
// have not been looked up. LoadShaders comes last and runs only once the required functions are
// all there.
bool GlFunctions::Load()
{
    LoadCopies();
    return Find(ActiveTexture, "glActiveTexture") && Find(ClientActiveTexture, "glClientActiveTexture")
        && Find(MultiTexCoord4f, "glMultiTexCoord4f") && Find(BlendColor, "glBlendColor")
        && Find(CompressedTexImage2D, "glCompressedTexImage2D")
        && Find(DrawRangeElementsBaseVertex, "glDrawRangeElementsBaseVertex") && Find(GenFramebuffers, "glGenFramebuffers")
        && Find(DeleteFramebuffers, "glDeleteFramebuffers") && Find(BindFramebuffer, "glBindFramebuffer")
        && Find(FramebufferTexture2D, "glFramebufferTexture2D")
        && Find(FramebufferRenderbuffer, "glFramebufferRenderbuffer") && Find(BlitFramebuffer, "glBlitFramebuffer")
        && Find(GenRenderbuffers, "glGenRenderbuffers") && Find(DeleteRenderbuffers, "glDeleteRenderbuffers")
        && Find(BindRenderbuffer, "glBindRenderbuffer") && Find(RenderbufferStorage, "glRenderbufferStorage")
        && Find(SecondaryColorPointer, "glSecondaryColorPointer") && Find(GenBuffers, "glGenBuffers")
        && Find(DeleteBuffers, "glDeleteBuffers") && Find(BindBuffer, "glBindBuffer")
        && Find(BufferData, "glBufferData") && Find(BufferSubData, "glBufferSubData")
        && Find(MapBufferRange, "glMapBufferRange") && Find(UnmapBuffer, "glUnmapBuffer") && LoadShaders();
}

// The driver answers a name it does not implement too: the extension says.
void GlFunctions::LoadCopies()
{
    // Cleared first so that a missing extension leaves null and not a pointer from an earlier
    // Load.
    CopyImageSubData = nullptr;
    if (SDL_GL_ExtensionSupported("GL_ARB_copy_image")) {
        Find(CopyImageSubData, "glCopyImageSubData");
    }
}

// Always true: without shaders the device lights fixed-function.
bool GlFunctions::LoadShaders()
{
    // True only when the whole set was found. After a partial set some of these pointers are
    // filled in all the same, so test the flag and not a single pointer.
    shaders = Find(CreateShader, "glCreateShader") && Find(ShaderSource, "glShaderSource")
        && Find(CompileShader, "glCompileShader") && Find(GetShaderiv, "glGetShaderiv")
        && Find(DeleteShader, "glDeleteShader") && Find(CreateProgram, "glCreateProgram")
        && Find(AttachShader, "glAttachShader") && Find(LinkProgram, "glLinkProgram")
        && Find(GetProgramiv, "glGetProgramiv") && Find(DeleteProgram, "glDeleteProgram")
        && Find(UseProgram, "glUseProgram") && Find(GetUniformLocation, "glGetUniformLocation")
        && Find(ProgramUniform1i, "glProgramUniform1i") && Find(ProgramUniform1fv, "glProgramUniform1fv")
        && Find(ProgramUniform4fv, "glProgramUniform4fv");
    return true;
}

} // namespace Gfx
