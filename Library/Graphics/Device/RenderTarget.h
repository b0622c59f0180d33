// A surface the renderer draws into: the back buffer (no texture) or a
// render-target texture of its own, with its size and its origin.
//
// The target owns one reference of its texture and releases it when it is
// made again or destroyed. The back buffer's target only records the size
// the graphics manager gives it.
#pragma once

class Texture;

class RenderTarget
{
public:
    RenderTarget() = default;
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void SetSize(int newWidth, int newHeight);
    // A one-level render-target texture of that size and engine format, in
    // place of any old one; false when the device cannot make it.
    bool Create(int newWidth, int newHeight, int format);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    Texture* GetTexture() const { return texture; }

private:
    void ReleaseTexture();

    Texture* texture = nullptr;
    int width = 800;
    int height = 600;
    int x = 0;
    int y = 0;
};
