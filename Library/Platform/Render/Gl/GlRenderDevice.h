// The render device over OpenGL (compatibility profile, fixed-function
// pipeline), with its context from SDL2; runs on Mesa, also offscreen.
//
// Implements: everything of PlatformRenderDevice. Render states map to GL
// state; texture stages to texture-environment combiners (modulate x1/x2/x4,
// select, add, add signed, subtract, blend by diffuse or texture alpha,
// texture factor and per-stage constants, and with GL_ATI_texture_env_combine3
// AddSmooth and the two "modulate alpha, add colour" operations; the
// specular argument reads black, as it does without specular lighting);
// lights through a small vertex shader that lights as Direct3D does (light
// range, spot cones with their falloff), fixed-function lighting where the
// driver has no shaders; material, fog, alpha test, blending, depth bias;
// texture transforms and camera-space coordinate generation (texgen). A
// second vertex colour is the specular colour and is not drawn. Every
// surface keeps its rows top to bottom: the device renders into a
// framebuffer object that it flips onto the window in Present. Vertices and
// indices are drawn from the buffers' memory (client arrays). Formats:
// A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, L8, DXT1/3/5 when the driver has
// S3TC; P8 is answered Unsupported.
// Does not implement: a vertex specular colour as a texture-stage argument
// (the combiners cannot read it; the argument reads black); specular
// lighting (the renderer never switches it on); scissoring (no state
// switches it on). Without the combine3 extension AddSmooth and the two
// "modulate alpha, add colour" operations are drawn as Add and left out of
// the caps.
//
// GL state this device changes outside its own cache is put back: the
// unpack alignment and texture binding after an upload, the framebuffer
// bindings after a copy, a read-back or Present, the scissor test after a
// clear. A caller that draws with GL itself in between (the tool-mode UI)
// must call ForgetGlState afterwards; note that between BeginScene and
// Present the bound framebuffer is the device's own, stored upside down.
#pragma once

#include "Library/Platform/Render/Gl/GlFixedFunction.h"
#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformRenderDevice.h"

#include <memory>

struct SDL_Window;

namespace Gfx {

class GlRenderDevice : public PlatformRenderDevice
{
public:
    // Draws into the window (made with SDL_WINDOW_OPENGL), or into a hidden
    // window of its own when window is null.
    explicit GlRenderDevice(SDL_Window* window);
    ~GlRenderDevice() override;

    // Re-sends every state before the next draw.
    void ForgetGlState() { dirty = AllDirty; }

    std::vector<DisplayMode> GetDisplayModes() const override;
    DisplayMode GetDesktopMode() const override;
    RenderResult CheckTextureFormat(Format format, uint32_t usage) const override;
    // Only when a swap interval is set and swaps are seen to wait: a virtual
    // X server accepts the interval and still returns at once.
    bool IsPresentPaced() const override;

protected:
    void Note(const DeviceCall& call) override;
    RenderResult CreateDevice(const PresentParameters& parameters) override;
    RenderResult ResetDevice(const PresentParameters& parameters) override;
    RenderResult PresentBackBuffer() override;
    void ClearRects(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth) override;
    std::unique_ptr<PlatformTexture> MakeTexture(
        int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket) override;
    std::unique_ptr<PlatformSurface> MakeDepthSurface(int width, int height, DefaultPoolTicket ticket) override;
    void MakeBackBuffer(const PresentParameters& parameters) override;
    void CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target, const Rect& targetRect,
        TextureFilter filter) override;
    void ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb) override;
    void DrawIndexed(PrimitiveType type, int baseVertex, int startIndex, int indexCount) override;

private:
    enum : unsigned
    {
        TargetDirty = 1,
        RenderStatesDirty = 2,
        TransformsDirty = 4,
        StagesDirty = 8,
        AllDirty = 15
    };

    static unsigned DirtyAfter(const DeviceCall& call);
    // Whether a texture bound to a stage was written since it was uploaded.
    bool BoundTextureChanged() const;
    bool OpenWindow(const PresentParameters& parameters);
    void Attach(GLenum framebufferTarget, GLenum attachment, PlatformSurface* surface);
    void ReleaseCopyFramebuffers();
    void BindTarget();
    void ApplyDirtyState();
    std::array<int, MaxTextureStages> SetVertexArrays();
    void SwapAndMeasure();

    SDL_Window* window;
    bool ownsWindow;
    bool startedVideo = false;
    void* context = nullptr;
    GlFunctions gl;
    std::unique_ptr<GlFixedFunction> fixedFunction;
    GLuint targetFramebuffer = 0;
    GLuint copyFramebuffers[2] = {};
    bool s3tc = false;
    unsigned dirty = AllDirty;
    // A running mean of how long the last swaps took.
    double swapSeconds = 0.0;
};

} // namespace Gfx
