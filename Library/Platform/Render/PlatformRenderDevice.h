// The render device of the platform layer: the one object through which the
// engine's renderer reaches the graphics hardware.
//
// Its shape is that of the fixed-function device the renderer was written
// for: render, texture-stage and sampler states, transforms, a material and
// eight lights, textures with levels, vertex and index buffers, vertex
// declarations, indexed draws, render targets and depth surfaces, rectangle
// clears and copies, a scene bracket, Present, and the lost / reset cycle.
// Back-ends: NullRenderDevice (records every call, draws nothing) and
// GlRenderDevice (OpenGL compatibility profile); RenderDeviceFactory makes
// either by name.
//
// Contract:
// - Create once before anything else. State calls are accepted at any time
//   and are remembered here; GetRenderState and friends read them back.
//   A stage, light or stream index out of range is ignored by the setters;
//   the getters expect valid indices.
// - Draws are refused (InvalidCall) outside BeginScene / EndScene, and
//   when their indices or vertices would reach past the bound buffers, so
//   no back-end ever reads outside them.
// - Resources are owned by the caller (unique_ptr) and must all be freed
//   before the device is destroyed. The device holds no reference: a
//   texture must be unbound from every stage, and a surface must stop being
//   the render target or depth surface, before it is freed.
// - Device loss: TestCooperativeLevel answers Ok, DeviceLost (skip frames)
//   or DeviceNotReset (call Reset). Reset fails with InvalidCall while any
//   default-pool resource (render-target texture, depth surface made with
//   CreateDepthStencilSurface) is alive, and after a successful Reset every
//   state is back at its default and the back buffer is the target again.
//   No back-end really loses its device; tests drive the cycle through
//   SimulateDeviceLoss and FailResets.
// - Nothing here logs; results are returned and the engine reports them.
#pragma once

#include "Library/Platform/Render/DeviceCall.h"
#include "Library/Platform/Render/DeviceStates.h"
#include "Library/Platform/Render/PlatformBuffer.h"
#include "Library/Platform/Render/PlatformSurface.h"
#include "Library/Platform/Render/PlatformTexture.h"
#include "Library/Platform/Render/PlatformVertexDeclaration.h"
#include "Library/Platform/Render/RenderCaps.h"
#include "Library/Platform/Render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Gfx {

enum class DeviceLoss
{
    None,
    Lost,
    NotReset
};

class PlatformRenderDevice
{
public:
    virtual ~PlatformRenderDevice() = default;

    // ---- life -------------------------------------------------------------
    RenderResult Create(const PresentParameters& parameters);
    RenderResult TestCooperativeLevel() const;
    RenderResult Reset(const PresentParameters& parameters);
    const PresentParameters& GetPresentParameters() const { return presentParameters; }

    // Test hooks for the lost / reset cycle: the device reports `loss` from
    // TestCooperativeLevel until a Reset succeeds; the next `count` resets
    // fail with DeviceLost.
    void SimulateDeviceLoss(DeviceLoss loss) { simulatedLoss = loss; }
    void FailResets(int count) { failingResets = count; }

    // ---- queries ------------------------------------------------------------
    const RenderCaps& GetCaps() const { return caps; }
    virtual std::vector<DisplayMode> GetDisplayModes() const = 0;
    virtual DisplayMode GetDesktopMode() const = 0;
    // Ok or Unsupported for a texture of this format and usage.
    virtual RenderResult CheckTextureFormat(Format format, uint32_t usage) const = 0;
    // Whether Present waits for the display's vertical sync, so that the
    // frame loop needs no pacing of its own. By default: as asked for.
    virtual bool IsPresentPaced() const { return presentParameters.waitForVerticalSync; }

    // ---- frame ----------------------------------------------------------------
    RenderResult BeginScene();
    RenderResult EndScene();
    bool IsInScene() const { return inScene; }
    // Shows the back buffer. Refused inside the scene bracket.
    RenderResult Present();
    // Clears the rectangles (all of it when none are given) within the
    // viewport of the current target: colour with Target, depth with ZBuffer.
    RenderResult Clear(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth);

    // ---- states -----------------------------------------------------------------
    void SetRenderState(RenderState state, uint32_t value);
    uint32_t GetRenderState(RenderState state) const { return states.Render(state); }
    void SetStageState(int stage, StageState state, uint32_t value);
    uint32_t GetStageState(int stage, StageState state) const { return states.Stage(stage, state); }
    void SetSamplerState(int stage, SamplerState state, uint32_t value);
    uint32_t GetSamplerState(int stage, SamplerState state) const { return states.Sampler(stage, state); }
    void SetTexture(int stage, PlatformTexture* texture);
    PlatformTexture* GetTexture(int stage) const { return states.textures[stage]; }
    void SetTransform(TransformType type, const Matrix& matrix);
    const Matrix& GetTransform(TransformType type) const { return states.transforms[size_t(type)]; }
    void SetMaterial(const Material& material);
    const Material& GetMaterial() const { return states.material; }
    void SetLight(int index, const Light& light);
    const Light& GetLight(int index) const { return states.lights[index]; }
    void LightEnable(int index, bool enabled);
    bool IsLightEnabled(int index) const { return states.lightEnabled[index]; }
    void SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const { return states.viewport; }
    // Kept for callers that set it; no state of ours switches scissoring on.
    void SetScissorRect(const Rect& rect);
    const Rect& GetScissorRect() const { return states.scissor; }

