// The graphics manager over a null render device, for the targets whose
// readers load textures or draw: started by the first Start, ended when the
// program ends, whether it runs as a fuzzer or replays a corpus. Header
// only, so that each target's own folder stays its whole source.
#pragma once

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <memory>

class NullGraphics
{
public:
    static void Start() { static const NullGraphics graphics; }

private:
    NullGraphics() { GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>()); }
    ~NullGraphics() { GraphicsManager::Instance()->Exit(); }
};
