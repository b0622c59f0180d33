/*
 * Checks arguments, keeps the device's state and records calls, and leaves the drawing itself to
 * virtual hooks that a back-end overrides. Setters only store into `states` and record the call
 * through Note; nothing is validated against the buffers until a draw, when DrawFitsBuffers walks
 * the indices and works out which vertices are reached. Create has to succeed first, because it
 * makes the back buffer that RestoreDefaults binds as the render target. Frames then run
 * BeginScene, draws, EndScene, Present. A successful Reset rebuilds the back buffer and puts the
 * states back to their defaults.
 */
#include "Library/Platform/Render/PlatformRenderDevice.h"

#include "Library/Platform/Render/TextureFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Gfx {

// ---- life --------------------------------------------------------------------

RenderResult PlatformRenderDevice::Create(const PresentParameters& parameters)
{
    // A second Create is refused once one has succeeded. `created` is set only after CreateDevice
    // returns Ok, so a failed attempt can be repeated.
    if (created || parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0) {
        return RenderResult::InvalidCall;
    }
    const RenderResult result = CreateDevice(parameters);
    if (result != RenderResult::Ok) {
        return result;
    }
    created = true;
    // The order matters from here: RestoreDefaults sizes the default states from presentParameters
    // and takes raw pointers to the surfaces MakeBackBuffer makes, so both must be in place before
    // it runs.
    presentParameters = parameters;
    MakeBackBuffer(parameters);
    RestoreDefaults();
    return RenderResult::Ok;
}

// Reports only the simulated loss, which SimulateDeviceLoss sets and a successful Reset clears.
RenderResult PlatformRenderDevice::TestCooperativeLevel() const
{
    switch (simulatedLoss) {
    case DeviceLoss::Lost:
        return RenderResult::DeviceLost;
    case DeviceLoss::NotReset:
        return RenderResult::DeviceNotReset;
    case DeviceLoss::None:
        break;
    }
    return RenderResult::Ok;
}

// Has three outcomes short of success: InvalidCall for a misuse by the caller, DeviceLost while a
// loss is simulated, or whatever error the back-end's ResetDevice gives. In each of them the old
// parameters, states and targets are kept, since nothing is overwritten before ResetDevice has
// returned Ok.
RenderResult PlatformRenderDevice::Reset(const PresentParameters& parameters)
{
    // Recorded before the checks, so refused resets appear in the record too.
    Note({ CallKind::Reset, { uint32_t(parameters.backBufferWidth), uint32_t(parameters.backBufferHeight) } });
    if (!created || liveDefaultPool > 0 || parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0) {
        return RenderResult::InvalidCall;
    }
    // In the Lost state every Reset fails, however often it is tried; the loss must first be moved
    // on to NotReset or None. The counter runs down by one per failure and stops at 0: after
    // FailResets(2) in the NotReset state, two resets return DeviceLost (2 to 1 to 0) and the
    // third goes through.
    if (simulatedLoss == DeviceLoss::Lost || failingResets > 0) {
        failingResets = std::max(0, failingResets - 1);
        return RenderResult::DeviceLost;
    }
    const RenderResult result = ResetDevice(parameters);
    if (result != RenderResult::Ok) {
        return result;
    }
    simulatedLoss = DeviceLoss::None;
    // A Reset may come in the middle of a scene. The bracket is dropped, so the next frame starts
    // with BeginScene and an EndScene left over from the old one is refused.
    inScene = false;
    presentParameters = parameters;
    MakeBackBuffer(parameters);
    RestoreDefaults();
    return RenderResult::Ok;
}

// Binds the back buffer and the automatic depth surface by raw pointer, so it must run again
// whenever MakeBackBuffer has made new ones. depthSurface becomes null when there is no automatic
// depth surface.
void PlatformRenderDevice::RestoreDefaults()
{
    states = DeviceStates::Defaults(presentParameters.backBufferWidth, presentParameters.backBufferHeight);
    renderTarget = backBuffer.get();
    depthSurface = autoDepth.get();
}

// ---- frame ---------------------------------------------------------------------

RenderResult PlatformRenderDevice::BeginScene()
{
    if (!created || inScene) {
        return RenderResult::InvalidCall;
    }
    inScene = true;
    Note({ CallKind::BeginScene });
    return RenderResult::Ok;
}

RenderResult PlatformRenderDevice::EndScene()
{
    if (!inScene) {
        return RenderResult::InvalidCall;
    }
    inScene = false;
    Note({ CallKind::EndScene });
    return RenderResult::Ok;
}

