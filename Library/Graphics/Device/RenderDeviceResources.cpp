// The resource side of the render device: textures and render targets,
// buffers and vertex declarations, draws, transforms and lights.
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DeviceBuffer.h"
#include "Library/Graphics/Device/DeviceLight.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Images/PixelFormat.h"

#include <algorithm>
#include <optional>

namespace {

// Formats without a device counterpart map to Unknown, which IsTextureFormatSupported turns into a
// plain no. A code the switch does not list falls through to A8R8G8B8, so support queries and
// texture creation treat it as 32-bit colour with alpha.
Gfx::Format DeviceFormat(int format)
{
    switch (format) {
    case PixelFormat::Palette4:
    case PixelFormat::Rgb444A3:
        return Gfx::Format::Unknown;
    case PixelFormat::Palette8:
        return Gfx::Format::P8;
    case PixelFormat::R5G6B5:
        return Gfx::Format::R5G6B5;
    case PixelFormat::X1R5G5B5:
        return Gfx::Format::X1R5G5B5;
    case PixelFormat::L8:
        return Gfx::Format::L8;
    case PixelFormat::Dxt1:
        return Gfx::Format::DXT1;
    case PixelFormat::Dxt3:
        return Gfx::Format::DXT3;
    case PixelFormat::Dxt5:
        return Gfx::Format::DXT5;
    default:
        return Gfx::Format::A8R8G8B8;
    }
}

// Any mode outside the three listed, not just LockMode::Write, becomes an ordinary write lock.
Gfx::LockMode DeviceLockMode(int lockMode)
{
    switch (lockMode) {
    case LockMode::Discard:
        return Gfx::LockMode::Discard;
    case LockMode::ReadOnly:
        return Gfx::LockMode::ReadOnly;
    case LockMode::Append:
        return Gfx::LockMode::Append;
    default:
        return Gfx::LockMode::Write;
    }
}

// The engine keeps a corner and a size while the device wants two corners, so x 10, y 20, width
// 30, height 40 becomes 10, 20, 40, 60. The right and bottom edges are exclusive.
Gfx::Rect DeviceRect(const IntRect& rect)
{
    return { rect.x, rect.y, rect.x + rect.width, rect.y + rect.height };
}

Gfx::Matrix DeviceMatrix(const Matrix4& matrix)
{
    Gfx::Matrix m;
    // The elements are copied in storage order without transposing, so both matrix types must
    // share one layout.
    std::copy(std::begin(matrix.m), std::end(matrix.m), m.begin());
    return m;
}

Gfx::ColorValue DeviceColor(const Color& color)
{
    return { color.r, color.g, color.b, color.a };
}

Gfx::PrimitiveType DevicePrimitive(int kind)
{
    switch (kind) {
    case PrimitiveKind::LineList:
        return Gfx::PrimitiveType::LineList;
    case PrimitiveKind::TriangleStrip:
        return Gfx::PrimitiveType::TriangleStrip;
    case PrimitiveKind::TriangleFan:
        return Gfx::PrimitiveType::TriangleFan;
    case PrimitiveKind::PointList:
        return Gfx::PrimitiveType::PointList;
    // Unlisted kinds draw as triangle lists; IndexCount and PrimitiveCount go through this mapping
    // too, so their arithmetic agrees with what is drawn.
    default:
        return Gfx::PrimitiveType::TriangleList;
    }
}

Gfx::DeclUsage DeclUsageOf(int usage)
{
    switch (usage) {
    case VertexUsage::Normal:
        return Gfx::DeclUsage::Normal;
    case VertexUsage::TexCoord:
        return Gfx::DeclUsage::TexCoord;
    case VertexUsage::Color:
        return Gfx::DeclUsage::Color;
    default:
        return Gfx::DeclUsage::Position;
    }
}

// Picks the device type from the component type and count together. An empty result means the pair
// has no device form, and GetVertexDeclaration then gives up on the whole format.
std::optional<Gfx::DeclType> DeclTypeOf(const VertexElement& element)
{
    const int count = element.componentCount;
    switch (element.elementType) {
    case ElementType::Float32:
        if (count >= 1 && count <= 4) {
            // Counts on Float1 to Float4 being consecutive enum values: three floats give Float1 +
            // 3 - 1, which is Float3.
            return Gfx::DeclType(int(Gfx::DeclType::Float1) + count - 1);
        }
        break;
    case ElementType::UInt8:
    case ElementType::Int8:
        // Four single bytes and one 32-bit integer take the same four bytes in the vertex, so both
        // are declared as one packed colour.
        if (count == 4) {
            return Gfx::DeclType::Color;
        }
        break;
    case ElementType::UInt16:
    case ElementType::Int16:
        if (count == 2 || count == 4) {
            return count == 2 ? Gfx::DeclType::Short2 : Gfx::DeclType::Short4;
        }
        break;
    case ElementType::UInt32:
    case ElementType::Int32:
        if (count == 1) {
            return Gfx::DeclType::Color;
        }
        break;
    }
    return std::nullopt;
}

// Erasing the owning pointer destroys the object, so the caller's raw pointer dangles afterwards.
// An item that is not in the list changes nothing.
template <class T> void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item)
{
    std::erase_if(list, [item](const std::unique_ptr<T>& owned) { return owned.get() == item; });
}

