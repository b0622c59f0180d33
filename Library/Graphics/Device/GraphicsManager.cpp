/*
 * Stands between the engine and the render device: it keeps the matrix stacks, the bound buffers,
 * the viewport and the current target, and passes render states and textures through the state
 * cache. Init makes the device and what depends on it, and Exit takes them down again; without a
 * device most calls do nothing or return an empty answer. Matrix changes are only marked, and go
 * to the device just before a draw. After a device reset, BeginFrame restores states and bindings
 * from these records and marks all matrices for sending.
 */
#include "Library/Graphics/Device/GraphicsManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DeviceLight.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Input/MouseInput.h"

#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Math/Vector4.h"

#include <algorithm>
#include <numbers>

GraphicsManager::GraphicsManager()
    : backBufferTarget(std::make_unique<RenderTarget>())
    , currentTarget(backBufferTarget.get())
{
    // The function asks for the width at each call, so it follows later size changes.
    MouseInput::SetScreenWidthQuery([] { return GraphicsManager::Instance()->GetScreenWidth(); });
}

GraphicsManager::~GraphicsManager()
{
    // Taken back first, so that the mouse input no longer asks a manager that is going away.
    MouseInput::SetScreenWidthQuery(nullptr);
    Exit();
}

void GraphicsManager::Init(std::unique_ptr<Gfx::PlatformRenderDevice> platform)
{
    // A second start in one process over a device nobody let go: its
    // textures and the holders of its buffers hear of it before it is
    // replaced.
    Exit();
    device = std::make_unique<RenderDevice>(std::move(platform));
    // The window may show more or fewer pixels than the configuration asks
    // for; the back buffer has what it shows.
    device->Create(*CommonSettings::Instance(), screenWidth, screenHeight);
    // The cache works on this device, so it is made after it and, in Exit, dropped before it.
    stateCache = std::make_unique<RenderStateCache>(*device);
    TextureManager::Instance()->Init(*device, *stateCache);
    backBufferTarget->SetSize(screenWidth, screenHeight);
    currentTarget = backBufferTarget.get();
    viewport = IntRect(0, 0, screenWidth, screenHeight);
    // Each stack starts with one identity matrix, which PopMatrix never removes.
    for (std::vector<Matrix4>& stack : stacks)
        stack.assign(1, Matrix4::Identity);
    stacks[MatrixStack::Projection].back().SetPerspectiveFov(
        std::numbers::pi_v<float> * 0.25f, 1.33f, 5.0f, 5000.0f, true);
    // A new device starts with identity transforms: only the projection
    // differs.
    std::fill(std::begin(matrixChanged), std::end(matrixChanged), false);
    matrixChanged[MatrixStack::Projection] = true;
    ApplyDefaultRenderStates();
}

void GraphicsManager::Exit()
{
    // Makes a repeated call harmless: Init calls this before making a device, and the destructor
    // calls it again at the end.
    if (device == nullptr)
        return;
    // Fired while the device and the cache still exist, so that listeners can still release what
    // they hold through them.
    exitEvent.Fire();
    TextureManager::Instance()->Exit();
    for (std::vector<Matrix4>& stack : stacks)
        std::vector<Matrix4>().swap(stack);
    // A binding kept past this point would make SetVertexBuffer skip the same pointer on the next
    // device, which has nothing bound yet.
    currentVertexBuffer = nullptr;
    currentIndexStream = nullptr;
    stateCache.reset();
    device.reset();
    inFrame = false;
}

bool GraphicsManager::BeginFrame()
{
    // On failure inFrame is not set here, so an EndFrame that follows a finished frame does not
    // reach the device.
    if (device == nullptr || !device->BeginFrame())
        return false;
    if (device->WasReset()) {
        ReapplyRenderStates();
        // A reset device has forgotten its transforms too.
        std::fill(std::begin(matrixChanged), std::end(matrixChanged), true);
        // Cleared only after the restoring, which therefore runs once for each reset.
        device->ClearResetFlag();
    }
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
    // The clear colour is a render state, so it goes through the cache and is restored with the
    // other states after a reset.
    RenderStateBlock block;
    block.SetColor(RenderStateId::ClearColor, color);
    SetRenderStates(block);
}

