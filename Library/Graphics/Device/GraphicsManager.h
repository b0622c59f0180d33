// The graphics manager: the engine's one entry to the renderer. It owns the
// render device and the render-state cache, starts and stops the texture
// manager with the device, and gives the shell its frame bracket
// (BeginFrame, EndFrame, Present with the clear for the next frame), the
// in-frame flag, the clear colour, the screen size and the game-mode flag.
// It makes vertex buffers and index streams, binds them, draws, and hands
// scene lights to the device. Those above it that keep device buffers of
// their own (the 2D quad renderer, the sprite batch) give them up in its
// exit event, before the device goes.
//
// Contract:
// - Init makes the device, sizes its back buffer to the screen size, starts
//   the texture manager and ends by applying the default render states;
//   Exit stops the texture manager (which lists textures still alive)
//   before the device goes. A second Exit does nothing. An Init while a
//   device is still up exits it first, so nothing keeps a pointer into the
//   device it replaces.
// - The cache always mirrors the device: after a reset (a lost device, or
//   a new window size) the first BeginFrame that succeeds pushes the whole
//   cache again before anything is drawn, and binds the current vertex
//   buffer and index stream again.
// - The binding record (GetVertexBuffer, GetIndexBuffer) never names a
//   buffer that is gone: a vertex buffer or index stream bound when it is
//   destroyed takes itself out of the record.
// - The back buffer, the screen size and the mouse are all in the window's
//   pixels: a new screen size resizes the back buffer, and the mouse asks
//   the graphics manager for the width (it sets the mouse's query when made).
// - Three matrix stacks (world, view, projection) whose tops reach the
//   device only right before a draw, and only when they changed. Callers
//   keep pushes and pops paired; a pop never takes a stack's last matrix.
// - Every index stream is 16-bit: a stream of another type is refused with
//   a warning and made 16-bit instead.
// - Without a device (before Init, after Exit) no frame begins. A lost
//   device is recovered by the render device; until then BeginFrame answers
//   false and the caller skips the frame.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Event.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/DrawRange.h"
#include "Library/Graphics/Device/VertexElement.h"

#include <memory>
#include <span>
#include <vector>

class AttributeStream;
class Color;
class Frustum;
class Light;
class RenderDevice;
class RenderStateBlock;
class RenderStateCache;
class RenderTarget;
class Texture;
class Vector3;
class VertexBuffer;
class VertexFormat;
struct DeviceTexture;
struct DisplayMode;
struct RenderState;
namespace Gfx {
class PlatformRenderDevice;
}

// The matrix stacks of the graphics manager.
namespace MatrixStack {
enum : int
{
    World = 0,
    View = 1,
    Projection = 2,
    Count = 3
};
} // namespace MatrixStack

class GraphicsManager : public Singleton<GraphicsManager>
{
public:
    GraphicsManager();
    ~GraphicsManager() override;

    // Creates the render device over the platform device from the common
    // settings (mode, vertical sync) with a back buffer of the screen size.
    void Init(std::unique_ptr<Gfx::PlatformRenderDevice> platform);
    void Exit();
    // Fired by Exit while the device still exists.
    Event<>& GetExitEvent() { return exitEvent; }

    bool BeginFrame();
    void EndFrame();
    bool Present();
    bool IsInFrame() const { return inFrame; }
    // What the clear after each Present does; at first depth only.
    void SetClearFlags(bool color, bool depth);
    void SetClearColor(const Color& color);
    // Clears colour to the colour and depth to 1.0 inside the rectangle, at
    // once.
    void ClearRect(const IntRect& rect, const Color& color);

    // The render window's client size in pixels; the back buffer follows.
    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetGameMode(bool on) { gameMode = on; }
    bool IsGameMode() const { return gameMode; }
    bool IsToolMode() const { return !gameMode; }
    // Whether presenting waits for the display, so the frame loop need not.
    bool IsPresentPaced() const;
    std::vector<DisplayMode> GetDisplayModes() const;
    // Forwarded to the device; false and 0 without one.
    bool GetCapability(int query) const;
    int GetCapabilityValue(int query) const;
    // No floating-point capability is known: 0 to every query.
    float GetCapabilityFloat(int query) const;

    // Render states through the cache: a value a state already holds does
    // not reach the device unless forced. Nothing happens without a device.
    void SetRenderState(const RenderState& state, bool force = false);
    void SetRenderStates(const RenderStateBlock& block, bool force = false);
    void SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const;
    // The cache entry of a state (stage ignored for device-wide ids).
    const RenderState& GetRenderStateCache(int id, int stage = -1) const;
    void SetTexture(int stage, Texture* texture, bool force = false);
    void SetTextureTransform(const Matrix4& matrix, int stage);
    DeviceTexture* CreateDeviceTexture(int width, int height, int format, int levels, bool renderTarget);
    // Unbinds every stage that shows it, then frees it.
    void FreeTexture(DeviceTexture* texture);
    // Every device-wide state (ids 0 to 26) that holds a value, into block.
    void CopyRenderStates(RenderStateBlock& block) const;
    void ApplyDefaultRenderStates();
    void ReapplyRenderStates();