RenderResult PlatformRenderDevice::Present()
{
    if (!created || inScene) {
        return RenderResult::InvalidCall;
    }
    const RenderResult loss = TestCooperativeLevel();
    if (loss != RenderResult::Ok) {
        // NotReset is folded into DeviceLost here; a caller that wants to know whether it may call
        // Reset has to ask TestCooperativeLevel.
        return RenderResult::DeviceLost;
    }
    Note({ CallKind::Present });
    return PresentBackBuffer();
}

// Cuts the rectangle in place to the viewport and to the right and bottom edges of the target, and
// returns false when nothing is left. The target's size is needed as well because SetViewport
// stores a viewport unchecked. With x 10 and width 100 on a target 64 wide, a rectangle from 0 to
// 200 becomes 10 to 64.
bool PlatformRenderDevice::ClipToViewport(Rect& rect) const
{
    const Viewport& v = states.viewport;
    rect.left = std::max(rect.left, v.x);
    rect.top = std::max(rect.top, v.y);
    rect.right = std::min({ rect.right, v.x + v.width, renderTarget->GetWidth() });
    rect.bottom = std::min({ rect.bottom, v.y + v.height, renderTarget->GetHeight() });
    return rect.left < rect.right && rect.top < rect.bottom;
}

RenderResult PlatformRenderDevice::Clear(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth)
{
    // The `created` test also guards renderTarget, which is null until Create has bound the back
    // buffer. Clearing depth without a depth surface refuses the whole call, colour included.
    if (!created || ((flags & ClearFlags::ZBuffer) && !depthSurface)) {
        return RenderResult::InvalidCall;
    }
    Note({ CallKind::Clear, { flags, argb, FloatBits(depth), uint32_t(rects.size()) } });
    clippedRects.clear();
    const Rect whole = renderTarget->GetRect();
    // Each rectangle is copied, because ClipToViewport changes it and the caller's span is const.
    // `whole` is a named local so that the one-element span has something to point at for the
    // length of the loop.
    for (Rect rect : rects.empty() ? std::span<const Rect>(&whole, 1) : rects) {
        if (ClipToViewport(rect)) {
            clippedRects.push_back(rect);
        }
    }
    // When all rectangles fall outside the viewport the back-end is not called, and the clear
    // still counts as Ok.
    if (!clippedRects.empty()) {
        ClearRects(clippedRects, flags, argb, depth);
    }
    return RenderResult::Ok;
}

// Setters ignore an index outside their table rather than write past it.
static bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

// ---- states ------------------------------------------------------------------------

void PlatformRenderDevice::SetRenderState(RenderState state, uint32_t value)
{
    states.Render(state) = value;
    Note({ CallKind::SetRenderState, { uint32_t(state), value } });
}

void PlatformRenderDevice::SetStageState(int stage, StageState state, uint32_t value)
{
    if (!InRange(stage, MaxTextureStages)) {
        return;
    }
    states.stage[stage][size_t(state)] = value;
    Note({ CallKind::SetStageState, { uint32_t(stage), uint32_t(state), value } });
}

void PlatformRenderDevice::SetSamplerState(int stage, SamplerState state, uint32_t value)
{
    if (!InRange(stage, MaxTextureStages)) {
        return;
    }
    states.sampler[stage][size_t(state)] = value;
    Note({ CallKind::SetSamplerState, { uint32_t(stage), uint32_t(state), value } });
}

// Stores a bare pointer and takes no ownership, so the texture has to stay alive for as long as it
// is bound.
void PlatformRenderDevice::SetTexture(int stage, PlatformTexture* texture)
{
    if (!InRange(stage, MaxTextureStages)) {
        return;
    }
    states.textures[stage] = texture;
    Note({ CallKind::SetTexture, { uint32_t(stage) }, texture });
}

void PlatformRenderDevice::SetTransform(TransformType type, const Matrix& matrix)
{
    states.transforms[size_t(type)] = matrix;
    Note({ CallKind::SetTransform, { uint32_t(type) } });
}

void PlatformRenderDevice::SetMaterial(const Material& material)
{
    states.material = material;
    Note({ CallKind::SetMaterial });
}

void PlatformRenderDevice::SetLight(int index, const Light& light)
{
    if (!InRange(index, MaxLights)) {
        return;
    }
    states.lights[index] = light;
    Note({ CallKind::SetLight, { uint32_t(index) } });
}

void PlatformRenderDevice::LightEnable(int index, bool enabled)
{
    if (!InRange(index, MaxLights)) {
        return;
    }
    states.lightEnabled[index] = enabled;
    Note({ CallKind::LightEnable, { uint32_t(index), uint32_t(enabled) } });
}

