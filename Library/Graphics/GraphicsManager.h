// The graphics manager, in the least form the application shell needs: the
// frame bracket (BeginFrame, EndFrame, Present), the in-frame flag, the
// screen size and the game-mode flag. It draws through no device yet, so
// every frame begins; the graphics subsystem replaces it with the real
// manager over the render device.
#pragma once

#include "Library/Core/Singleton.h"

class GraphicsManager : public Singleton<GraphicsManager>
{
public:
    // False when the frame cannot be drawn (device lost).
    bool BeginFrame();
    void EndFrame() { inFrame = false; }
    // Shows the frame and clears the back buffer for the next one.
    void Present() { ++presentCount; }
    bool IsInFrame() const { return inFrame; }
    void Exit() {}

    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetGameMode(bool on) { gameMode = on; }
    bool IsGameMode() const { return gameMode; }

    int GetPresentCount() const { return presentCount; }

private:
    bool inFrame = false;
    bool gameMode = false;
    int screenWidth = 1024;
    int screenHeight = 768;
    int presentCount = 0;
};