    // The top of a stack (identity before Init).
    const Matrix4& GetMatrix(int stack) const;
    void SetMatrix(const Matrix4& matrix, int stack);
    // Repeats the top; the top's value does not change.
    void PushMatrix(int stack);
    // Removes the top, unless it is the stack's last matrix.
    void PopMatrix(int stack);
    // top := matrix x top: the matrix acts first.
    void MultiplyMatrix(const Matrix4& matrix, int stack);
    // The normalised frustum of view top x projection top.
    Frustum GetViewFrustum() const;
    Vector3 GetViewTranslation() const;
    // The point's distance from the eye: its length after the view top.
    float GetViewDistance(const Vector3& point) const;
    // The point through world x view x projection (mode 0), view x
    // projection (1), projection (2) or nothing (other), divided by w unless
    // w is 0.
    void Project(Vector3& out, const Vector3& point, int mode) const;

    void SetViewport(const IntRect& viewport);
    const IntRect& GetViewport() const { return viewport; }
    void SetScissorRect(const IntRect& rect);
    // Viewport and scissor to the whole of the target: (0, 0, its size);
    // the second form to the current target's own rectangle.
    void SetViewportToTarget(const RenderTarget& target);
    void SetViewportToCurrentTarget();

    // Null is the back buffer. Viewport and scissor become the target's.
    void SetRenderTarget(RenderTarget* target, bool clear, const Color& color);
    RenderTarget* GetRenderTarget() const { return currentTarget; }
    RenderTarget* GetBackBufferTarget() const { return backBufferTarget.get(); }
    // A rectangle of the back buffer into the target's texture, scaled;
    // then, when asked, the source rectangle is cleared.
    void CopyBackBuffer(RenderTarget* target, const IntRect& source, const IntRect& destination, bool clearColor,
        bool clearDepth, const Color& color);
    // The same at a position (truncated) with the source's size, or with
    // half the source's size.
    void CopyBackBuffer(RenderTarget* target, const IntRect& source, float x, float y, bool clearColor, bool clearDepth,
        const Color& color);
    void CopyBackBufferHalved(RenderTarget* target, const IntRect& source, float x, float y, bool clearColor,
        bool clearDepth, const Color& color);

    // Draws a range of the bound buffers after the changed matrices; groups
    // that the alpha-texture filter (render state 2) leaves out are not
    // drawn.
    void DrawRange(const ::DrawRange& range);
    // Draws from the bound vertex buffer with this index stream, after the
    // changed matrices; no alpha-texture filter. The format is the caller's
    // record of what is bound.
    void DrawIndexed(const VertexFormat* format, AttributeStream* indexStream, int baseVertex, int minIndex,
        int vertexCount, int startIndex, int primitiveCount, int primitiveKind);

    // One device buffer per stream of the format; null without a device or
    // when the device cannot make them.
    VertexBuffer* CreateVertexBuffer(const VertexFormat& format, int vertexCount);
    // An index stream of count indices; reference held by the caller.
    AttributeStream* CreateIndexStream(int elementType, int count);
    // Unchanged bindings do not reach the device unless forced; null only
    // clears the record.
    void SetVertexBuffer(VertexBuffer* buffer, bool force = false);
    void SetIndexBuffer(AttributeStream* stream, bool force = false);
    VertexBuffer* GetVertexBuffer() const { return currentVertexBuffer; }
    AttributeStream* GetIndexBuffer() const { return currentIndexStream; }

    // Slot 0 to 7 takes the light's settings and is switched on; null
    // switches it off. Whether the light is enabled is the caller's choice.
    void SetLight(int index, const Light* light);

    // Draw ranges of the device, for the meshes.
    ::DrawRange CreateDrawRange(
        int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const;
    void UpdateDrawRange(::DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
        int primitiveCount, int primitiveKind) const;
    void FreeDrawRange(::DrawRange& range) const;
    // Whether every element passes the device's element test.
    bool IsVertexFormatSupported(std::span<const VertexElement> elements) const;

    RenderDevice* GetDevice() const { return device.get(); }
    RenderStateCache* GetStateCache() const { return stateCache.get(); }

private:
    void SendChangedMatrices();
    bool IsFilteredOut() const;

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<RenderStateCache> stateCache;
    std::unique_ptr<RenderTarget> backBufferTarget;
    RenderTarget* currentTarget = nullptr;
    VertexBuffer* currentVertexBuffer = nullptr;
    AttributeStream* currentIndexStream = nullptr;
    std::vector<Matrix4> stacks[MatrixStack::Count];
    bool matrixChanged[MatrixStack::Count] = {};
    IntRect viewport;
    bool inFrame = false;
    bool gameMode = false;
    int screenWidth = 800;
    int screenHeight = 600;
    Event<> exitEvent;
};