// Equal formats share a declaration, which also says which stream each
// element comes from.
bool SameDeclaration(const VertexFormat& a, const VertexFormat& b)
{
    // The stream of each element is compared on top of format equality, because the declaration
    // built from a format records the stream numbers. Sharing one between different stream layouts
    // would fetch elements from the wrong buffer.
    return a == b
        && std::ranges::equal(a.GetElements(), b.GetElements(),
            [](const VertexElement& x, const VertexElement& y) { return x.stream == y.stream; });
}

} // namespace

// ---- transforms, viewport, lights ------------------------------------------------------

void RenderDevice::SetWorldTransform(const Matrix4& matrix)
{
    platform->SetTransform(Gfx::TransformType::World, DeviceMatrix(matrix));
}

void RenderDevice::SetViewTransform(const Matrix4& matrix)
{
    platform->SetTransform(Gfx::TransformType::View, DeviceMatrix(matrix));
}

void RenderDevice::SetProjectionTransform(const Matrix4& matrix)
{
    platform->SetTransform(Gfx::TransformType::Projection, DeviceMatrix(matrix));
}

void RenderDevice::SetTextureTransform(const Matrix4& matrix, int stage)
{
    platform->SetTransform(Gfx::TextureTransformOf(stage), DeviceMatrix(matrix));
}

void RenderDevice::SetViewport(int x, int y, int width, int height)
{
    // The depth range is fixed at 0 to 1, so each viewport uses the full depth buffer range.
    platform->SetViewport({ x, y, width, height, 0.0f, 1.0f });
}

void RenderDevice::SetScissorRect(const IntRect& rect)
{
    platform->SetScissorRect(DeviceRect(rect));
}

// Keeps a copy of every slot in lights and lightEnabled as well as passing it on, since a device
// reset loses the device's own light state and the values must come from somewhere. Changes that
// bypass this method would be missing from that copy.
void RenderDevice::SetLight(int index, const DeviceLight* light)
{
    if (index < 0 || index >= 8) {
        Debug::Print("RenderDevice::SetLight: no light slot %d, ignored\n", index);
        return;
    }
    // Null only switches the slot off; the values last stored in lights stay as they were and are
    // not sent again.
    lightEnabled[index] = light != nullptr;
    if (light) {
        Gfx::Light& slot = lights[index];
        // Starts from an empty light so that nothing of the slot's former occupant survives in a
        // field not assigned below.
        slot = {};
        // Whatever is neither a point nor a spot light is treated as directional.
        slot.type = light->type == LightType::Point ? Gfx::LightType::Point
            : light->type == LightType::Spot        ? Gfx::LightType::Spot
                                                    : Gfx::LightType::Directional;
        slot.diffuse = DeviceColor(light->diffuse);
        slot.specular = DeviceColor(light->specular);
        slot.ambient = DeviceColor(light->ambient);
        // The matrix holds four elements per row, so the light's position is the fourth row (12 to
        // 14) and its direction the third row, the local z axis (8 to 10).
        const float* m = light->matrix.m;
        slot.position = { m[12], m[13], m[14] };
        slot.direction = { m[8], m[9], m[10] };
        slot.range = light->range;
        slot.falloff = light->fallOff;
        slot.attenuation0 = light->attenuation.x;
        slot.attenuation1 = light->attenuation.y;
        slot.attenuation2 = light->attenuation.z;
        slot.theta = light->innerAngle;
        slot.phi = light->outerAngle;
        platform->SetLight(index, slot);
    }
    // Runs for both cases, after the values are set, so a newly filled slot is switched on with
    // its new values already in place.
    platform->LightEnable(index, lightEnabled[index]);
}

