// A surface of the GL render device that is not a texture level: the back
// buffer or a depth surface, each held in a GL renderbuffer. Needs the
// device's context current when made and destroyed.
#pragma once

#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformSurface.h"

namespace Gfx {

class GlSurface : public PlatformSurface
{
public:
    GlSurface(int width, int height, Format format, DefaultPoolTicket ticket, const GlFunctions& gl);
    ~GlSurface() override;

    GLuint GetRenderbuffer() const { return renderbuffer; }

private:
    const GlFunctions& gl;
    GLuint renderbuffer = 0;
};

} // namespace Gfx
