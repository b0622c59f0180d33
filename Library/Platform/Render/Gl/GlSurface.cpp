#include "Library/Platform/Render/Gl/GlSurface.h"

#include <utility>

namespace Gfx {

GlSurface::GlSurface(int width, int height, Format format, DefaultPoolTicket ticket, const GlFunctions& gl)
    : PlatformSurface(width, height, format, std::move(ticket))
    , gl(gl)
{
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Without stored alpha, blending reads destination alpha as 1.
    const GLenum storage = IsDepth() ? GL_DEPTH_COMPONENT24 : format == Format::X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    gl.RenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
}

GlSurface::~GlSurface()
{
    gl.DeleteRenderbuffers(1, &renderbuffer);
}

} // namespace Gfx