// ---- textures and targets ------------------------------------------------------------------

DeviceTexture* RenderDevice::CreateTexture(int width, int height, int format, int levels, bool renderTarget)
{
    return CreateDeviceTexture(width, height, DeviceFormat(format), levels, renderTarget);
}

DeviceTexture* RenderDevice::CreateBackBufferTexture()
{
    // Takes the device format straight from the present parameters instead of going through
    // DeviceFormat, so the texture matches the back buffer exactly. It has a single level.
    return CreateDeviceTexture(presentParameters.backBufferWidth, presentParameters.backBufferHeight,
        presentParameters.backBufferFormat, 1, true);
}

// Shared by both public creators. The texture is owned by the textures list and callers get a raw
// pointer, which stays valid as the list grows because the objects live on the heap. On failure
// nothing is registered.
DeviceTexture* RenderDevice::CreateDeviceTexture(
    int width, int height, Gfx::Format deviceFormat, int levels, bool renderTarget)
{
    const uint32_t usage = renderTarget ? Gfx::Usage::RenderTarget : Gfx::Usage::None;
    // Managed textures survive a device reset, but a render target has to live in the default
    // pool, whose contents and surfaces do not.
    const Gfx::Pool pool = renderTarget ? Gfx::Pool::Default : Gfx::Pool::Managed;
    std::unique_ptr<Gfx::PlatformTexture> made
        = platform->CreateTexture(width, height, levels, usage, deviceFormat, pool);
    if (!made) {
        return nullptr;
    }
    textures.push_back(std::make_unique<DeviceTexture>());
    DeviceTexture* texture = textures.back().get();
    texture->texture = std::move(made);
    if (renderTarget) {
        texture->depth = platform->CreateDepthStencilSurface(width, height, Gfx::Format::D16);
        // Records what is needed to make the target again after a reset. The entry points at the
        // texture without owning it, so FreeTexture has to remove it.
        defaultPoolTargets.push_back({ width, height, levels, deviceFormat, texture });
    }
    return texture;
}

// Fills the existing DeviceTexture with new device objects from the recorded size, levels and
// format. The engine-side object keeps its address, so pointers held by callers remain usable
// across a reset; the pixels are new.
void RenderDevice::MakeRenderTarget(DefaultPoolTarget& target)
{
    target.texture->texture = platform->CreateTexture(
        target.width, target.height, target.levels, Gfx::Usage::RenderTarget, target.format, Gfx::Pool::Default);
    target.texture->depth = platform->CreateDepthStencilSurface(target.width, target.height, Gfx::Format::D16);
}

void RenderDevice::FreeTexture(DeviceTexture* texture)
{
    if (texture == nullptr) {
        return;
    }
    // Must come first: the bindings are found by comparing with the platform texture, which is
    // gone once the owner is erased.
    StopUsing(*texture);
    const auto target = std::find_if(defaultPoolTargets.begin(), defaultPoolTargets.end(),
        [texture](const DefaultPoolTarget& t) { return t.texture == texture; });
    if (target != defaultPoolTargets.end()) {
        // A record left behind would make MakeRenderTarget write through a dangling pointer at the
        // next reset.
        defaultPoolTargets.erase(target);
    }
    EraseOwned(textures, texture);
}

// The platform device holds no references: nothing may stay bound to or
// draw into a texture that goes.
void RenderDevice::StopUsing(const DeviceTexture& texture)
{
    if (!texture.texture) {
        return;
    }
    for (int stage = 0; stage < TextureStageCount; ++stage) {
        if (platform->GetTexture(stage) == texture.texture.get()) {
            platform->SetTexture(stage, nullptr);
        }
    }
    if (platform->GetRenderTarget() && platform->GetRenderTarget()->GetTexture() == texture.texture.get()) {
        // Passing false for the clear leaves the back buffer's pixels and the freshlyCleared flag
        // untouched; the colour is then unused.
        SetRenderTarget(nullptr, false, Color());
    }
}

