/*
 * Puts one interface over two kinds of pixel storage: a vector the surface owns, or a texture
 * level that is looked up again on each Data call.
 */
#include "Library/Platform/Render/PlatformSurface.h"

#include "Library/Platform/Render/PlatformTexture.h"
#include "Library/Platform/Render/TextureFormat.h"

#include <utility>

namespace Gfx {

// D16 has 0 bytes per element, so a depth surface gets an empty vector here, which Data then
// reports as null.
PlatformSurface::PlatformSurface(int width, int height, Format format, DefaultPoolTicket ticket)
    : width(width)
    , height(height)
    , format(format)
    , pixels(LevelBytes(format, width, height))
    , ticket(std::move(ticket))
{
}

PlatformSurface::PlatformSurface(PlatformTexture& texture, int level)
    : width(texture.LevelWidth(level))
    , height(texture.LevelHeight(level))
    , format(texture.GetFormat())
    , texture(&texture)
    , level(level)
{
}

uint8_t* PlatformSurface::Data()
{
    if (texture) {
        return texture->LevelData(level);
    }
    return pixels.empty() ? nullptr : pixels.data();
}

int PlatformSurface::Pitch() const
{
    return RowPitch(format, width);
}

} // namespace Gfx
