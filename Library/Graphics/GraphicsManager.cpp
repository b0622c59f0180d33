#include "Library/Graphics/GraphicsManager.h"

#include "Library/Core/CommonSettings.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/DeviceQuadBatch.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderState.h"
#include "Library/Graphics/RenderStateCache.h"
#include "Library/Graphics/TextureManager.h"

GraphicsManager::GraphicsManager() = default;
GraphicsManager::~GraphicsManager() = default;

void GraphicsManager::Init(std::unique_ptr<Gfx::PlatformRenderDevice> platform)
{
    device = std::make_unique<RenderDevice>(std::move(platform));
    device->Create(*CommonSettings::Instance());
    stateCache = std::make_unique<RenderStateCache>(*device);
    TextureManager::Instance()->Init(*device, *stateCache);
}

void GraphicsManager::Exit()
{
    if (device != nullptr) {
        DeviceQuadBatch::Instance()->Exit();
        TextureManager::Instance()->Exit();
    }
    stateCache.reset();
    device.reset();
    inFrame = false;
}

bool GraphicsManager::BeginFrame()
{
    if (device == nullptr || !device->BeginFrame())
        return false;
    // The real manager pushes its state cache again after a reset; there is
    // none here yet.
    device->ClearResetFlag();
    inFrame = true;
    return true;
}

void GraphicsManager::EndFrame()
{
    if (device != nullptr && inFrame)
        device->EndFrame();
    inFrame = false;
}

bool GraphicsManager::Present()
{
    return device != nullptr && device->Present() == Gfx::RenderResult::Ok;
}

void GraphicsManager::SetClearFlags(bool color, bool depth)
{
    if (device != nullptr)
        device->SetClearFlags(color, depth);
}

void GraphicsManager::SetClearColor(const Color& color)
{
    if (device != nullptr)
        device->ApplyRenderState(RenderState(RenderStateId::ClearColor, color));
}

void GraphicsManager::ClearRect(const IntRect& rect, const Color& color)
{
    if (device != nullptr)
        device->ClearRect(rect, true, color, true, 1.0f);
}

void GraphicsManager::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}