// The pointer is to the first byte of the locked area, and rows are pitch bytes apart, which may
// be more than the width needs. pitch is written only on success, so callers must test the pointer
// before using it. A successful lock is ended with UnlockTexture on the same level.
uint8_t* RenderDevice::LockTexture(DeviceTexture* texture, int level, const IntRect& rect, int lockMode, int& pitch)
{
    if (texture == nullptr || !texture->texture) {
        return nullptr;
    }
    const Gfx::Rect deviceRect = DeviceRect(rect);
    Gfx::LockedRect locked;
    const Gfx::RenderResult result
        = texture->texture->LockRect(level, rect.width < 1 ? nullptr : &deviceRect, DeviceLockMode(lockMode), locked);
    if (result != Gfx::RenderResult::Ok) {
        return nullptr;
    }
    pitch = locked.pitch;
    return locked.bits;
}

void RenderDevice::UnlockTexture(DeviceTexture* texture, int level)
{
    if (texture && texture->texture) {
        texture->texture->UnlockRect(level);
    }
}

// The answer is about the translated format, so a code that DeviceFormat does not know is answered
// as A8R8G8B8. Unknown is refused without asking the platform.
bool RenderDevice::IsTextureFormatSupported(int format) const
{
    const Gfx::Format deviceFormat = DeviceFormat(format);
    return deviceFormat != Gfx::Format::Unknown
        && platform->CheckTextureFormat(deviceFormat, Gfx::Usage::None) == Gfx::RenderResult::Ok;
}

void RenderDevice::SetRenderTarget(DeviceTexture* texture, bool clear, const Color& color)
{
    // Binding a target alone keeps the flag, but a clear drops it whichever target it hits: true
    // with clear false stays true, true with clear true becomes false.
    freshlyCleared = freshlyCleared && !clear;
    if (texture && texture->texture) {
        platform->SetRenderTarget(texture->texture->GetSurfaceLevel(0));
        // The depth surface changes together with the colour surface, as each render target has
        // its own of matching size. Leaving the old one bound could pair a target with a depth
        // surface of another size.
        platform->SetDepthStencilSurface(texture->depth.get());
    } else {
        platform->SetRenderTarget(platform->GetBackBuffer());
        platform->SetDepthStencilSurface(platform->GetAutoDepthStencilSurface());
    }
    if (clear) {
        // The empty rectangle list means the whole target. It comes after the binding, so the new
        // target is cleared and not the previous one.
        platform->Clear({}, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer, PackArgb(color), clearDepth);
    }
}

void RenderDevice::CopyBackBuffer(DeviceTexture* texture, const IntRect& source, const IntRect& destination,
    bool clearColor, bool clearDepth, const Color& color)
{
    if (texture == nullptr || !texture->texture) {
        return;
    }
    freshlyCleared = false;
    const Gfx::Rect from = DeviceRect(source);
    const Gfx::Rect to = DeviceRect(destination);
    // The filter is the one kept in stretchRectFilter, used when source and destination differ in
    // size.
    platform->StretchRect(
        platform->GetBackBuffer(), &from, texture->texture->GetSurfaceLevel(0), &to, stretchRectFilter);
    if (clearColor || clearDepth) {
        // Clears the source area of the target bound now, after the copy has taken its pixels. The
        // parameter clearDepth hides the member of that name, hence this-> for the depth value.
        platform->Clear(
            { &from, 1 }, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer, PackArgb(color), this->clearDepth);
    }
}

void RenderDevice::ClearAsTheFrameBegan()
{
    freshlyCleared = false;
    // Only the Target flag is given, so the depth buffer is left alone and the depth value passed
    // has no effect. The colour is the one remembered in freshClearColor, already packed.
    platform->Clear({}, Gfx::ClearFlags::Target, freshClearColor, clearDepth);
}

void RenderDevice::CopyToBackBuffer(DeviceTexture* texture)
{
    freshlyCleared = false;
    if (texture != nullptr && texture->texture) {
        // Null rectangles stand for the whole surfaces, and point filtering carries pixels over
        // without blending neighbours.
        platform->StretchRect(texture->texture->GetSurfaceLevel(0), nullptr, platform->GetBackBuffer(), nullptr,
            Gfx::TextureFilter::Point);
    }
}

