/*
 * Owns the render device and its state cache and passes calls on to them, with a null check in
 * front so that calls before Init or after Exit do nothing or return a neutral answer. Init builds
 * device, cache and texture manager in that order, since each needs the ones before it, and Exit
 * takes them down in reverse. A frame runs from BeginFrame, which restores the cached states after
 * a device reset, to EndFrame; inFrame records whether one is open.
 */
#include "Library/Graphics/GraphicsManager.h"

#include "Library/Core/CommonSettings.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/DeviceQuadBatch.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderState.h"
#include "Library/Graphics/RenderStateBlock.h"
#include "Library/Graphics/RenderStateCache.h"
#include "Library/Graphics/TextureManager.h"

#include <algorithm>

// Defined here because the unique_ptr members need the complete RenderDevice and RenderStateCache
// types, which the header only declares.
GraphicsManager::GraphicsManager() = default;

GraphicsManager::~GraphicsManager()
{
    Exit();
}

void GraphicsManager::Init(std::unique_ptr<Gfx::PlatformRenderDevice> platform)
{
    device = std::make_unique<RenderDevice>(std::move(platform));
    // The window may show more or fewer pixels than the configuration asks
    // for; the back buffer has what it shows.
    device->Create(*CommonSettings::Instance(), screenWidth, screenHeight);
    stateCache = std::make_unique<RenderStateCache>(*device);
    TextureManager::Instance()->Init(*device, *stateCache);
    ApplyDefaultRenderStates();
}

void GraphicsManager::Exit()
{
    if (device == nullptr)
        return;
    // The batch returns its buffers only while GetDevice still gives the device that made them, so
    // it must go first.
    DeviceQuadBatch::Instance()->Exit();
    TextureManager::Instance()->Exit();
    // The cache was built on a reference to the device and must not outlive it.
    stateCache.reset();
    device.reset();
    inFrame = false;
}

bool GraphicsManager::BeginFrame()
{
    if (device == nullptr || !device->BeginFrame())
        return false;
    // The flag is cleared only once the states are back. If the device refuses the frame, it is
    // not looked at, and the work waits for a later BeginFrame.
    if (device->WasReset()) {
        ReapplyRenderStates();
        device->ClearResetFlag();
    }
    inFrame = true;
    return true;
}

void GraphicsManager::EndFrame()
{
    // EndFrame after a refused BeginFrame does not reach the device, because inFrame is still
    // false.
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
    // The clear colour is a render state and goes through the cache, so it returns with the others
    // after a reset. Before Init there is no cache and the colour is not kept.
    RenderStateBlock block;
    block.SetColor(RenderStateId::ClearColor, color);
    SetRenderStates(block);
}

void GraphicsManager::ClearRect(const IntRect& rect, const Color& color)
{
    if (device != nullptr)
        device->ClearRect(rect, true, color, true, 1.0f);
}

void GraphicsManager::SetScreenSize(int width, int height)
{
    // Stored even without a device, so a size set before Init is the one the back buffer is
    // created with.
    screenWidth = width;
    screenHeight = height;
    if (device != nullptr)
        device->ResizeBackBuffer(width, height);
}

bool GraphicsManager::IsPresentPaced() const
{
    return device != nullptr && device->IsPresentPaced();
}

void GraphicsManager::SetRenderState(const RenderState& state, bool force)
{
    if (stateCache != nullptr)
        stateCache->SetRenderState(state, force);
}

void GraphicsManager::SetRenderStates(const RenderStateBlock& block, bool force)
{
    if (stateCache != nullptr)
        stateCache->SetRenderStates(block, force);
}

void GraphicsManager::SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const
{
    // Without a cache, saved is left as the caller passed it.
    if (stateCache != nullptr)
        stateCache->SaveRenderStates(changes, saved);
}

const RenderState& GraphicsManager::GetRenderStateCache(int id, int stage) const
{
    // Static because a reference is returned, which must stay valid after the call.
    static const RenderState none;
    return stateCache != nullptr ? stateCache->GetRenderState(id, stage) : none;
}

void GraphicsManager::SetTexture(int stage, Texture* texture, bool force)
{
    if (stateCache != nullptr)
        stateCache->SetTexture(stage, texture, force);
}

void GraphicsManager::CopyRenderStates(RenderStateBlock& block) const
{
    if (stateCache != nullptr)
        stateCache->CopyDeviceWideStates(block);
}

void GraphicsManager::ApplyDefaultRenderStates()
{
    if (stateCache != nullptr)
        stateCache->ApplyDefaultRenderStates();
}

void GraphicsManager::ReapplyRenderStates()
{
    if (stateCache != nullptr)
        stateCache->ReapplyRenderStates();
}

DrawRange GraphicsManager::CreateDrawRange(
    int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const
{
    // Without a device the caller gets this default range unchanged.
    DrawRange range;
    UpdateDrawRange(range, baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
    return range;
}

void GraphicsManager::UpdateDrawRange(DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
    int primitiveCount, int primitiveKind) const
{
    if (device != nullptr)
        device->UpdateDrawRange(range, baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
}

void GraphicsManager::FreeDrawRange(DrawRange& range) const
{
    if (device != nullptr)
        device->FreeDrawRange(range);
}

bool GraphicsManager::IsVertexFormatSupported(std::span<const VertexElement> elements) const
{
    // The element test is called without a device object, so this also answers before Init. An
    // empty list counts as supported.
    return std::all_of(elements.begin(), elements.end(), RenderDevice::IsVertexElementSupported);
}
