#include "Library/Graphics/GraphicsManager.h"

#include "Library/Core/Debug.h"
#include "Library/Platform/Render/PlatformRenderDevice.h"

namespace {

uint32_t Argb(const Color& color)
{
    const auto channel = [](float value) { return static_cast<uint32_t>(value * 255.0f); };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

} // namespace

GraphicsManager::GraphicsManager() = default;
GraphicsManager::~GraphicsManager() = default;

bool GraphicsManager::Init(std::unique_ptr<Gfx::PlatformRenderDevice> newDevice)
{
    Gfx::PresentParameters parameters;
    parameters.backBufferWidth = screenWidth;
    parameters.backBufferHeight = screenHeight;
    parameters.windowed = !gameMode;
    if (newDevice == nullptr || newDevice->Create(parameters) != Gfx::RenderResult::Ok) {
        Debug::Error("GraphicsManager::Init: the render device could not be created\n");
        return false;
    }
    device = std::move(newDevice);
    ClearBackBuffer();
    return true;
}

void GraphicsManager::Exit()
{
    device.reset();
    inFrame = false;
}

bool GraphicsManager::BeginFrame()
{
    if (device == nullptr || !Recover() || device->BeginScene() != Gfx::RenderResult::Ok)
        return false;
    inFrame = true;
    return true;
}

bool GraphicsManager::Recover()
{
    switch (device->TestCooperativeLevel()) {
    case Gfx::RenderResult::Ok:
        return true;
    case Gfx::RenderResult::DeviceNotReset:
        return device->Reset(device->GetPresentParameters()) == Gfx::RenderResult::Ok;
    default:
        return false;
    }
}

void GraphicsManager::EndFrame()
{
    if (device != nullptr && inFrame)
        device->EndScene();
    inFrame = false;
}

bool GraphicsManager::Present()
{
    if (device == nullptr || device->Present() != Gfx::RenderResult::Ok)
        return false;
    ClearBackBuffer();
    return true;
}

void GraphicsManager::ClearBackBuffer()
{
    device->Clear({}, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer, Argb(clearColor), 1.0f);
}

void GraphicsManager::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}