void RenderDevice::ClearRect(const IntRect& rect, bool color, const Color& colorValue, bool depth, float depthValue)
{
    freshlyCleared = false;
    const Gfx::Rect deviceRect = DeviceRect(rect);
    // The flags are worked out by ClearFlagsFor from the two switches, and the depth value is the
    // caller's, not the clearDepth member that the other clears use.
    platform->Clear({ &deviceRect, 1 }, ClearFlagsFor(color, depth), PackArgb(colorValue), depthValue);
}

// ---- buffers, streams, drawing ----------------------------------------------------------------

DeviceBuffer* RenderDevice::CreateVertexBuffer(int bytes)
{
    // A negative size is raised to 0 first; converted directly to size_t, -1 would become an
    // enormous request.
    std::unique_ptr<Gfx::PlatformBuffer> made = platform->CreateVertexBuffer(size_t(std::max(bytes, 0)));
    if (!made) {
        return nullptr;
    }
    buffers.push_back(std::make_unique<DeviceBuffer>(DeviceBuffer { std::move(made) }));
    return buffers.back().get();
}

DeviceBuffer* RenderDevice::CreateIndexBuffer(int count, const VertexElement& indexElement)
{
    const Gfx::Format format
        = indexElement.elementType == ElementType::UInt32 ? Gfx::Format::Index32 : Gfx::Format::Index16;
    // The count is in indices but the platform wants bytes: 6 indices of a two-byte element ask
    // for 12. Negative counts are raised to 0 before the conversion to an unsigned size.
    std::unique_ptr<Gfx::PlatformBuffer> made
        = platform->CreateIndexBuffer(size_t(std::max(count, 0)) * size_t(indexElement.GetSize()), format);
    if (!made) {
        return nullptr;
    }
    buffers.push_back(std::make_unique<DeviceBuffer>(DeviceBuffer { std::move(made) }));
    return buffers.back().get();
}

void* RenderDevice::LockBuffer(DeviceBuffer* buffer, int offset, int size, int lockMode)
{
    // Negative values are refused here because the conversion to size_t below would turn them into
    // huge offsets or sizes.
    if (buffer == nullptr || !buffer->buffer || offset < 0 || size < 0) {
        return nullptr;
    }
    return buffer->buffer->Lock(size_t(offset), size_t(size), DeviceLockMode(lockMode));
}

void RenderDevice::UnlockBuffer(DeviceBuffer* buffer)
{
    if (buffer && buffer->buffer) {
        buffer->buffer->Unlock();
    }
}

// The platform device holds no references: a buffer that goes is bound
// nowhere.
void RenderDevice::FreeBuffer(DeviceBuffer* buffer)
{
    if (buffer == nullptr || !buffer->buffer) {
        return;
    }
    // One buffer may be bound to several streams with different offsets or strides, so the loop
    // goes through all of them and does not stop at the first match.
    for (int stream = 0; stream < Gfx::MaxStreams; ++stream) {
        if (platform->GetStreamSource(stream).buffer == buffer->buffer.get()) {
            platform->SetStreamSource(stream, nullptr, 0, 0);
        }
    }
    if (platform->GetIndices() == buffer->buffer.get()) {
        platform->SetIndices(nullptr);
    }
    EraseOwned(buffers, buffer);
}

void RenderDevice::SetStreamSource(int stream, DeviceBuffer* buffer, int stride)
{
    // The buffer itself decides where it goes: for an index buffer both stream and stride are
    // ignored, and a null buffer unbinds the given stream.
    if (buffer && buffer->IsIndexBuffer()) {
        platform->SetIndices(buffer->buffer.get());
    } else {
        platform->SetStreamSource(stream, buffer ? buffer->buffer.get() : nullptr, 0, stride);
    }
}

void RenderDevice::SetVertexBuffer(const VertexBuffer* buffer)
{
    if (buffer == nullptr) {
        return;
    }
    const VertexFormat& format = buffer->GetFormat();
    // Binds streams 0 up to the format's count; higher streams keep what an earlier vertex buffer
    // left there. The declaration set afterwards tells the device how to read these streams.
    for (int stream = 0; stream < format.GetStreamCount(); ++stream) {
        SetStreamSource(stream, buffer->GetStreamBuffer(stream), format.GetStride(stream));
    }
    platform->SetVertexDeclaration(GetVertexDeclaration(format));
}

