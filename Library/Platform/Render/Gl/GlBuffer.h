// A vertex or index buffer of the GL render device: the CPU copy of
// PlatformBuffer plus a GL buffer object that draws read from.
//
// Nothing reaches the GPU at lock time. Before a draw the device asks for
// the bytes it reads (PrepareForDraw), and only the changed ones among them
// are copied: a buffer written once is uploaded once, whole (static data);
// bytes that no draw has read since the storage was made are written
// straight in, without waiting for the GPU (the sprite batch's next group,
// a growing mesh's new vertices); when changed bytes are ones a draw has
// already read, the write gives up the whole storage (orphaning it: the
// queued draws keep the old one) and everything is copied again as draws
// need it, so a buffer rewritten every frame (the sprite batch, a skinned
// mesh) never waits for the frame before.
// Needs the device's context current when made, prepared and destroyed.
#pragma once

#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformBuffer.h"

namespace Gfx {

class GlBuffer : public PlatformBuffer
{
public:
    GlBuffer(size_t bytes, Format indexFormat, const GlFunctions& gl);
    ~GlBuffer() override;

    GLuint GetName() const { return name; }

    // Makes the GPU copy of the bytes [begin, end) what the CPU copy holds.
    void PrepareForDraw(size_t begin, size_t end);

private:
    // The first storage, with everything.
    void Store();
    // invalidation: the map flags that say what the write gives up.
    void Write(size_t begin, size_t end, GLbitfield invalidation);

    const GlFunctions& gl;
    GLuint name = 0;
    bool stored = false;
    // The span draws have read since the storage was made: bytes outside
    // it can be overwritten while those draws are still queued.
    size_t drawnBegin = 0;
    size_t drawnEnd = 0;
};

} // namespace Gfx
