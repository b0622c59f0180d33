#include "Library/Platform/Render/Gl/GlTexture.h"

#include "Library/Platform/Render/Gl/GlSurface.h"
#include "Library/Platform/Render/TextureFormat.h"

#include <utility>

namespace Gfx {

namespace {

struct GlFormat
{
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// Our colours are BGRA bytes in memory, which GL takes as they are. With
// alpha, the unsized GL_RGBA lets the driver keep them in that order rather
// than turn them round into RGBA: no conversion when they are uploaded, and
// Mesa's software renderer samples and copies them on its fast paths. A
// render target without alpha is kept as the back buffer is (four bytes,
// the alpha held at 1), so the two draw alike and copy into each other as
// bytes.
GlFormat ToGl(Format format, bool renderTarget)
{
    switch (format) {
    case Format::X8R8G8B8:
        if (renderTarget) {
            return { GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE };
        }
        return { GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE };
    case Format::R5G6B5:
        return { GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5 };
    case Format::X1R5G5B5:
        return { GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV };
    case Format::L8:
        return { GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE };
    case Format::DXT1:
        return { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0 };
    case Format::DXT3:
        return { GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0 };
    case Format::DXT5:
        return { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0 };
    default:
        return { GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE };
    }
}

} // namespace

GlTexture::GlTexture(int width, int height, int levels, uint32_t usage, Format format, Pool pool,
    DefaultPoolTicket ticket, const GlFunctions& gl)
    : PlatformTexture(width, height, levels, usage, format, pool, std::move(ticket))
    , gl(gl)
{
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // The storage only: a managed texture's levels stay dirty, so the first
    // bind sends them once, with what was written into them by then, rather
    // than a copy of zeros now and the picture again into new storage.
    for (int level = 0; level < levels; ++level) {
        Allocate(level);
        if (IsRenderTarget()) {
            MarkLevelClean(level);
        }
        if (IsRenderTarget() && format == Format::X8R8G8B8) {
            GlSurface::ClearToOpaqueBlack(gl, name, level);
        }
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

GlTexture::~GlTexture()
{
    glDeleteTextures(1, &name);
}

void GlTexture::Bind()
{
    glBindTexture(GL_TEXTURE_2D, name);
    if (IsRenderTarget()) {
        return;
    }
    for (int level = 0; level < GetLevelCount(); ++level) {
        if (IsLevelDirty(level)) {
            Upload(level);
        }
    }
}

// Expects the texture bound.
void GlTexture::Allocate(int level)
{
    const GlFormat f = ToGl(GetFormat(), IsRenderTarget());
    const int width = LevelWidth(level);
    const int height = LevelHeight(level);
    if (IsBlockCompressed(GetFormat())) {
        gl.CompressedTexImage2D(GL_TEXTURE_2D, level, GLenum(f.internalFormat), width, height, 0,
            GLsizei(LevelBytes(GetFormat(), width, height)), nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, level, f.internalFormat, width, height, 0, f.format, f.type, nullptr);
    }
}

// Expects the texture bound. Into the storage the texture was made with,
// which keeps its size: no new storage for the driver to find and clear.
void GlTexture::Upload(int level)
{
    const GlFormat f = ToGl(GetFormat(), IsRenderTarget());
    const int width = LevelWidth(level);
    const int height = LevelHeight(level);
    if (IsBlockCompressed(GetFormat())) {
        gl.CompressedTexImage2D(GL_TEXTURE_2D, level, GLenum(f.internalFormat), width, height, 0,
            GLsizei(LevelBytes(GetFormat(), width, height)), LevelData(level));
    } else {
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, f.format, f.type, LevelData(level));
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    MarkLevelClean(level);
}

} // namespace Gfx
