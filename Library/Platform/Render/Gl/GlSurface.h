// A surface of the GL render device that is not a texture level: the back
// buffer or a depth surface. A depth surface is a GL renderbuffer; a colour
// surface is a GL texture of one level, kept as the B, G, R, A bytes the
// device's colours are (the unsized GL_RGBA lets the driver keep that
// order). A renderbuffer would be R, G, B: Mesa's software renderer then
// presents it through a compiled copy shader, slowly, and draws into it
// without its fast paths. Needs the device's context current when made and
// destroyed.
//
// A colour surface without alpha (X8R8G8B8) still stores alpha: it is made
// opaque here, clears write it as 1 and draws leave it alone (see
// GlRenderDevice), so blending reads the destination's alpha as 1.
#pragma once

#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformSurface.h"

namespace Gfx {

class GlSurface : public PlatformSurface
{
public:
    GlSurface(int width, int height, Format format, DefaultPoolTicket ticket, const GlFunctions& gl);
    ~GlSurface() override;

    // The depth surface's renderbuffer, 0 for a colour surface.
    GLuint GetRenderbuffer() const { return renderbuffer; }
    // The colour surface's texture, 0 for a depth surface.
    GLuint GetColorTexture() const { return colorTexture; }
    // A level of a four-byte texture made opaque black, the bindings left as
    // they were.
    static void ClearToOpaqueBlack(const GlFunctions& gl, GLuint texture, int level);

private:
    void MakeColorTexture();

    const GlFunctions& gl;
    GLuint renderbuffer = 0;
    GLuint colorTexture = 0;
};

} // namespace Gfx
