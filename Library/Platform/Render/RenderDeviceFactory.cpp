/*
 * Maps a back-end name to a new device owned by the caller. The match is case-sensitive, and the
 * null device takes no window.
 */
#include "Library/Platform/Render/RenderDeviceFactory.h"

#include "Library/Platform/Render/Gl/GlRenderDevice.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

namespace Gfx {

std::unique_ptr<PlatformRenderDevice> CreateRenderDevice(std::string_view backEnd, SDL_Window* window)
{
    if (backEnd == "null") {
        return std::make_unique<NullRenderDevice>();
    }
    if (backEnd == "gl") {
        return std::make_unique<GlRenderDevice>(window);
    }
    return nullptr;
}

} // namespace Gfx
