// The render device over OpenGL (compatibility profile, fixed-function
// pipeline), with its context from SDL2; runs on Mesa, also offscreen.
//
// Implements: everything of PlatformRenderDevice. Render states map to GL
// state; texture stages to texture-environment combiners (modulate x1/x2/x4,
// select, add, add signed, subtract, blend by diffuse or texture alpha,
// texture factor and per-stage constants, and with GL_ATI_texture_env_combine3
// AddSmooth and the two "modulate alpha, add colour" operations), or to a
// small fragment shader for an unlit draw whose stages read the vertex's
// second colour as the specular argument (GlFragmentStage); lights through
// a small vertex shader that lights as Direct3D does (light range, spot
// cones with their falloff, normals normalised only when the state asks),
// fixed-function lighting where the driver has no shaders; material, fog,
// alpha test, blending, depth bias; texture transforms and camera-space
// coordinate generation (texgen). The two programs are built the first
// time a draw needs them, not at start-up. Every surface keeps its rows top
// to bottom: the device renders into a framebuffer object that it flips onto
// the window in Present. Colours are kept as the B, G, R, A bytes the game
// gives (textures with alpha and the back buffer), which spares Mesa's
// software renderer a conversion on upload and a compiled shader for each
// Present; a target without alpha keeps alpha 1 (clears write it, draws
// leave it alone, copies put it back). Vertices and indices are drawn from GPU buffer
// objects (GlBuffer: static data uploaded once, what changes copied in just
// before the draw that reads it); the vertex arrays are pointed at them
// again only when the bound streams, indices, declaration or coordinate
// sets change. Formats: A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, L8, DXT1/3/5
// when the driver has S3TC; P8 is answered Unsupported.
// Does not implement: specular lighting (the renderer never switches it on,
// so a lit vertex's specular colour is black); scissoring (no state
// switches it on). Without the combine3 extension AddSmooth and the two
// "modulate alpha, add colour" operations are drawn as Add and left out of
// the caps; without shaders the stages never read the second colour.
//
// GL state this device changes outside its own cache is put back: the
// unpack alignment and texture binding after an upload, the framebuffer
// bindings after a copy, a read-back or Present, the scissor test after a
// clear, the copy-write buffer binding after a buffer upload. Before the
// tool windows draw over the frame, no program, buffer object, fog, alpha
// test, colour mask or second texture unit is left in their way, and
// everything is sent again afterwards. A caller that draws with GL itself in between must call
// ForgetGlState afterwards; note that between BeginScene and Present the
// bound framebuffer is the device's own, stored upside down.
#pragma once

#include "Library/Platform/Render/Gl/GlFixedFunction.h"
#include "Library/Platform/Render/Gl/GlFunctions.h"
#include "Library/Platform/Render/PlatformRenderDevice.h"

#include <array>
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
    void ForgetGlState();
    // Draws from the buffers' own memory (client arrays) instead of buffer
    // objects, as the device did before it had them; for measuring what
    // the buffer objects gain.
    void DrawFromClientMemory(bool on);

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
    std::unique_ptr<PlatformBuffer> MakeBuffer(size_t bytes, Format indexFormat) override;
    void MakeBackBuffer(const PresentParameters& parameters) override;
    void CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target, const Rect& targetRect,
        TextureFilter filter) override;
    void ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb) override;
    void DrawIndexed(const IndexedDraw& draw) override;

private:
    enum : unsigned
    {
        TargetDirty = 1,
        RenderStatesDirty = 2,
        TransformsDirty = 4,
        StagesDirty = 8,
        VertexInputDirty = 16,
        MaterialDirty = 32,
        AllDirty = 63
    };

    static unsigned DirtyAfter(const DeviceCall& call);
    // Whether a texture bound to a stage was written since it was uploaded.
    bool BoundTextureChanged() const;
    bool OpenWindow(const PresentParameters& parameters);
    static GLuint ColorTextureOf(const PlatformSurface* surface);
    static bool IsStoredAsBgra(const PlatformSurface& surface);
    void Attach(GLenum framebufferTarget, GLenum attachment, PlatformSurface* surface);
    void ReleaseCopyFramebuffers();
    void BindTarget();
    void ApplyColorMask();
    void MakeAlphaOpaque(const Rect& rect);
    void ApplyDirtyState();
    void BindVertexInput();
    const GLvoid* ArrayData(const DeclarationElement& element);
    void PrepareBuffers(const IndexedDraw& draw);
    void HandOverToToolWindows();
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
    bool clientMemory = false;
    unsigned dirty = AllDirty;
    // Per stage, the components of the coordinates it reads from the
    // vertices, as the vertex arrays were last set.
    std::array<int, MaxTextureStages> texCoordComponents {};
    // A running mean of how long the last swaps took.
    double swapSeconds = 0.0;
};

} // namespace Gfx
