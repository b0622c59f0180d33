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
        Store(Data(), GL_STATIC_DRAW);
        MarkTaken(0, GetSize());
    }
    const size_t from = std::max(begin, GetChangedBegin());
    const size_t to = std::min(end, GetChangedEnd());
    if (from < to && from < drawnEnd && to > drawnBegin) {
        // Queued draws may still read the old bytes: they keep the old
        // storage, and everything this draw reads comes over again.
        Store(nullptr, GL_STREAM_DRAW);
        MarkAllChanged();
        Write(begin, end);
    } else if (from < to) {
        Write(from, to);
    }
    drawnBegin = drawnBegin < drawnEnd ? std::min(drawnBegin, begin) : begin;
    drawnEnd = std::max(drawnEnd, end);
}

void GlBuffer::Store(const void* data, GLenum usage)
{
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name);
    gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(GetSize()), data, usage);
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
    stored = true;
    drawnBegin = drawnEnd = 0;
}

// No draw reads [begin, end) since the storage was made, so nothing needs
// to wait for the GPU.
void GlBuffer::Write(size_t begin, size_t end)
{
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name);
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (void* mapped = gl.MapBufferRange(GL_COPY_WRITE_BUFFER, GLintptr(begin), GLsizeiptr(end - begin), access)) {
        std::memcpy(mapped, Data() + begin, end - begin);
        gl.UnmapBuffer(GL_COPY_WRITE_BUFFER);
    } else {
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(begin), GLsizeiptr(end - begin), Data() + begin);
    }
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
    MarkTaken(begin, end);
}

} // namespace Gfx
