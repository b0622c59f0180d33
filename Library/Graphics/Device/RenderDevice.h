// The engine's render device: the only code that talks to the platform
// render layer. It creates the device from the display settings, brackets
// frames and recovers from a lost device, presents and clears, translates
// engine render states into device states, and makes and frees textures,
// buffers and vertex declarations.
//
// Contract:
// - Create once, from the configuration; a device that cannot be made stops the program with a
//   fatal message, since nothing can be drawn without one.
// - BeginFrame answers false while the device is lost or cannot be reset;
//   the caller then skips the whole frame. After a reset WasReset is true
//   until ClearResetFlag: the owner of the render-state cache pushes it
//   again. Render-target textures, their depth surfaces and the eight
//   lights are put back here; the contents of render targets are lost.
// - Textures and buffers belong to whoever asked for them and are freed
//   through this device; freeing a texture unbinds it and, when it is the
//   render target, goes back to the back buffer; freeing a buffer unbinds
//   it from its streams and as the indices. Whatever is left when the
//   device is destroyed goes with it.
// - Results of state, transform, light and draw calls are not inspected.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Base/Uncopyable.h"
#include "Library/Graphics/Device/DrawRange.h"
#include "Library/Graphics/Device/VertexElement.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Platform/Render/PlatformRenderDevice.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AttributeStream;
class Color;
class CommonSettings;
class IntRect;
class Matrix4;
class VertexBuffer;
struct DeviceBuffer;
struct DeviceLight;
struct DeviceTexture;
struct RenderState;

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    bool operator==(const DisplayMode&) const = default;
};

// Questions for GetCapability and GetCapabilityValue.
namespace DeviceCapability {
enum : int
{
    PerStageConstant = 0,
    StretchRectFilter = 2,
    AnyTextureSize = 5,
    AnyOneLevelTextureSize = 6,
    ClearRect = 7,
    DepthBias = 8,
    MaxTextureWidth = 9,
    MaxTextureHeight = 10,
    MaxTextureBlendStages = 11,
    MaxSimultaneousTextures = 12
};
} // namespace DeviceCapability

// Lock modes of textures and buffers.
namespace LockMode {
enum : int
{
    Write = 0,
    Discard = 1,
    ReadOnly = 2,
    Append = 3
};
} // namespace LockMode

class RenderDevice : public Uncopyable
{
public:
    explicit RenderDevice(std::unique_ptr<Gfx::PlatformRenderDevice> platform);
    ~RenderDevice();

    // ---- life and frame -------------------------------------------------------
    // The back buffer takes the screen size of the settings; a game window
    // (the configuration names a screen) is full screen and waits for the
    // vertical blank, a tool-mode window waits only when vsync is on.
    void Create(const CommonSettings& settings);
    // The same with a back buffer of the window's size instead.
    void Create(const CommonSettings& settings, int backBufferWidth, int backBufferHeight);
    bool BeginFrame();
    void EndFrame();
    Gfx::RenderResult Present();
    void SetClearFlags(bool color, bool depth);
    bool WasReset() const { return resetFlag; }
    void ClearResetFlag() { resetFlag = false; }
    // Gives the back buffer the window's new size: the device is reset as
    // after a loss (render targets and lights come back, WasReset is set).
    // When the reset fails, the next BeginFrame tries again.
    void ResizeBackBuffer(int width, int height);
    int GetBackBufferWidth() const { return presentParameters.backBufferWidth; }
    int GetBackBufferHeight() const { return presentParameters.backBufferHeight; }
    bool IsPresentPaced() const { return platform->IsPresentPaced(); }

    // ---- queries ------------------------------------------------------------------
    bool GetCapability(int query) const;
    int GetCapabilityValue(int query) const;
    std::vector<DisplayMode> GetDisplayModes() const;

    // ---- states -------------------------------------------------------------------
    void ApplyRenderState(const RenderState& state);
    bool IsRenderStateSupported(const RenderState& state) const;
    void SetTexture(int stage, DeviceTexture* texture);

    // ---- transforms, viewport, lights -------------------------------------------------
    void SetWorldTransform(const Matrix4& matrix);
    void SetViewTransform(const Matrix4& matrix);
    void SetProjectionTransform(const Matrix4& matrix);
    void SetTextureTransform(const Matrix4& matrix, int stage);
    void SetViewport(int x, int y, int width, int height);
    void SetScissorRect(const IntRect& rect);
    // Index 0 to 7; null switches the slot off.
    void SetLight(int index, const DeviceLight* light);

