/*
 * Backs a surface with one renderbuffer, 24-bit depth or RGBA8 colour as IsDepth answers, made in
 * the constructor and deleted in the destructor, both with a GL context current.
 */
#include "Library/Platform/Render/GlSurface.h"

#include <utility>

namespace Gfx {

GlSurface::GlSurface(int width, int height, Format format, DefaultPoolTicket ticket, const GlFunctions& gl)
    : PlatformSurface(width, height, format, std::move(ticket))
    , gl(gl)
{
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, IsDepth() ? GL_DEPTH_COMPONENT24 : GL_RGBA8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
}

GlSurface::~GlSurface()
{
    gl.DeleteRenderbuffers(1, &renderbuffer);
}

} // namespace Gfx
