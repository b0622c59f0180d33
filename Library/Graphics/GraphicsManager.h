// The graphics manager, in the least form the application shell needs: it
// owns the engine's render device and gives the shell its frame bracket
// (BeginFrame, EndFrame, Present with the clear for the next frame), the
// in-frame flag, the clear colour, the screen size and the game-mode flag.
// It keeps a render-state cache for the texture manager, which it starts
// and stops with the device, and stops the stand-in quad batch before the
// device goes. The graphics subsystem replaces it with the real manager and
// its matrices and render targets.
//
// Without a device (before Init, after Exit) no frame begins. A lost device
// is recovered by the render device; until then BeginFrame answers false
// and the caller skips the frame.
#pragma once

#include "Library/Core/Singleton.h"

#include <memory>

class Color;
class IntRect;
class RenderDevice;
class RenderStateCache;
namespace Gfx {
class PlatformRenderDevice;
}

class GraphicsManager : public Singleton<GraphicsManager>
{
public:
    GraphicsManager();
    ~GraphicsManager() override;

    // Creates the render device over the platform device from the common
    // settings (screen size, mode, vertical sync).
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

    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetGameMode(bool on) { gameMode = on; }
    bool IsGameMode() const { return gameMode; }

    RenderDevice* GetDevice() const { return device.get(); }

private:
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<RenderStateCache> stateCache;
    bool inFrame = false;
    bool gameMode = false;
    int screenWidth = 800;
    int screenHeight = 600;
};
