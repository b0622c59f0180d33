#include "Library/Platform/Render/Gl/GlBuffer.h"

#include <algorithm>
#include <cstring>

namespace Gfx {

GlBuffer::GlBuffer(size_t bytes, Format indexFormat, const GlFunctions& gl)
    : PlatformBuffer(bytes, indexFormat)
    , gl(gl)
{
    gl.GenBuffers(1, &name);
}

GlBuffer::~GlBuffer()
{
    gl.DeleteBuffers(1, &name);
}

void GlBuffer::PrepareForDraw(size_t begin, size_t end)
{
    end = std::min(end, GetSize());
    if (!stored) {
        Store();
    }
    const size_t from = std::max(begin, GetChangedBegin());
    const size_t to = std::min(end, GetChangedEnd());
    if (from < to && from < drawnEnd && to > drawnBegin) {
        // Queued draws may still read the old bytes: they keep the old
        // storage, and everything this draw reads comes over again.
        MarkAllChanged();
        Write(begin, end, GL_MAP_INVALIDATE_BUFFER_BIT);
        drawnBegin = drawnEnd = 0;
    } else if (from < to) {
        Write(from, to, GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    }
    drawnBegin = drawnBegin < drawnEnd ? std::min(drawnBegin, begin) : begin;
    drawnEnd = std::max(drawnEnd, end);
}

// Index buffers get room for one index more than they hold: Mesa's software
// rasteriser reads indices that end right at the end of their buffer
// through a much slower path.
void GlBuffer::Store()
{
    const size_t slack = IsIndexBuffer() ? sizeof(uint32_t) : 0;
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name);
    gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(GetSize() + slack), nullptr, GL_STATIC_DRAW);
    gl.BufferSubData(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(GetSize()), Data());
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
    stored = true;
    MarkTaken(0, GetSize());
}

// Either no draw reads [begin, end) since the storage was made, so nothing
// needs to wait for the GPU, or the whole storage is given up (orphaned)
// and the queued draws keep the old one.
void GlBuffer::Write(size_t begin, size_t end, GLbitfield invalidation)
{
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name);
    const GLsizeiptr size = GLsizeiptr(end - begin);
    if (void* mapped
        = gl.MapBufferRange(GL_COPY_WRITE_BUFFER, GLintptr(begin), size, GL_MAP_WRITE_BIT | invalidation)) {
        std::memcpy(mapped, Data() + begin, end - begin);
        gl.UnmapBuffer(GL_COPY_WRITE_BUFFER);
    } else {
        if (invalidation & GL_MAP_INVALIDATE_BUFFER_BIT) {
            gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(GetSize()), nullptr, GL_STREAM_DRAW);
        }
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(begin), size, Data() + begin);
    }
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
    MarkTaken(begin, end);
}

} // namespace Gfx