    // ---- textures and targets ------------------------------------------------------
    // Null when the device cannot make it.
    DeviceTexture* CreateTexture(int width, int height, int format, int levels, bool renderTarget);
    // A render target of the back buffer's size and format, drawn into as
    // the back buffer is and copied onto it byte for byte; freed with
    // FreeTexture. Null when the device cannot make it.
    DeviceTexture* CreateBackBufferTexture();
    void FreeTexture(DeviceTexture* texture);
    // An empty rectangle (width below 1) locks the whole level. Null when
    // the lock is refused.
    uint8_t* LockTexture(DeviceTexture* texture, int level, const IntRect& rect, int lockMode, int& pitch);
    void UnlockTexture(DeviceTexture* texture, int level);
    bool IsTextureFormatSupported(int format) const;
    // Null is the back buffer.
    void SetRenderTarget(DeviceTexture* texture, bool clear, const Color& color);
    void CopyBackBuffer(DeviceTexture* texture, const IntRect& source, const IntRect& destination, bool clearColor,
        bool clearDepth, const Color& color);
    void ClearRect(const IntRect& rect, bool color, const Color& colorValue, bool depth, float depthValue);
    // Whether the back buffer holds nothing but the colour clear that
    // followed the last present: no draw, clear or copy has reached the
    // device since (a draw into another target counts too).
    bool IsBackBufferFreshlyCleared() const { return freshlyCleared; }
    uint32_t GetFreshClearColor() const { return freshClearColor; }
    // How many times the device was made again (render targets' pixels are
    // lost each time).
    int GetResetCount() const { return resetCount; }
    // The current target cleared as that clear left the back buffer.
    void ClearAsTheFrameBegan();
    // A render-target texture of the back buffer's size, whole, onto it.
    void CopyToBackBuffer(DeviceTexture* texture);

    // ---- buffers, streams, drawing -------------------------------------------------------
    DeviceBuffer* CreateVertexBuffer(int bytes);
    DeviceBuffer* CreateIndexBuffer(int count, const VertexElement& indexElement);
    void* LockBuffer(DeviceBuffer* buffer, int offset, int size, int lockMode);
    void UnlockBuffer(DeviceBuffer* buffer);
    void FreeBuffer(DeviceBuffer* buffer);
    // An index buffer is bound as the indices whatever the stream.
    void SetStreamSource(int stream, DeviceBuffer* buffer, int stride);
    // Every stream of the buffer with its stride, then the declaration of
    // its format.
    void SetVertexBuffer(const VertexBuffer* buffer);
    // An index stream as the indices (a vertex stream as stream 0).
    void SetIndexBuffer(const AttributeStream* stream);
    // Made once per distinct format and kept until the device is destroyed;
    // null for a format with an element the device cannot draw.
    Gfx::PlatformVertexDeclaration* GetVertexDeclaration(const VertexFormat& format);
    DrawRange CreateDrawRange(
        int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const;
    // New values into an existing range.
    void UpdateDrawRange(DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
        int primitiveCount, int primitiveKind) const;
    // A range is a plain record: freeing it leaves it drawing nothing.
    void FreeDrawRange(DrawRange& range) const { range = DrawRange(); }
    void Draw(const DrawRange& range);
    void DrawIndexed(
        int primitiveKind, int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount);

    // Indices that primitiveCount primitives of this kind use.
    static int IndexCount(int primitiveKind, int primitiveCount);
    // The primitives that indexCount indices of this kind make (whole ones).
    static int PrimitiveCount(int primitiveKind, int indexCount);
    // Whether the device draws the element: positions and normals of three
    // floats, texture coordinates of two, colours of one packed word.
    static bool IsVertexElementSupported(const VertexElement& element);

    // The layer below, for tests that look at what reached the device.
    Gfx::PlatformRenderDevice& GetPlatform() const { return *platform; }

private:
    struct DefaultPoolTarget
    {
        int width, height, levels;
        Gfx::Format format;
        DeviceTexture* texture;
    };
    struct CachedDeclaration
    {
        VertexFormat format;
        std::unique_ptr<Gfx::PlatformVertexDeclaration> declaration;
    };

    void WarnWhenLargerThanDesktop() const;
    void DumpCaps(const Gfx::RenderCaps& caps, const char* title);
    void InitDeviceState();
    bool ResetDevice();
    void ReleaseDefaultPool();
    void DropDefaultPool();
    void RestoreDefaultPool();
    DeviceTexture* CreateDeviceTexture(int width, int height, Gfx::Format deviceFormat, int levels, bool renderTarget);
    void MakeRenderTarget(DefaultPoolTarget& target);
    void StopUsing(const DeviceTexture& texture);
    uint32_t ClearFlagsFor(bool color, bool depth) const;
    void ApplyDeviceWideState(const RenderState& state);
    void ApplyStageState(const RenderState& state);

    std::unique_ptr<Gfx::PlatformRenderDevice> platform;
    bool resetFlag = false;
    bool resetPending = false;
    Gfx::PresentParameters presentParameters;
    // Capability warnings already printed: the device's own dump repeats
    // only what differs from the dump before creation.
    std::vector<String> capsWarnings;
    uint32_t clearColor = 0xFFFF00FF;
    uint32_t clearFlags = Gfx::ClearFlags::ZBuffer;
    float clearDepth = 1.0f;
    bool freshlyCleared = false;
    int resetCount = 0;
    uint32_t freshClearColor = 0;
    std::vector<DefaultPoolTarget> defaultPoolTargets;
    std::vector<std::unique_ptr<DeviceTexture>> textures;
    std::vector<std::unique_ptr<DeviceBuffer>> buffers;
    Gfx::Light lights[8];
    bool lightEnabled[8] = {};
    std::vector<CachedDeclaration> declarations;
    Gfx::TextureFilter stretchRectFilter = Gfx::TextureFilter::None;
};