// Takes any rectangle, even one larger than the target; ClipToViewport trims it when Clear uses
// it.
void PlatformRenderDevice::SetViewport(const Viewport& viewport)
{
    states.viewport = viewport;
    Note({ CallKind::SetViewport,
        { uint32_t(viewport.x), uint32_t(viewport.y), uint32_t(viewport.width), uint32_t(viewport.height) } });
}

void PlatformRenderDevice::SetScissorRect(const Rect& rect)
{
    states.scissor = rect;
    Note({ CallKind::SetScissorRect,
        { uint32_t(rect.left), uint32_t(rect.top), uint32_t(rect.right), uint32_t(rect.bottom) } });
}

// ---- resources ------------------------------------------------------------------------

std::unique_ptr<PlatformTexture> PlatformRenderDevice::CreateTexture(
    int width, int height, int levels, uint32_t usage, Format format, Pool pool)
{
    Note({ CallKind::CreateTexture,
        { uint32_t(width), uint32_t(height), uint32_t(levels), usage, uint32_t(format), uint32_t(pool) } });
    // Both sides are held to the smaller of the two limits: with limits of 4096 and 2048, a 4096
    // by 16 texture is refused. Width and height are tested for being positive first, so the cast
    // to unsigned cannot turn a negative size into a huge one.
    const uint32_t maxSide = std::min(caps.maxTextureWidth, caps.maxTextureHeight);
    if (width <= 0 || height <= 0 || uint32_t(std::max(width, height)) > maxSide || levels < 0
        || levels > PlatformTexture::FullChainLevels(width, height)
        || CheckTextureFormat(format, usage) != RenderResult::Ok) {
        return nullptr;
    }
    const bool renderTargetUsage = (usage & Usage::RenderTarget) != 0;
    if (renderTargetUsage && pool != Pool::Default) {
        return nullptr;
    }
    // A request for 0 levels is turned into the real count here, so MakeTexture is given the
    // number of levels to make. The ticket carries the address of liveDefaultPool for the default
    // pool and null for other pools; Reset refuses while that counter is above 0.
    const int levelCount = levels == 0 ? PlatformTexture::FullChainLevels(width, height) : levels;
    return MakeTexture(width, height, levelCount, usage, format, pool, TicketFor(pool));
}

std::unique_ptr<PlatformSurface> PlatformRenderDevice::CreateDepthStencilSurface(int width, int height, Format format)
{
    Note({ CallKind::CreateDepthStencilSurface, { uint32_t(width), uint32_t(height), uint32_t(format) } });
    if (width <= 0 || height <= 0 || format != Format::D16) {
        return nullptr;
    }
    // Depth surfaces made here are given a default-pool ticket, so they must be freed before a
    // Reset.
    return MakeDepthSurface(width, height, TicketFor(Pool::Default));
}

std::unique_ptr<PlatformBuffer> PlatformRenderDevice::CreateVertexBuffer(size_t bytes)
{
    Note({ CallKind::CreateVertexBuffer, { uint32_t(bytes) } });
    if (bytes == 0) {
        return nullptr;
    }
    // Format::Unknown marks the buffer as vertex data; DrawFitsBuffers relies on this to refuse an
    // index buffer bound as a stream. Buffers get no pool ticket, so they do not hold up a Reset.
    return MakeBuffer(bytes, Format::Unknown);
}

std::unique_ptr<PlatformBuffer> PlatformRenderDevice::CreateIndexBuffer(size_t bytes, Format indexFormat)
{
    Note({ CallKind::CreateIndexBuffer, { uint32_t(bytes), uint32_t(indexFormat) } });
    if (bytes == 0 || (indexFormat != Format::Index16 && indexFormat != Format::Index32)) {
        return nullptr;
    }
    return MakeBuffer(bytes, indexFormat);
}

std::unique_ptr<PlatformVertexDeclaration> PlatformRenderDevice::CreateVertexDeclaration(
    std::span<const DeclarationElement> elements)
{
    Note({ CallKind::CreateVertexDeclaration, { uint32_t(elements.size()) } });
    if (!PlatformVertexDeclaration::IsValid(elements)) {
        return nullptr;
    }
    return std::make_unique<PlatformVertexDeclaration>(elements);
}

// ---- targets ----------------------------------------------------------------------------

bool PlatformRenderDevice::IsRenderTargetSurface(const PlatformSurface* surface) const
{
    return surface
        && (surface == backBuffer.get() || (surface->GetTexture() && surface->GetTexture()->IsRenderTarget()));
}

