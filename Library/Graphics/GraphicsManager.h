// The graphics manager: the engine's one entry to the renderer. It owns the
// render device and the render-state cache, starts and stops the texture
// manager with the device, and gives the shell its frame bracket
// (BeginFrame, EndFrame, Present with the clear for the next frame), the
// in-frame flag, the clear colour, the screen size and the game-mode flag.
// It stops the stand-in quad batch before the device goes.
//
// Contract:
// - Init makes the device, sizes its back buffer to the screen size, starts
//   the texture manager and ends by applying the default render states;
//   Exit stops the texture manager (which lists textures still alive)
//   before the device goes. A second Exit does nothing.
// - The cache always mirrors the device: after a reset (a lost device, or
//   a new window size) the first BeginFrame that succeeds pushes the whole
//   cache again before anything is drawn.
// - The back buffer, the screen size and the mouse are all in the window's
//   pixels: a new screen size resizes the back buffer.
// - Without a device (before Init, after Exit) no frame begins. A lost
//   device is recovered by the render device; until then BeginFrame answers
//   false and the caller skips the frame.
// - Main thread only.
#pragma once

#include "Library/Core/Singleton.h"
#include "Library/Graphics/DrawRange.h"
#include "Library/Graphics/VertexElement.h"

#include <memory>
#include <span>

class Color;
class IntRect;
class RenderDevice;
class RenderStateBlock;
class RenderStateCache;
class Texture;
struct RenderState;
namespace Gfx {
class PlatformRenderDevice;
}

class GraphicsManager : public Singleton<GraphicsManager>
{
public:
    GraphicsManager();
    ~GraphicsManager() override;

    // Creates the render device over the platform device from the common
    // settings (mode, vertical sync) with a back buffer of the screen size.
    void Init(std::unique_ptr<Gfx::PlatformRenderDevice> platform);
    void Exit();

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

    // Render states through the cache: a value a state already holds does
    // not reach the device unless forced. Nothing happens without a device.
    void SetRenderState(const RenderState& state, bool force = false);
    void SetRenderStates(const RenderStateBlock& block, bool force = false);
    void SaveRenderStates(const RenderStateBlock& changes, RenderStateBlock& saved) const;
    // The cache entry of a state (stage ignored for device-wide ids).
    const RenderState& GetRenderStateCache(int id, int stage = -1) const;
    void SetTexture(int stage, Texture* texture, bool force = false);
    // Every device-wide state (ids 0 to 26) that holds a value, into block.
    void CopyRenderStates(RenderStateBlock& block) const;
    void ApplyDefaultRenderStates();
    void ReapplyRenderStates();

    // Draw ranges of the device, for the meshes.
    DrawRange CreateDrawRange(
        int baseVertex, int minIndex, int vertexCount, int startIndex, int primitiveCount, int primitiveKind) const;
    void UpdateDrawRange(DrawRange& range, int baseVertex, int minIndex, int vertexCount, int startIndex,
        int primitiveCount, int primitiveKind) const;
    void FreeDrawRange(DrawRange& range) const;
    // Whether every element passes the device's element test.
    bool IsVertexFormatSupported(std::span<const VertexElement> elements) const;

    RenderDevice* GetDevice() const { return device.get(); }
    RenderStateCache* GetStateCache() const { return stateCache.get(); }

private:
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<RenderStateCache> stateCache;
    bool inFrame = false;
    bool gameMode = false;
    int screenWidth = 800;
    int screenHeight = 600;
};
