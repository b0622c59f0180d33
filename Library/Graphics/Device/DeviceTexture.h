// A texture as the render device made it, with the depth surface that a
// render-target texture draws with. Owned by RenderDevice (CreateTexture,
// FreeTexture); the rest of the engine only passes the pointer around.
// While the device is lost a render target's texture and depth surface are
// gone, but the record stays, so every holder keeps a valid pointer.
#pragma once

#include "Library/Platform/Render/PlatformSurface.h"
#include "Library/Platform/Render/PlatformTexture.h"

#include <memory>

struct DeviceTexture
{
    std::unique_ptr<Gfx::PlatformTexture> texture;
    std::unique_ptr<Gfx::PlatformSurface> depth;
};