    // ---- resources ------------------------------------------------------------------
    // levels 0 makes the full chain. Null for a size or level count the
    // device cannot make, an unsupported format, or a render target outside
    // the default pool.
    std::unique_ptr<PlatformTexture> CreateTexture(
        int width, int height, int levels, uint32_t usage, Format format, Pool pool);
    std::unique_ptr<PlatformSurface> CreateDepthStencilSurface(int width, int height, Format format);
    std::unique_ptr<PlatformBuffer> CreateVertexBuffer(size_t bytes);
    // indexFormat is Index16 or Index32.
    std::unique_ptr<PlatformBuffer> CreateIndexBuffer(size_t bytes, Format indexFormat);
    std::unique_ptr<PlatformVertexDeclaration> CreateVertexDeclaration(std::span<const DeclarationElement> elements);

    // ---- targets ---------------------------------------------------------------------
    PlatformSurface* GetBackBuffer() const { return backBuffer.get(); }
    // The automatic depth surface (null without one).
    PlatformSurface* GetAutoDepthStencilSurface() const { return autoDepth.get(); }
    // A colour surface: the back buffer or a level of a render-target
    // texture. Setting a target also sets the viewport to the whole of it.
    RenderResult SetRenderTarget(PlatformSurface* surface);
    PlatformSurface* GetRenderTarget() const { return renderTarget; }
    // A depth surface, or null for none.
    RenderResult SetDepthStencilSurface(PlatformSurface* surface);
    PlatformSurface* GetDepthStencilSurface() const { return depthSurface; }
    // Copies (and scales) a rectangle of the back buffer or a render target
    // into a rectangle of another; null rectangles mean the whole surface.
    RenderResult StretchRect(PlatformSurface* source, const Rect* sourceRect, PlatformSurface* target,
        const Rect* targetRect, TextureFilter filter);
    // The pixels of a 32-bit colour surface as ARGB words (alpha 0xFF for
    // X8R8G8B8), rows top to bottom; for tests and screenshots.
    RenderResult ReadSurface(PlatformSurface& surface, std::vector<uint32_t>& argb);

    // ---- vertex input and drawing ----------------------------------------------------------
    void SetStreamSource(int stream, PlatformBuffer* buffer, int offset, int stride);
    const StreamSource& GetStreamSource(int stream) const { return states.streams[stream]; }
    void SetIndices(PlatformBuffer* buffer);
    PlatformBuffer* GetIndices() const { return states.indices; }
    void SetVertexDeclaration(PlatformVertexDeclaration* declaration);
    PlatformVertexDeclaration* GetVertexDeclaration() const { return states.declaration; }
    // Draws `primitives` primitives from the bound index buffer, starting at
    // index startIndex, each index offset by baseVertex. minIndex and
    // vertexCount are hints and not checked.
    RenderResult DrawIndexedPrimitive(
        PrimitiveType type, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitives);

    // Indices that `primitives` primitives of this type use.
    static int IndexCount(PrimitiveType type, int primitives);

protected:
    PlatformRenderDevice() = default;

    // Every call that reached the device, refused ones too, after the state
    // above has changed.
    virtual void Note(const DeviceCall& call) { }

    // Back-end work behind the public calls; arguments are already checked.
    virtual RenderResult CreateDevice(const PresentParameters& parameters) = 0;
    virtual RenderResult ResetDevice(const PresentParameters& parameters) = 0;
    virtual RenderResult PresentBackBuffer() = 0;
    virtual void ClearRects(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth) = 0;
    virtual std::unique_ptr<PlatformTexture> MakeTexture(
        int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket)
        = 0;
    virtual std::unique_ptr<PlatformSurface> MakeDepthSurface(int width, int height, DefaultPoolTicket ticket) = 0;
    virtual std::unique_ptr<PlatformBuffer> MakeBuffer(size_t bytes, Format indexFormat) = 0;
    // Makes backBuffer and autoDepth for the present parameters.
    virtual void MakeBackBuffer(const PresentParameters& parameters) = 0;
    virtual void CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target,
        const Rect& targetRect, TextureFilter filter)
        = 0;
    // Reads the back buffer or a render target.
    virtual void ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb) = 0;

    // Pixels of a 32-bit colour surface from its CPU copy.
    static uint32_t LoadArgb(PlatformSurface& surface, int x, int y);
    static void ReadCpuPixels(PlatformSurface& surface, std::vector<uint32_t>& argb);

    // A draw that fits the bound buffers: indexCount indices of the index
    // buffer from startIndex, each offset by baseVertex, which together
    // reach the vertices lowestVertex to highestVertex of every stream.
    struct IndexedDraw
    {
        PrimitiveType type;
        int baseVertex;
        int startIndex;
        int indexCount;
        int64_t lowestVertex;
        int64_t highestVertex;
    };
    virtual void DrawIndexed(const IndexedDraw& draw) = 0;

    DefaultPoolTicket TicketFor(Pool pool)
    {
        return DefaultPoolTicket(pool == Pool::Default ? &liveDefaultPool : nullptr);
    }

    RenderCaps caps;
    DeviceStates states;
    std::unique_ptr<PlatformSurface> backBuffer;
    std::unique_ptr<PlatformSurface> autoDepth;

private:
    void RestoreDefaults();
    // Fills in the vertices the draw reaches; false when it does not fit.
    bool DrawFitsBuffers(IndexedDraw& draw) const;
    bool ClipToViewport(Rect& rect) const;
    bool IsRenderTargetSurface(const PlatformSurface* surface) const;

    PresentParameters presentParameters;
    PlatformSurface* renderTarget = nullptr;
    PlatformSurface* depthSurface = nullptr;
    bool created = false;
    bool inScene = false;
    int liveDefaultPool = 0;
    DeviceLoss simulatedLoss = DeviceLoss::None;
    int failingResets = 0;
    // Clear's rectangles within the viewport; kept so a frame's clears
    // allocate nothing.
    std::vector<Rect> clippedRects;
};

} // namespace Gfx