RenderResult PlatformRenderDevice::SetRenderTarget(PlatformSurface* surface)
{
    if (!IsRenderTargetSurface(surface)) {
        return RenderResult::InvalidCall;
    }
    renderTarget = surface;
    // The viewport is overwritten without a SetViewport record. A caller that wants a smaller one
    // must set it after the target, not before. The depth surface stays as it was.
    states.viewport = { 0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f };
    Note({ CallKind::SetRenderTarget, {}, surface });
    return RenderResult::Ok;
}

RenderResult PlatformRenderDevice::SetDepthStencilSurface(PlatformSurface* surface)
{
    // Null passes and unbinds depth; a Clear that asks for ZBuffer is then refused.
    if (surface && !surface->IsDepth()) {
        return RenderResult::InvalidCall;
    }
    depthSurface = surface;
    Note({ CallKind::SetDepthStencilSurface, {}, surface });
    return RenderResult::Ok;
}

// Right and bottom are exclusive, so on a surface 640 wide a right edge of 640 is inside and 641
// is not. Empty and reversed rectangles are refused too.
static bool IsInside(const Rect& rect, const PlatformSurface& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= surface.GetWidth() && rect.bottom <= surface.GetHeight()
        && rect.left < rect.right && rect.top < rect.bottom;
}

RenderResult PlatformRenderDevice::StretchRect(PlatformSurface* source, const Rect* sourceRect, PlatformSurface* target,
    const Rect* targetRect, TextureFilter filter)
{
    if (!IsRenderTargetSurface(source) || !IsRenderTargetSurface(target) || source == target) {
        return RenderResult::InvalidCall;
    }
    const Rect from = sourceRect ? *sourceRect : source->GetRect();
    const Rect to = targetRect ? *targetRect : target->GetRect();
    // Unlike Clear, a copy is not trimmed to fit: a rectangle that sticks out refuses the whole
    // call, since trimming one side would change the scale.
    if (!IsInside(from, *source) || !IsInside(to, *target)) {
        return RenderResult::InvalidCall;
    }
    Note({ CallKind::StretchRect, { uint32_t(filter) }, target });
    CopyRect(*source, from, *target, to, filter);
    return RenderResult::Ok;
}

RenderResult PlatformRenderDevice::ReadSurface(PlatformSurface& surface, std::vector<uint32_t>& argb)
{
    if (!IsTrueColor(surface.GetFormat())) {
        return RenderResult::InvalidCall;
    }
    // Render targets are read through the back-end, which draws into them; other surfaces are read
    // from their CPU copy.
    if (IsRenderTargetSurface(&surface)) {
        ReadPixels(surface, argb);
    } else {
        ReadCpuPixels(surface, argb);
    }
    return RenderResult::Ok;
}

uint32_t PlatformRenderDevice::LoadArgb(PlatformSurface& surface, int x, int y)
{
    uint32_t argb;
    // Rows are Pitch() bytes apart, which need not equal width times 4. memcpy reads the word
    // without asking for an aligned address.
    std::memcpy(&argb, surface.Data() + size_t(y) * surface.Pitch() + size_t(x) * 4, 4);
    // The top byte of X8R8G8B8 carries no alpha, so it is forced opaque: 0x00123456 is returned as
    // 0xFF123456.
    return surface.GetFormat() == Format::X8R8G8B8 ? argb | 0xFF000000 : argb;
}

void PlatformRenderDevice::ReadCpuPixels(PlatformSurface& surface, std::vector<uint32_t>& argb)
{
    // The result is packed without row padding, whatever the surface's pitch: in a surface 4 wide,
    // the pixel at x 1, y 2 lands at index 9.
    argb.resize(size_t(surface.GetWidth()) * surface.GetHeight());
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            argb[size_t(y) * surface.GetWidth() + x] = LoadArgb(surface, x, y);
        }
    }
}

// ---- vertex input and drawing ----------------------------------------------------------------

void PlatformRenderDevice::SetStreamSource(int stream, PlatformBuffer* buffer, int offset, int stride)
{
    if (!InRange(stream, MaxStreams)) {
        return;
    }
    states.streams[stream] = { buffer, offset, stride };
    Note({ CallKind::SetStreamSource, { uint32_t(stream), uint32_t(offset), uint32_t(stride) }, buffer });
}

void PlatformRenderDevice::SetIndices(PlatformBuffer* buffer)
{
    states.indices = buffer;
    Note({ CallKind::SetIndices, {}, buffer });
}

void PlatformRenderDevice::SetVertexDeclaration(PlatformVertexDeclaration* declaration)
{
    states.declaration = declaration;
    Note({ CallKind::SetVertexDeclaration, {}, declaration });
}

