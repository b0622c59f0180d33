// A texture of the GL render device: the CPU copy of PlatformTexture plus a
// GL texture object. Managed textures upload the levels written through
// locks (the first time, every level) the next time they are bound; they
// never reach a framebuffer. Render targets are drawn into by GL and never
// uploaded. Needs the device's context current when made, bound
// and destroyed.
#pragma once

#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformTexture.h"

namespace Gfx {

class GlTexture : public PlatformTexture
{
public:
    GlTexture(int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket,
        const GlFunctions& gl);
    ~GlTexture() override;

    GLuint GetName() const { return name; }

    // Binds to the active texture unit, uploading what changed.
    void Bind();

private:
    void Allocate(int level);
    void Upload(int level);

    const GlFunctions& gl;
    GLuint name = 0;
};

} // namespace Gfx
