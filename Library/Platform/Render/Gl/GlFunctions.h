// The OpenGL entry points beyond version 1.1 that the GL render device uses,
// looked up through SDL once a context is current. Load answers false when
// any of them is missing; the device then refuses to be created.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace Gfx {

struct GlFunctions
{
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    decltype(&::glClientActiveTexture) ClientActiveTexture = nullptr;
    decltype(&::glMultiTexCoord4f) MultiTexCoord4f = nullptr;
    PFNGLBLENDCOLORPROC BlendColor = nullptr;
    PFNGLCOMPRESSEDTEXIMAGE2DPROC CompressedTexImage2D = nullptr;
    PFNGLDRAWRANGEELEMENTSBASEVERTEXPROC DrawRangeElementsBaseVertex = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLSECONDARYCOLORPOINTERPROC SecondaryColorPointer = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
    PFNGLMAPBUFFERRANGEPROC MapBufferRange = nullptr;
    PFNGLUNMAPBUFFERPROC UnmapBuffer = nullptr;

    // Shaders, for lit drawing only; the device works without them.
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLPROGRAMUNIFORM1IPROC ProgramUniform1i = nullptr;
    PFNGLPROGRAMUNIFORM1FVPROC ProgramUniform1fv = nullptr;
    PFNGLPROGRAMUNIFORM4FVPROC ProgramUniform4fv = nullptr;

    // Copies between textures without drawing; null when the driver has none.
    PFNGLCOPYIMAGESUBDATAPROC CopyImageSubData = nullptr;

    bool Load();
    bool HasShaders() const { return shaders; }

private:
    bool LoadShaders();
    void LoadCopies();

    bool shaders = false;
};

} // namespace Gfx
