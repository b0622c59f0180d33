/*
 * Creates, clears and frees the GL storage behind a surface. The constructor branches on IsDepth:
 * depth gets a renderbuffer, colour a texture that is allocated and then cleared through a
 * temporary framebuffer. The name not used stays 0, which is how the destructor knows what to
 * delete.
 */
#include "Library/Platform/Render/Gl/GlSurface.h"

#include <utility>

namespace Gfx {

GlSurface::GlSurface(int width, int height, Format format, DefaultPoolTicket ticket, const GlFunctions& gl)
    : PlatformSurface(width, height, format, std::move(ticket))
    , gl(gl)
{
    if (!IsDepth()) {
        MakeColorTexture();
        return;
    }
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
}

GlSurface::~GlSurface()
{
    if (renderbuffer != 0) {
        gl.DeleteRenderbuffers(1, &renderbuffer);
    }
    if (colorTexture != 0) {
        glDeleteTextures(1, &colorTexture);
    }
}

// Opaque black to start with, the bindings it found left as they were.
void GlSurface::MakeColorTexture()
{
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    // The default minifying filter expects mipmaps, so the texture is limited to level 0; with one
    // level allocated it would otherwise be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GetWidth(), GetHeight(), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    ClearToOpaqueBlack(gl, colorTexture, 0);
}

void GlSurface::ClearToOpaqueBlack(const GlFunctions& gl, GLuint texture, int level)
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLuint clearing = 0;
    gl.GenFramebuffers(1, &clearing);
    gl.BindFramebuffer(GL_FRAMEBUFFER, clearing);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    // glClear obeys the colour mask and the scissor test. Both are opened so that the whole level
    // gets black and alpha 1, then put back; a mask with alpha off would leave a new texture's
    // alpha undefined.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    gl.DeleteFramebuffers(1, &clearing);
}

} // namespace Gfx
