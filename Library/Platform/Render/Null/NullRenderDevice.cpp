/*
 * Answers device calls from CPU memory, without a GPU. Textures, depth surfaces and the back
 * buffer are plain platform objects, and clears and copies work on their bytes a row at a time
 * through Row. Both treat a pixel as four bytes and use rectangles unclipped, so callers must pass
 * ones that lie inside the surface.
 */
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include "Library/Platform/Render/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace Gfx {

NullRenderDevice::NullRenderDevice()
{
    caps = FixedFunctionCaps();
}

int NullRenderDevice::CountCalls(CallKind kind) const
{
    return int(std::count_if(calls.begin(), calls.end(), [kind](const DeviceCall& c) { return c.kind == kind; }));
}

void NullRenderDevice::SetFormatSupported(Format format, bool supported)
{
    if (supported) {
        unsupportedFormats.erase(format);
    } else {
        unsupportedFormats.insert(format);
    }
}

std::vector<DisplayMode> NullRenderDevice::GetDisplayModes() const
{
    return displayModes;
}

DisplayMode NullRenderDevice::GetDesktopMode() const
{
    return { 1024, 768, 60 };
}

// A format must pass the general rule for its usage and not be in the set that was switched off;
// switching a format on cannot override the general rule.
RenderResult NullRenderDevice::CheckTextureFormat(Format format, uint32_t usage) const
{
    const bool supported = IsTextureFormat(format, usage) && !unsupportedFormats.contains(format);
    return supported ? RenderResult::Ok : RenderResult::Unsupported;
}

// The surfaces' rows are found once a row, not once a pixel: a frame's
// shadow clears and copies whole render textures.
static uint8_t* Row(PlatformSurface& surface, int y)
{
    return surface.Data() + size_t(y) * size_t(surface.Pitch());
}

// A render target must be set even for a depth-only clear, since it is dereferenced first. Without
// the Target flag nothing is written, and an empty rectangle writes nothing either.
void NullRenderDevice::ClearRects(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth)
{
    PlatformSurface& target = *GetRenderTarget();
    if (!(flags & ClearFlags::Target)) {
        return;
    }
    for (const Rect& rect : rects) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            uint8_t* row = Row(target, y);
            for (int x = rect.left; x < rect.right; ++x) {
                std::memcpy(row + size_t(x) * 4, &argb, 4);
            }
        }
    }
}

std::unique_ptr<PlatformTexture> NullRenderDevice::MakeTexture(
    int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket)
{
    return std::make_unique<PlatformTexture>(width, height, levels, usage, format, pool, std::move(ticket));
}

std::unique_ptr<PlatformSurface> NullRenderDevice::MakeDepthSurface(int width, int height, DefaultPoolTicket ticket)
{
    return std::make_unique<PlatformSurface>(width, height, Format::D16, std::move(ticket));
}

void NullRenderDevice::MakeBackBuffer(const PresentParameters& parameters)
{
    const int width = parameters.backBufferWidth;
    const int height = parameters.backBufferHeight;
    backBuffer = std::make_unique<PlatformSurface>(width, height, parameters.backBufferFormat, DefaultPoolTicket());
    // An earlier depth surface is dropped first, so a reset that asks for none does not keep one
    // of the old size.
    autoDepth.reset();
    if (parameters.autoDepthStencil) {
        autoDepth
            = std::make_unique<PlatformSurface>(width, height, parameters.autoDepthStencilFormat, DefaultPoolTicket());
    }
}

void NullRenderDevice::CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target,
    const Rect& targetRect, TextureFilter filter)
{
    const int sourceWidth = sourceRect.right - sourceRect.left;
    const int sourceHeight = sourceRect.bottom - sourceRect.top;
    const int targetWidth = targetRect.right - targetRect.left;
    const int targetHeight = targetRect.bottom - targetRect.top;
    // An X8R8G8B8 source reads as opaque, as LoadArgb answers.
    const uint32_t opaque = source.GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u;
    for (int y = 0; y < targetHeight; ++y) {
        // Integer division rounds down to a source row: two rows stretched to four read rows 0, 0,
        // 1, 1, and four shrunk to two read 0 and 2. Columns work the same way. An empty target
        // runs no loop, so nothing is divided by zero.
        const uint8_t* from = Row(source, sourceRect.top + y * sourceHeight / targetHeight);
        uint8_t* to = Row(target, targetRect.top + y);
        for (int x = 0; x < targetWidth; ++x) {
            const int sx = sourceRect.left + x * sourceWidth / targetWidth;
            uint32_t argb;
            std::memcpy(&argb, from + size_t(sx) * 4, 4);
            // From such a source 0x00123456 is stored as 0xFF123456; other formats keep their
            // alpha.
            argb |= opaque;
            std::memcpy(to + size_t(targetRect.left + x) * 4, &argb, 4);
        }
    }
}

void NullRenderDevice::ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb)
{
    ReadCpuPixels(surface, argb);
}

} // namespace Gfx