// Lists use fresh indices for each primitive, while a strip or fan needs two to start and one more
// per triangle: 4 triangles take 12 indices as a list and 6 as a strip.
int PlatformRenderDevice::IndexCount(PrimitiveType type, int primitives)
{
    switch (type) {
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    case PrimitiveType::PointList:
        return primitives;
    case PrimitiveType::TriangleList:
        break;
    }
    return primitives * 3;
}

// Widens to a signed 64-bit value, so that the largest 32-bit index stays positive and adding a
// negative baseVertex gives a true negative instead of wrapping round.
static int64_t IndexAt(const PlatformBuffer& indices, int i)
{
    const uint8_t* data = indices.Data();
    if (indices.GetIndexFormat() == Format::Index32) {
        uint32_t value;
        std::copy_n(data + size_t(i) * 4, 4, reinterpret_cast<uint8_t*>(&value));
        return value;
    }
    uint16_t value;
    std::copy_n(data + size_t(i) * 2, 2, reinterpret_cast<uint8_t*>(&value));
    return value;
}

// Reads every index of the draw to find the lowest and highest vertex, then checks that each
// declared element of the highest one lies within its stream's buffer. Its cost therefore grows
// with the index count. It needs an indexCount above 0, which DrawIndexedPrimitive ensures by
// testing primitives first; otherwise lowest and highest would keep their starting extremes.
bool PlatformRenderDevice::DrawFitsBuffers(IndexedDraw& draw) const
{
    const PlatformBuffer* indices = states.indices;
    if (!indices || !states.declaration || indices->IsLocked()) {
        return false;
    }
    const size_t indexBytes = indices->GetIndexFormat() == Format::Index32 ? 4 : 2;
    // startIndex is tested for being negative before it is cast to size_t. Six 16-bit indices from
    // startIndex 6 need (6 + 6) * 2 = 24 bytes.
    if (draw.startIndex < 0 || (size_t(draw.startIndex) + size_t(draw.indexCount)) * indexBytes > indices->GetSize()) {
        return false;
    }
    int64_t lowest = std::numeric_limits<int64_t>::max();
    int64_t highest = std::numeric_limits<int64_t>::min();
    for (int i = draw.startIndex; i < draw.startIndex + draw.indexCount; ++i) {
        const int64_t vertex = IndexAt(*indices, i) + draw.baseVertex;
        lowest = std::min(lowest, vertex);
        highest = std::max(highest, vertex);
    }
    // baseVertex may be negative as long as no index ends up below vertex 0: indices from 4 up
    // with baseVertex -4 are fine, and -5 is refused.
    if (lowest < 0) {
        return false;
    }
    draw.lowestVertex = lowest;
    draw.highestVertex = highest;
    for (const DeclarationElement& element : states.declaration->GetElements()) {
        const StreamSource& source = states.streams[element.stream];
        if (!source.buffer || source.buffer->IsIndexBuffer() || source.offset < 0 || source.stride < 0) {
            return false;
        }
        // Checking the highest vertex is enough, because the stride is not negative and lower
        // vertices end no later. With offset 0, highest vertex 3, stride 24 and an 8-byte element
        // at offset 12, the end is 72 + 12 + 8 = 92 bytes. Only the element's own bytes count, so
        // the last vertex may lack its trailing padding.
        const int64_t end = int64_t(source.offset) + highest * source.stride + element.offset
            + PlatformVertexDeclaration::ElementBytes(element.type);
        if (end > int64_t(source.buffer->GetSize())) {
            return false;
        }
    }
    return true;
}

RenderResult PlatformRenderDevice::DrawIndexedPrimitive(
    PrimitiveType type, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitives)
{
    // Signed arguments are recorded as unsigned words, so a baseVertex of -1 shows as 0xFFFFFFFF.
    // minIndex and vertexCount go no further than this record.
    Note({ CallKind::DrawIndexedPrimitive,
        { uint32_t(type), uint32_t(baseVertex), uint32_t(minIndex), uint32_t(vertexCount), uint32_t(startIndex),
            uint32_t(primitives) } });
    IndexedDraw draw { type, baseVertex, startIndex, IndexCount(type, primitives), 0, 0 };
    // The two zeros at the end of `draw` are placeholders that DrawFitsBuffers fills in. It has to
    // stay last in this condition, after primitives is known to be positive.
    if (!inScene || primitives <= 0 || !DrawFitsBuffers(draw)) {
        return RenderResult::InvalidCall;
    }
    DrawIndexed(draw);
    return RenderResult::Ok;
}

} // namespace Gfx
