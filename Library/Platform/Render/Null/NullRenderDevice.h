// The render device for every test that does not look at pixels.
//
// Implements: every call of PlatformRenderDevice, recorded in order (Calls);
// CPU copies of every buffer, texture level and colour surface; Clear on
// colour surfaces; StretchRect as a nearest-pixel copy at any scale (the
// filter is ignored); ReadSurface; a back
// buffer of the size the present parameters ask for (800 x 600 by default);
// capabilities, supported formats and display modes a test can change
// before it runs the code under test (two display modes by default).
// Does not implement: rasterising anything. Draws are checked and recorded,
// never drawn; depth surfaces hold no values.
#pragma once

#include "Library/Platform/Render/PlatformRenderDevice.h"

#include <set>

namespace Gfx {

class NullRenderDevice : public PlatformRenderDevice
{
public:
    NullRenderDevice();

    const std::vector<DeviceCall>& Calls() const { return calls; }
    int CountCalls(CallKind kind) const;
    void ClearCalls() { calls.clear(); }

    // For tests of code that reacts to what the hardware can do.
    void SetCaps(const RenderCaps& newCaps) { caps = newCaps; }
    void SetFormatSupported(Format format, bool supported);
    void SetDisplayModes(std::vector<DisplayMode> modes) { displayModes = std::move(modes); }

    std::vector<DisplayMode> GetDisplayModes() const override;
    DisplayMode GetDesktopMode() const override;
    RenderResult CheckTextureFormat(Format format, uint32_t usage) const override;

protected:
    void Note(const DeviceCall& call) override { calls.push_back(call); }
    RenderResult CreateDevice(const PresentParameters& parameters) override { return RenderResult::Ok; }
    RenderResult ResetDevice(const PresentParameters& parameters) override { return RenderResult::Ok; }
    RenderResult PresentBackBuffer() override { return RenderResult::Ok; }
    void ClearRects(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth) override;
    std::unique_ptr<PlatformTexture> MakeTexture(
        int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket) override;
    std::unique_ptr<PlatformSurface> MakeDepthSurface(int width, int height, DefaultPoolTicket ticket) override;
    std::unique_ptr<PlatformBuffer> MakeBuffer(size_t bytes, Format indexFormat) override
    {
        return std::make_unique<PlatformBuffer>(bytes, indexFormat);
    }
    void MakeBackBuffer(const PresentParameters& parameters) override;
    void CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target, const Rect& targetRect,
        TextureFilter filter) override;
    void ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb) override;
    void DrawIndexed(const IndexedDraw& draw) override { }

private:
    std::vector<DeviceCall> calls;
    std::set<Format> unsupportedFormats;
    std::vector<DisplayMode> displayModes { { 800, 600, 60 }, { 1024, 768, 60 } };
};

} // namespace Gfx
