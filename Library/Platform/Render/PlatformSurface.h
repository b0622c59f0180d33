// A two-dimensional image the device can render into, copy between or read
// back: the back buffer, a depth surface, or one level of a texture.
//
// A texture's level surfaces belong to the texture and live as long as it;
// the back buffer and the automatic depth surface belong to the device;
// surfaces from CreateDepthStencilSurface belong to the caller. Colour
// surfaces that are not a texture level keep their pixels here (32-bit ARGB,
// rows top to bottom) for the back-ends that render on the CPU side;
// depth surfaces keep none.
#pragma once

#include "Library/Platform/Render/DefaultPoolTicket.h"
#include "Library/Platform/Render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace Gfx {

class PlatformTexture;

class PlatformSurface
{
public:
    // A surface with its own storage.
    PlatformSurface(int width, int height, Format format, DefaultPoolTicket ticket);
    // Level `level` of a texture.
    PlatformSurface(PlatformTexture& texture, int level);
    virtual ~PlatformSurface() = default;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    Format GetFormat() const { return format; }
    bool IsDepth() const { return format == Format::D16; }
    Rect GetRect() const { return { 0, 0, width, height }; }

    // Null for surfaces that are not a texture level.
    PlatformTexture* GetTexture() const { return texture; }
    int GetLevel() const { return level; }

    // The CPU copy of the pixels (rows of Pitch bytes), null for depth.
    uint8_t* Data();
    int Pitch() const;

private:
    int width, height;
    Format format;
    PlatformTexture* texture = nullptr;
    int level = 0;
    std::vector<uint8_t> pixels;
    DefaultPoolTicket ticket;
};

} // namespace Gfx