void GraphicsManager::ClearRect(const IntRect& rect, const Color& color)
{
    if (device != nullptr)
        device->ClearRect(rect, true, color, true, 1.0f);
}

// Without a device the size is only remembered; Init later hands it to the new device's Create.
void GraphicsManager::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    backBufferTarget->SetSize(width, height);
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
    if (stateCache != nullptr)
        stateCache->SaveRenderStates(changes, saved);
}

const RenderState& GraphicsManager::GetRenderStateCache(int id, int stage) const
{
    // The result is a reference, so the answer without a cache must outlive the call.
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

// The cache, then the buffers the record says are bound: a reset device
// has forgotten its bindings as well as its states.
void GraphicsManager::ReapplyRenderStates()
{
    if (stateCache == nullptr)
        return;
    stateCache->ReapplyRenderStates();
    // Both calls are forced, because the pointers equal the recorded ones and would otherwise be
    // skipped as already bound.
    SetVertexBuffer(currentVertexBuffer, true);
    SetIndexBuffer(currentIndexStream, true);
}

::DrawRange GraphicsManager::CreateDrawRange(
    int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const
{
    ::DrawRange range;
    UpdateDrawRange(range, baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
    return range;
}

void GraphicsManager::UpdateDrawRange(::DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
    int primitiveCount, int primitiveKind) const
{
    if (device != nullptr)
        device->UpdateDrawRange(range, baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
}

void GraphicsManager::FreeDrawRange(::DrawRange& range) const
{
    if (device != nullptr)
        device->FreeDrawRange(range);
}

bool GraphicsManager::IsVertexFormatSupported(std::span<const VertexElement> elements) const
{
    // An empty list counts as supported.
    return std::all_of(elements.begin(), elements.end(), RenderDevice::IsVertexElementSupported);
}

const Matrix4& GraphicsManager::GetMatrix(int stack) const
{
    // Before Init and after Exit the stacks are empty, and identity stands in for the missing top.
    return stacks[stack].empty() ? Matrix4::Identity : stacks[stack].back();
}

void GraphicsManager::SetMatrix(const Matrix4& matrix, int stack)
{
    if (stacks[stack].empty())
        stacks[stack].push_back(matrix);
    else
        stacks[stack].back() = matrix;
    // Only marked here, so several changes between two draws cost one transfer, made by
    // SendChangedMatrices.
    matrixChanged[stack] = true;
}

void GraphicsManager::PushMatrix(int stack)
{
    // The top keeps its value, so nothing is marked as changed. The argument may refer into the
    // same vector, which push_back allows even when it has to grow.
    stacks[stack].push_back(GetMatrix(stack));
}

void GraphicsManager::PopMatrix(int stack)
{
    // Reads go through the top, so the last matrix stays.
    if (stacks[stack].size() < 2)
        return;
    stacks[stack].pop_back();
    // The matrix uncovered may differ from the one the device last got, so it has to be sent
    // again.
    matrixChanged[stack] = true;
}

void GraphicsManager::MultiplyMatrix(const Matrix4& matrix, int stack)
{
    // The new matrix stands on the left and so acts on a point before the current top does, in the
    // same order as World * View * Projection in Project.
    SetMatrix(matrix * GetMatrix(stack), stack);
}

Frustum GraphicsManager::GetViewFrustum() const
{
    Frustum frustum;
    // World is left out of the product, so the frustum is in world space and objects must be
    // tested with world coordinates.
    frustum.Set(GetMatrix(MatrixStack::View) * GetMatrix(MatrixStack::Projection));
    frustum.Normalize();
    return frustum;
}

Vector3 GraphicsManager::GetViewTranslation() const
{
    // This is the translation stored in the view matrix, not the camera's world position: the
    // view's rotation is already applied to it.
    return GetMatrix(MatrixStack::View).GetTranslation();
}

float GraphicsManager::GetViewDistance(const Vector3& point) const
{
    // The camera lies at the origin of view space, so the length of the transformed point is its
    // distance from the camera.
    Vector3 inView;
    GetMatrix(MatrixStack::View).TransformPoint(inView, point);
    return inView.Length();
}

void GraphicsManager::Project(Vector3& out, const Vector3& point, int mode) const
{
    Matrix4 matrix;
    // The mode names the space that the point is given in: 0 object, 1 world, 2 view. Another
    // value leaves the matrix as constructed.
    switch (mode) {
    case 0:
        matrix = GetMatrix(MatrixStack::World) * GetMatrix(MatrixStack::View) * GetMatrix(MatrixStack::Projection);
        break;
    case 1:
        matrix = GetMatrix(MatrixStack::View) * GetMatrix(MatrixStack::Projection);
        break;
    case 2:
        matrix = GetMatrix(MatrixStack::Projection);
        break;
    default:
        break;
    }
    const Vector4 projected = matrix.Transform(Vector4(point.x, point.y, point.z, 1.0f));
    out = Vector3(projected.x, projected.y, projected.z);
    // The perspective divide: (2, 1, 4) with w 4 becomes (0.5, 0.25, 1). A point with w 0 has no
    // finite projection and stays undivided.
    if (projected.w != 0.0f)
        out = out / projected.w;
}

void GraphicsManager::SetViewport(const IntRect& rect)
{
    // Recorded even without a device, though Init later resets it to the whole screen.
    viewport = rect;
    if (device != nullptr)
        device->SetViewport(rect.x, rect.y, rect.width, rect.height);
}

void GraphicsManager::SetScissorRect(const IntRect& rect)
{
    if (device != nullptr)
        device->SetScissorRect(rect);
}

// State 2 draws a group only when some stage's texture has alpha (1), or
// only when none has (2).
bool GraphicsManager::IsFilteredOut() const
{
    const uint32_t filter = GetRenderStateCache(RenderStateId::AlphaTextureFilter).value;
    if (filter != 1 && filter != 2)
        return false;
    bool anyAlpha = false;
    // The cache is used without a null test: DrawRange checks the device first, and Init and Exit
    // make and drop the two together.
    for (int stage = 0; stage < TextureStageCount; ++stage)
        anyAlpha = anyAlpha || stateCache->StageHasAlpha(stage);
    // With texture alpha on one stage, filter 1 draws the group and filter 2 skips it; with none
    // on any stage it is the other way round.
    return filter == 1 ? !anyAlpha : anyAlpha;
}

// Needs a device, which both DrawRange and DrawIndexed check before calling.
void GraphicsManager::SendChangedMatrices()
{
    if (matrixChanged[MatrixStack::World])
        device->SetWorldTransform(GetMatrix(MatrixStack::World));
    if (matrixChanged[MatrixStack::View])
        device->SetViewTransform(GetMatrix(MatrixStack::View));
    if (matrixChanged[MatrixStack::Projection])
        device->SetProjectionTransform(GetMatrix(MatrixStack::Projection));
    std::fill(std::begin(matrixChanged), std::end(matrixChanged), false);
}

void GraphicsManager::DrawRange(const ::DrawRange& range)
{
    // A group that is filtered out returns before the matrices are sent; their marks stay set for
    // the next draw.
    if (device == nullptr || IsFilteredOut())
        return;
    SendChangedMatrices();
    device->Draw(range);
}

// Covers the target from its corner at (0, 0), while SetViewportToCurrentTarget also applies the
// target's own x and y. Both set the scissor rectangle to match, so that an older, smaller one
// does not cut the drawing.
void GraphicsManager::SetViewportToTarget(const RenderTarget& target)
{
    const IntRect whole(0, 0, target.GetWidth(), target.GetHeight());
    SetViewport(whole);
    SetScissorRect(whole);
}

void GraphicsManager::SetViewportToCurrentTarget()
{
    const IntRect own(
        currentTarget->GetX(), currentTarget->GetY(), currentTarget->GetWidth(), currentTarget->GetHeight());
    SetViewport(own);
    SetScissorRect(own);
}

void GraphicsManager::SetRenderTarget(RenderTarget* target, bool clear, const Color& color)
{
    // Null selects the back buffer. The choice is recorded before the device test, so
    // SetViewportToCurrentTarget always has a target to read.
    currentTarget = target != nullptr ? target : backBufferTarget.get();
    if (device == nullptr)
        return;
    const Texture* texture = currentTarget->GetTexture();
    // A target without a texture, such as the back buffer's, is passed to the device as null.
    device->SetRenderTarget(texture != nullptr ? texture->GetDeviceTexture() : nullptr, clear, color);
    // Follows the switch, so the viewport and scissor of the previous target do not carry over to
    // one of another size.
    SetViewportToTarget(*currentTarget);
}

void GraphicsManager::CopyBackBuffer(RenderTarget* target, const IntRect& source, const IntRect& destination,
    bool clearColor, bool clearDepth, const Color& color)
{
    if (device == nullptr || target == nullptr || target->GetTexture() == nullptr)
        return;
    device->CopyBackBuffer(
        target->GetTexture()->GetDeviceTexture(), source, destination, clearColor, clearDepth, color);
}

void GraphicsManager::CopyBackBuffer(
    RenderTarget* target, const IntRect& source, float x, float y, bool clearColor, bool clearDepth, const Color& color)
{
    // The position is cut to whole pixels, 10.7 becoming 10, and the size stays that of the
    // source, so nothing is scaled.
    CopyBackBuffer(target, source, IntRect(int(x), int(y), source.width, source.height), clearColor, clearDepth, color);
}

void GraphicsManager::CopyBackBufferHalved(
    RenderTarget* target, const IntRect& source, float x, float y, bool clearColor, bool clearDepth, const Color& color)
{
    // Whole-number division drops an odd pixel: a source 641 wide goes to a destination 320 wide.
    CopyBackBuffer(
        target, source, IntRect(int(x), int(y), source.width / 2, source.height / 2), clearColor, clearDepth, color);
}

std::vector<DisplayMode> GraphicsManager::GetDisplayModes() const
{
    return device != nullptr ? device->GetDisplayModes() : std::vector<DisplayMode>();
}

bool GraphicsManager::GetCapability(int query) const
{
    return device != nullptr && device->GetCapability(query);
}

int GraphicsManager::GetCapabilityValue(int query) const
{
    return device != nullptr ? device->GetCapabilityValue(query) : 0;
}

// No query has a float answer here; the result is 0 whatever is asked.
float GraphicsManager::GetCapabilityFloat(int) const
{
    return 0.0f;
}

void GraphicsManager::SetTextureTransform(const Matrix4& matrix, int stage)
{
    if (device != nullptr)
        device->SetTextureTransform(matrix, stage);
}

DeviceTexture* GraphicsManager::CreateDeviceTexture(int width, int height, int format, int levels, bool renderTarget)
{
    return device != nullptr ? device->CreateTexture(width, height, format, levels, renderTarget) : nullptr;
}

void GraphicsManager::FreeTexture(DeviceTexture* texture)
{
    if (device == nullptr || texture == nullptr)
        return;
    // The texture is unbound from each stage that shows it before it is freed, or the cache and
    // the device would go on using a record that is gone. Device textures are compared, because
    // the cache holds the Texture that wraps them.
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        const Texture* bound = GetRenderStateCache(RenderStateId::StageTexture, stage).texture;
        if (bound != nullptr && bound->GetDeviceTexture() == texture)
            SetTexture(stage, nullptr);
    }
    device->FreeTexture(texture);
}

// The vertex buffer must already be bound with SetVertexBuffer; only the index stream is bound
// here. Unlike DrawRange, this does not ask the alpha texture filter.
void GraphicsManager::DrawIndexed(const VertexFormat*, AttributeStream* indexStream, int baseVertex, int minIndex,
    int vertexCount, int startIndex, int primitiveCount, int primitiveKind)
{
    if (device == nullptr)
        return;
    SendChangedMatrices();
    SetIndexBuffer(indexStream);
    device->DrawIndexed(primitiveKind, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
}

VertexBuffer* GraphicsManager::CreateVertexBuffer(const VertexFormat& format, int vertexCount)
{
    if (device == nullptr)
        return nullptr;
    std::vector<DeviceBuffer*> buffers;
    // One device buffer per stream, sized stride times vertices: a stride of 32 and 100 vertices
    // make 3200 bytes.
    for (int stream = 0; stream < format.GetStreamCount(); ++stream) {
        DeviceBuffer* buffer = device->CreateVertexBuffer(format.GetStride(stream) * vertexCount);
        if (buffer == nullptr) {
            Debug::Print(
                "!!Error!! GraphicsManager::CreateVertexBuffer: no buffer of %d vertices !!Error!!\n", vertexCount);
            // All or nothing: the buffers already made are freed, because no VertexBuffer exists
            // yet to own them.
            for (DeviceBuffer* made : buffers)
                device->FreeBuffer(made);
            return nullptr;
        }
        buffers.push_back(buffer);
    }
    return new VertexBuffer(format, buffers, vertexCount);
}

AttributeStream* GraphicsManager::CreateIndexStream(int elementType, int count)
{
    if (device == nullptr)
        return nullptr;
    // Another type is reported and replaced by 16-bit indices. The returned stream carries the
    // type really used, so WriteElements converts 32-bit input to it.
    if (elementType != ElementType::UInt16) {
        Debug::Print("!!Warning!! IndexStreamType is not supported! !!Warning!!\n");
        elementType = ElementType::UInt16;
    }
    const VertexElement element(VertexUsage::Index, elementType, 1);
    DeviceBuffer* buffer = device->CreateIndexBuffer(count, element);
    if (buffer == nullptr) {
        Debug::Print("!!Error!! GraphicsManager::CreateIndexStream: no buffer of %d indices !!Error!!\n", count);
        return nullptr;
    }
    return new AttributeStream(buffer, element, count);
}

void GraphicsManager::SetVertexBuffer(VertexBuffer* buffer, bool force)
{
    // A buffer already bound is not sent again. Force skips this test for the case where the
    // record is right but the device has lost the binding.
    if (device == nullptr || (buffer == currentVertexBuffer && !force))
        return;
    currentVertexBuffer = buffer;
    device->SetVertexBuffer(buffer);
}

void GraphicsManager::SetIndexBuffer(AttributeStream* stream, bool force)
{
    // The same test as for vertex buffers. A stream being destroyed passes null here, so that a
    // later stream at the same address is not taken for the bound one.
    if (device == nullptr || (stream == currentIndexStream && !force))
        return;
    currentIndexStream = stream;
    device->SetIndexBuffer(stream);
}

void GraphicsManager::SetLight(int index, const Light* light)
{
    if (device == nullptr)
        return;
    // Null is passed on to the device for this slot, as there is no light to read settings from.
    if (light == nullptr) {
        device->SetLight(index, nullptr);
        return;
    }
    const DeviceLight settings = light->ToDeviceLight();
    // The settings live only until this method returns, so the pointer is good just for the length
    // of the call.
    device->SetLight(index, &settings);
}