void RenderDevice::SetIndexBuffer(const AttributeStream* stream)
{
    if (stream != nullptr) {
        // Stream 0 and the stride matter only if the stream turns out to hold vertices;
        // SetStreamSource sends an index buffer to the indices. A null stream leaves the current
        // indices bound.
        SetStreamSource(0, stream->GetDeviceBuffer(), stream->GetElement().stride);
    }
}

// Looks through the cached declarations one by one and builds a new one only when none matches.
// Callers must not free the result. It stays valid as the cache grows, since the cache entry holds
// it through a unique_ptr.
Gfx::PlatformVertexDeclaration* RenderDevice::GetVertexDeclaration(const VertexFormat& format)
{
    for (const CachedDeclaration& cached : declarations) {
        if (SameDeclaration(cached.format, format)) {
            return cached.declaration.get();
        }
    }
    std::vector<Gfx::DeclarationElement> deviceElements;
    for (const VertexElement& element : format.GetElements()) {
        const std::optional<Gfx::DeclType> type = DeclTypeOf(element);
        if (!type) {
            Debug::Print("RenderDevice: no vertex declaration for an element of type %d with %d components\n",
                element.elementType, element.componentCount);
            // Leaves before anything is cached, so asking again for the same format repeats the
            // search and the message.
            return nullptr;
        }
        deviceElements.push_back(
            { element.stream, element.offset, *type, DeclUsageOf(element.usage), element.usageIndex });
    }
    declarations.push_back({ format, platform->CreateVertexDeclaration(deviceElements) });
    return declarations.back().declaration.get();
}

DrawRange RenderDevice::CreateDrawRange(
    int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const
{
    // The primitive kind is the last argument but the first field. It is translated here once, so
    // Draw can hand the range's type straight to the platform.
    return { DevicePrimitive(primitiveKind), baseVertex, minIndex, vertexCount, startIndex, primitiveCount };
}

void RenderDevice::UpdateDrawRange(DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
    int primitiveCount, int primitiveKind) const
{
    range = CreateDrawRange(baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind);
}

void RenderDevice::Draw(const DrawRange& range)
{
    // Dropped on every draw, whatever target is bound, so the flag can be false while the back
    // buffer is still untouched, but a draw never leaves it true.
    freshlyCleared = false;
    platform->DrawIndexedPrimitive(
        range.type, range.baseVertex, range.minIndex, range.vertexCount, range.startIndex, range.primitiveCount);
}

void RenderDevice::DrawIndexed(
    int primitiveKind, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    // Goes through a temporary range so that Draw stays the one place that issues draws and drops
    // freshlyCleared. The kind moves from first argument to last on the way.
    Draw(CreateDrawRange(baseVertex, minIndex, vertexCount, startIndex, primitiveCount, primitiveKind));
}

int RenderDevice::IndexCount(int primitiveKind, int primitiveCount)
{
    return Gfx::PlatformRenderDevice::IndexCount(DevicePrimitive(primitiveKind), primitiveCount);
}

// Divisions round down, so leftover indices are ignored: 7 indices make 2 listed triangles and 5
// make 2 lines. In a strip or fan each triangle after the first adds one index, so 6 indices make
// 4 triangles.
int RenderDevice::PrimitiveCount(int primitiveKind, int indexCount)
{
    switch (DevicePrimitive(primitiveKind)) {
    case Gfx::PrimitiveType::LineList:
        return indexCount / 2;
    case Gfx::PrimitiveType::TriangleStrip:
    case Gfx::PrimitiveType::TriangleFan:
        return indexCount - 2;
    case Gfx::PrimitiveType::PointList:
        return indexCount;
    case Gfx::PrimitiveType::TriangleList:
        break;
    }
    return indexCount / 3;
}

// Narrower than what GetVertexDeclaration accepts: a position of two floats or a colour of four
// bytes can be declared, yet is refused here. A usage outside the four listed is refused too,
// although DeclUsageOf would declare it as a position.
bool RenderDevice::IsVertexElementSupported(const VertexElement& element)
{
    switch (element.usage) {
    case VertexUsage::Position:
    case VertexUsage::Normal:
        return element.elementType == ElementType::Float32 && element.componentCount == 3;
    case VertexUsage::TexCoord:
        return element.elementType == ElementType::Float32 && element.componentCount == 2;
    case VertexUsage::Color:
        return element.elementType == ElementType::UInt32 && element.componentCount == 1;
    default:
        return false;
    }
}
