// The graphics manager, in the least form the application shell needs: it
// owns the platform render device and gives the shell its frame bracket
// (BeginFrame, EndFrame, Present with the clear for the next frame), the
// in-frame flag, the screen size and the game-mode flag. The graphics
// subsystem replaces it with the real manager over the engine's render
// device, its state cache, matrices and render targets.
//
// Without a device (before Init, after Exit) no frame begins. A lost device
// is reset when it can be; until then BeginFrame answers false and the
// caller skips the frame.
#pragma once

#include "Library/Core/Color.h"
#include "Library/Core/Singleton.h"

#include <memory>

namespace Gfx {
class PlatformRenderDevice;
}

class GraphicsManager : public Singleton<GraphicsManager>
{
public:
    GraphicsManager();
    ~GraphicsManager() override;

    // Takes the device and creates it with a back buffer of the screen size;
    // false (and no device) when it cannot be created.
    bool Init(std::unique_ptr<Gfx::PlatformRenderDevice> newDevice);
    void Exit();

    bool BeginFrame();
    void EndFrame();
    // Shows the frame, then clears colour and depth for the next one.
    bool Present();
    bool IsInFrame() const { return inFrame; }
    void SetClearColor(const Color& color) { clearColor = color; }

    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetGameMode(bool on) { gameMode = on; }
    bool IsGameMode() const { return gameMode; }

    Gfx::PlatformRenderDevice* GetDevice() const { return device.get(); }

private:
    // Brings a lost device back when it can; true when frames can be drawn.
    bool Recover();
    void ClearBackBuffer();

    std::unique_ptr<Gfx::PlatformRenderDevice> device;
    bool inFrame = false;
    bool gameMode = false;
    int screenWidth = 800;
    int screenHeight = 600;
    Color clearColor;
};
