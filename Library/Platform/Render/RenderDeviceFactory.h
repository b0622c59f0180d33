// Makes a platform render device by back-end name: "null" or "gl".
// The GL device draws into the given window, or into a hidden window of its
// own when none is given (offscreen tests). An unknown name gives null.
// The device still has to be Created with its present parameters.
#pragma once

#include "Library/Platform/Render/PlatformRenderDevice.h"

#include <memory>
#include <string_view>

struct SDL_Window;

namespace Gfx {

std::unique_ptr<PlatformRenderDevice> CreateRenderDevice(std::string_view backEnd, SDL_Window* window = nullptr);

} // namespace Gfx
