/*
 * Carries out device calls in OpenGL and sends state as late as it can. Noted calls only set bits
 * in dirty; DrawIndexed binds the vertex input, sends the marked groups through fixedFunction,
 * picks the program and draws. Drawing goes to a framebuffer object that holds the current
 * target's surfaces, and presenting blits the back buffer to the window and swaps. Copies and
 * reads borrow two more framebuffers and bind the target's again before they return. CreateDevice
 * has to succeed first, as it makes the context, the entry points and fixedFunction that the rest
 * uses.
 */
#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include "Library/Platform/Render/Gl/GlBuffer.h"
#include "Library/Platform/Render/Gl/GlSurface.h"
#include "Library/Platform/Render/Gl/GlTexture.h"
#include "Library/Platform/Render/TextureFormat.h"
#include "Library/Platform/Window/ToolOverlay.h"

#include <SDL2/SDL.h>

namespace Gfx {

namespace {

struct GlArray
{
    // A component count, or GL_BGRA, which the colour pointer calls accept in its place.
    GLint size;
    GLenum type;
};

// The usage matters for Color alone: as a vertex colour its bytes need the B, G, R, A order, under
// another usage they are passed as four plain bytes.
GlArray ToGl(DeclType type, DeclUsage usage)
{
    switch (type) {
    case DeclType::Float1:
        return { 1, GL_FLOAT };
    case DeclType::Float2:
        return { 2, GL_FLOAT };
    case DeclType::Float3:
        return { 3, GL_FLOAT };
    case DeclType::Float4:
        return { 4, GL_FLOAT };
    case DeclType::Color:
        // Packed colours are B, G, R, A in memory.
        return { usage == DeclUsage::Color ? GL_BGRA : 4, GL_UNSIGNED_BYTE };
    case DeclType::Short2:
        return { 2, GL_SHORT };
    case DeclType::Short4:
        return { 4, GL_SHORT };
    }
    return { 4, GL_FLOAT };
}

// The triangle list leaves the switch by break and shares the final return with values outside the
// enumeration.
GLenum ToGl(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::TriangleList:
        break;
    }
    return GL_TRIANGLES;
}

// The operations the driver draws exactly only with its modulate-add
// combiner; without it they are drawn as Add.
const uint32_t ExactlyDrawnWithModulateAdd = TextureOpBit(uint32_t(TextureOp::AddSmooth))
    | TextureOpBit(uint32_t(TextureOp::ModulateAlphaAddColor))
    | TextureOpBit(uint32_t(TextureOp::ModulateInvAlphaAddColor));

} // namespace

// ---- life ------------------------------------------------------------------------

GlRenderDevice::GlRenderDevice(SDL_Window* window)
    : window(window)
    , ownsWindow(window == nullptr)
{
    caps = FixedFunctionCaps();
    // Nothing is known of the driver before there is a context, so these operations start out
    // withheld; CreateDevice adds them back when the driver has the combiner.
    caps.textureOpCaps &= ~ExactlyDrawnWithModulateAdd;
}

// Takes down what CreateDevice got as far as making, in reverse order, so it also serves a device
// whose creation failed halfway.
GlRenderDevice::~GlRenderDevice()
{
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        // Set only after the entry points were loaded and the framebuffers generated, so it
        // vouches for both. The surfaces are reset here by hand because members are otherwise
        // destroyed after this body, when the context is gone.
        if (fixedFunction) {
            backBuffer.reset();
            autoDepth.reset();
            fixedFunction.reset();
            gl.DeleteFramebuffers(1, &targetFramebuffer);
            gl.DeleteFramebuffers(2, copyFramebuffers);
        }
        SDL_GL_DeleteContext(context);
    }
    // A window handed to the constructor belongs to the caller and stays open.
    if (ownsWindow && window) {
        SDL_DestroyWindow(window);
    }
    if (startedVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool GlRenderDevice::OpenWindow(const PresentParameters& parameters)
{
    // Remembered in startedVideo, so that the destructor shuts the video subsystem down only if it
    // was started here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        startedVideo = true;
    }
    // Set before the window and the context are made, as SDL reads the attributes then. The
    // compatibility profile keeps the matrices, client arrays and alpha test that a core profile
    // drops.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (ownsWindow) {
        window = SDL_CreateWindow("Fenhaven", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
            parameters.backBufferWidth, parameters.backBufferHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    return window != nullptr;
}

RenderResult GlRenderDevice::CreateDevice(const PresentParameters& parameters)
{
    if (!OpenWindow(parameters)) {
        return RenderResult::Unsupported;
    }
    context = SDL_GL_CreateContext(window);
    // The order counts: entry points can be looked up only with the context current. On failure
    // the context stays in its member for the destructor to delete.
    if (!context || SDL_GL_MakeCurrent(window, context) != 0 || !gl.Load()) {
        return RenderResult::Unsupported;
    }
    SDL_GL_SetSwapInterval(parameters.waitForVerticalSync ? 1 : 0);
    if (!parameters.windowed) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    }
    // CheckTextureFormat turns block-compressed formats down without it.
    s3tc = SDL_GL_ExtensionSupported("GL_EXT_texture_compression_s3tc");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    caps.maxTextureWidth = caps.maxTextureHeight = uint32_t(maxSize);
    // Generated before fixedFunction is set, which the destructor takes as the sign that there are
    // framebuffers to delete.
    gl.GenFramebuffers(1, &targetFramebuffer);
    gl.GenFramebuffers(2, copyFramebuffers);
    fixedFunction = std::make_unique<GlFixedFunction>(gl);
    fixedFunction->Init();
    if (fixedFunction->HasModulateAdd()) {
        caps.textureOpCaps |= ExactlyDrawnWithModulateAdd;
    }
    return RenderResult::Ok;
}

// Adjusts the window and the swap interval; the surfaces of the new size come from MakeBackBuffer.
// A window from outside keeps its size.
RenderResult GlRenderDevice::ResetDevice(const PresentParameters& parameters)
{
    if (ownsWindow) {
        SDL_SetWindowSize(window, parameters.backBufferWidth, parameters.backBufferHeight);
    }
    SDL_GL_SetSwapInterval(parameters.waitForVerticalSync ? 1 : 0);
    dirty = AllDirty;
    return RenderResult::Ok;
}

void GlRenderDevice::MakeBackBuffer(const PresentParameters& parameters)
{
    const int width = parameters.backBufferWidth;
    const int height = parameters.backBufferHeight;
    backBuffer = std::make_unique<GlSurface>(width, height, parameters.backBufferFormat, DefaultPoolTicket(), gl);
    // Dropped first, so that parameters without an automatic depth surface leave none behind from
    // an earlier call.
    autoDepth.reset();
    if (parameters.autoDepthStencil) {
        autoDepth = std::make_unique<GlSurface>(width, height, Format::D16, DefaultPoolTicket(), gl);
    }
    // The new surfaces have yet to be attached, and the colour mask and depth states depend on
    // them.
    dirty = AllDirty;
}

// ---- queries ------------------------------------------------------------------------

std::vector<DisplayMode> GlRenderDevice::GetDisplayModes() const
{
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // A mode SDL cannot describe is left out, so the list may be shorter than the count.
        if (SDL_GetDisplayMode(0, i, &mode) == 0) {
            modes.push_back({ mode.w, mode.h, mode.refresh_rate });
        }
    }
    return modes;
}

DisplayMode GlRenderDevice::GetDesktopMode() const
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {};
    }
    return { mode.w, mode.h, mode.refresh_rate };
}

RenderResult GlRenderDevice::CheckTextureFormat(Format format, uint32_t usage) const
{
    // The format has to suit the usage, and a block-compressed one needs the driver's S3TC
    // extension on top.
    const bool supported = IsTextureFormat(format, usage) && (s3tc || !IsBlockCompressed(format));
    return supported ? RenderResult::Ok : RenderResult::Unsupported;
}

// ---- state tracking --------------------------------------------------------------------

void GlRenderDevice::ForgetGlState()
{
    // For when GL's real state no longer matches what was sent: after the tool windows have drawn
    // and after a new program was built.
    dirty = AllDirty;
    if (fixedFunction) {
        fixedFunction->Forget();
    }
}

void GlRenderDevice::DrawFromClientMemory(bool on)
{
    clientMemory = on;
    // The vertex pointers change their meaning with this switch, from offsets into buffer objects
    // to addresses or back, so they must be set again before the next draw.
    dirty |= VertexInputDirty;
}

// Maps a call to the groups of GL state it makes stale. A group missing here shows up as a draw
// with old state; one too many only costs a resend.
unsigned GlRenderDevice::DirtyAfter(const DeviceCall& call)
{
    switch (call.kind) {
    case CallKind::SetRenderState:
        // The texture factor is a render state by name but is sent with the texture stages.
        return RenderState(call.args[0]) == RenderState::TextureFactor ? StagesDirty : RenderStatesDirty;
    case CallKind::SetTransform:
        // Relies on the enumeration's order: the texture matrices come from Texture0 upwards and
        // go with the stages.
        return TransformType(call.args[0]) >= TransformType::Texture0 ? StagesDirty : TransformsDirty;
    case CallKind::SetMaterial:
        return MaterialDirty;
    case CallKind::SetLight:
    case CallKind::LightEnable:
        // Lights share the bit of the transforms because ApplyTransformsAndLights sends both; GL
        // transforms a light's position by the matrix in force when it is set.
        return TransformsDirty;
    case CallKind::SetStageState:
        // Which coordinate set a stage reads decides the vertex arrays.
        return StageState(call.args[1]) == StageState::TexCoordIndex ? StagesDirty | VertexInputDirty : StagesDirty;
    case CallKind::SetSamplerState:
    case CallKind::SetTexture:
    case CallKind::CreateTexture:
        return StagesDirty;
    case CallKind::SetStreamSource:
    case CallKind::SetIndices:
    case CallKind::SetVertexDeclaration:
        return VertexInputDirty;
    case CallKind::SetViewport:
        return TargetDirty | TransformsDirty;
    case CallKind::SetRenderTarget:
    case CallKind::SetDepthStencilSurface:
        // The colour mask follows the target's format, and the render states are applied according
        // to whether there is a depth surface, so both go stale with a new target.
        return TargetDirty | RenderStatesDirty | TransformsDirty;
    default:
        return 0;
    }
}

void GlRenderDevice::Note(const DeviceCall& call)
{
    dirty |= DirtyAfter(call);
}

// The GL texture holding a surface's colours (0 for none, as depth).
GLuint GlRenderDevice::ColorTextureOf(const PlatformSurface* surface)
{
    // A surface that is a level of a texture answers with the texture's name. The cast to
    // GlSurface holds only for surfaces without a texture, hence the order of the tests.
    const auto* texture = surface ? static_cast<const GlTexture*>(surface->GetTexture()) : nullptr;
    const auto* own = surface && !texture ? static_cast<const GlSurface*>(surface) : nullptr;
    return texture ? texture->GetName() : (own ? own->GetColorTexture() : 0);
}

// Texels kept as B, G, R, A bytes: our own colour surfaces whatever their
// format, textures with alpha and render targets without (GlTexture's
// formats).
bool GlRenderDevice::IsStoredAsBgra(const PlatformSurface& surface)
{
    const PlatformTexture* texture = surface.GetTexture();
    // A texture in X8R8G8B8 that is no render target fails here, and CopyRect then blits instead
    // of copying bytes.
    return ColorTextureOf(&surface) != 0
        && (!texture || surface.GetFormat() == Format::A8R8G8B8
            || (surface.GetFormat() == Format::X8R8G8B8 && texture->IsRenderTarget()));
}

// Puts a surface on an attachment point of the bound framebuffer, as a texture level or as a
// renderbuffer; null leaves the point empty.
void GlRenderDevice::Attach(GLenum framebufferTarget, GLenum attachment, PlatformSurface* surface)
{
    const GLuint textureName = ColorTextureOf(surface);
    if (textureName != 0) {
        gl.FramebufferRenderbuffer(framebufferTarget, attachment, GL_RENDERBUFFER, 0);
        gl.FramebufferTexture2D(
            framebufferTarget, attachment, GL_TEXTURE_2D, textureName, surface->GetTexture() ? surface->GetLevel() : 0);
        return;
    }
    const auto* own = surface && !surface->GetTexture() ? static_cast<GlSurface*>(surface) : nullptr;
    // Detaching has to come first: a point holds one image, and a texture of 0 sent afterwards
    // would take the renderbuffer off again.
    gl.FramebufferTexture2D(framebufferTarget, attachment, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbuffer(framebufferTarget, attachment, GL_RENDERBUFFER, own ? own->GetRenderbuffer() : 0);
}

// A target without alpha keeps the alpha of 1 its clears give it, so that
// blending reads the destination's alpha as 1 there.
void GlRenderDevice::ApplyColorMask()
{
    const PlatformSurface* target = GetRenderTarget();
    const bool writeAlpha = target == nullptr || target->GetFormat() != Format::X8R8G8B8;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, writeAlpha ? GL_TRUE : GL_FALSE);
}

// Detaches what the copies used, so no freed texture stays attached to a
// framebuffer that is not bound, and binds the target's framebuffer again.
void GlRenderDevice::ReleaseCopyFramebuffers()
{
    for (GLuint framebuffer : copyFramebuffers) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        Attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    }
    // GL_FRAMEBUFFER sets the read and the draw binding together, which undoes the separate
    // bindings the copies made.
    gl.BindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
}

void GlRenderDevice::BindTarget()
{
    gl.BindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    // A null surface detaches the previous one, so no old depth buffer stays with a new target.
    Attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GetRenderTarget());
    Attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GetDepthStencilSurface());
    const Viewport& v = states.viewport;
    // The viewport's y needs no turning over, since our surfaces keep their top row where GL
    // counts row 0.
    glViewport(v.x, v.y, v.width, v.height);
    glDepthRange(v.minZ, v.maxZ);
}

// After the vertex input: the material goes once the arrays have switched
// the vertex colour as diffuse material on or off.
void GlRenderDevice::ApplyDirtyState()
{
    if (dirty & TargetDirty) {
        BindTarget();
    }
    if (dirty & RenderStatesDirty) {
        fixedFunction->ApplyRenderStates(states, GetDepthStencilSurface() != nullptr);
        ApplyColorMask();
    }
    if (dirty & TransformsDirty) {
        fixedFunction->ApplyTransformsAndLights(states);
    }
    if (dirty & MaterialDirty) {
        fixedFunction->ApplyMaterial(states.material);
    }
    // Writing to a level of a bound texture sets no bit in dirty, so the textures themselves are
    // asked.
    if ((dirty & StagesDirty) || BoundTextureChanged()) {
        fixedFunction->ApplyStages(states, texCoordComponents);
    }
    // BindVertexInput clears the vertex input's bit itself; if that is still set, it has to
    // survive until the next draw.
    dirty &= VertexInputDirty;
}

// ---- frame -------------------------------------------------------------------------------

RenderResult GlRenderDevice::PresentBackBuffer()
{
    const int width = backBuffer->GetWidth();
    const int height = backBuffer->GetHeight();
    int windowWidth = width;
    int windowHeight = height;
    // The drawable size is in pixels and may differ from the back buffer's, in which case the
    // picture is stretched.
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffers[0]);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, backBuffer.get());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Our rows run top to bottom, the window's bottom to top.
    const GLenum filter = windowWidth == width && windowHeight == height ? GL_NEAREST : GL_LINEAR;
    // The target's y runs from windowHeight down to 0, which turns the picture over: with 600
    // rows, our row 0 lands at the window's y of 600, its top edge.
    gl.BlitFramebuffer(0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, filter);
    // Comes before the release because the window is still the draw framebuffer here, and the tool
    // windows draw into it.
    SwapAndMeasure();
    ReleaseCopyFramebuffers();
    return RenderResult::Ok;
}

// The tool windows draw with GL 1 calls over the game's picture: nothing of
// ours may stay in their way, and afterwards the device sends everything
// again, its vertex arrays too.
void GlRenderDevice::HandOverToToolWindows()
{
    if (gl.HasShaders()) {
        gl.UseProgram(0);
    }
    // With a buffer bound, GL would read the tools' array addresses as offsets into it.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Unit 0 is left as the active one, and the higher units are switched off so that none of our
    // stages is combined into the tools' drawing.
    for (int stage = 1; stage < MaxTextureStages; ++stage) {
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + stage));
        glDisable(GL_TEXTURE_2D);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    ToolOverlay::DrawFinishedFrame();
    ForgetGlState();
}

void GlRenderDevice::SwapAndMeasure()
{
    if (ToolOverlay::IsRunning()) {
        HandOverToToolWindows();
    }
    // Taken after the tool windows have drawn, so their time does not count as waiting for the
    // display.
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window);
    const double seconds = double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
    // A running average in which the newest swap weighs one eighth, so a single slow swap hardly
    // moves it. From 0, swaps of 16 ms give 2 ms and then 3.75 ms, which is past the limit in
    // IsPresentPaced.
    swapSeconds = swapSeconds * 0.875 + seconds * 0.125;
}

bool GlRenderDevice::IsPresentPaced() const
{
    // A swap that waits for the display takes a good part of a frame; two
    // milliseconds is far above what a swap costs that does not wait.
    constexpr double WaitingSwapSeconds = 0.002;
    // Both are needed: the interval tells what was asked for, the measured time whether the swap
    // really waits.
    return SDL_GL_GetSwapInterval() != 0 && swapSeconds > WaitingSwapSeconds;
}

void GlRenderDevice::ClearRects(std::span<const Rect> rects, uint32_t flags, uint32_t argb, float depth)
{
    // A clear can come before any draw, so the target is bound here; the other bits wait for the
    // next draw.
    if (dirty & TargetDirty) {
        BindTarget();
        dirty &= ~unsigned(TargetDirty);
    }
    const PlatformSurface* target = GetRenderTarget();
    const bool opaque = target != nullptr && target->GetFormat() == Format::X8R8G8B8;
    // A target without alpha must hold 1 there: 0x00102030 is cleared as 0xFF102030.
    const ColorValue c = ColorFromArgb(opaque ? argb | 0xFF000000 : argb);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepth(depth);
    // Clears write depth and every channel whatever the states say.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The masks just set are not those of the render states, so the next draw has to send them
    // again.
    dirty |= RenderStatesDirty;
    const GLbitfield mask = ((flags & ClearFlags::Target) ? GL_COLOR_BUFFER_BIT : 0)
        | ((flags & ClearFlags::ZBuffer) ? GL_DEPTH_BUFFER_BIT : 0);
    // glClear ignores the viewport, so the scissor box confines it to each rectangle. Without
    // rectangles nothing is cleared.
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& rect : rects) {
        glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
}

// ---- resources ----------------------------------------------------------------------------

std::unique_ptr<PlatformTexture> GlRenderDevice::MakeTexture(
    int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket)
{
    return std::make_unique<GlTexture>(width, height, levels, usage, format, pool, std::move(ticket), gl);
}

std::unique_ptr<PlatformSurface> GlRenderDevice::MakeDepthSurface(int width, int height, DefaultPoolTicket ticket)
{
    return std::make_unique<GlSurface>(width, height, Format::D16, std::move(ticket), gl);
}

std::unique_ptr<PlatformBuffer> GlRenderDevice::MakeBuffer(size_t bytes, Format indexFormat)
{
    return std::make_unique<GlBuffer>(bytes, indexFormat, gl);
}

void GlRenderDevice::CopyRect(PlatformSurface& source, const Rect& sourceRect, PlatformSurface& target,
    const Rect& targetRect, TextureFilter filter)
{
    // Source and target each get a framebuffer of their own, leaving the attachments of the
    // drawing framebuffer as they are.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffers[0]);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &source);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffers[1]);
    Attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &target);
    const int width = sourceRect.right - sourceRect.left;
    const int height = sourceRect.bottom - sourceRect.top;
    // A copy at the same size between textures kept alike is the texels as
    // they are: the driver copies the bytes instead of drawing them.
    if (gl.CopyImageSubData && width == targetRect.right - targetRect.left
        && height == targetRect.bottom - targetRect.top && IsStoredAsBgra(source) && IsStoredAsBgra(target)) {
        // Works on texture names and needs no framebuffer, but the target's attachment above still
        // serves MakeAlphaOpaque below. Neither scaling nor filtering is possible on this path.
        gl.CopyImageSubData(ColorTextureOf(&source), GL_TEXTURE_2D, source.GetTexture() ? source.GetLevel() : 0,
            sourceRect.left, sourceRect.top, 0, ColorTextureOf(&target), GL_TEXTURE_2D,
            target.GetTexture() ? target.GetLevel() : 0, targetRect.left, targetRect.top, 0, width, height, 1);
    } else {
        // Scales when the rectangles differ in size, with the filter asked for.
        gl.BlitFramebuffer(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom, targetRect.left,
            targetRect.top, targetRect.right, targetRect.bottom, GL_COLOR_BUFFER_BIT,
            filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    }
    // A source without alpha holds 1 there already.
    if (target.GetFormat() == Format::X8R8G8B8 && source.GetFormat() != Format::X8R8G8B8) {
        // Has to run before the release, while the target is still attached to the draw
        // framebuffer.
        MakeAlphaOpaque(targetRect);
    }
    ReleaseCopyFramebuffers();
}

// A copy brings the source's alpha along; a target without alpha gets its
// 1 back over the rectangle, on the framebuffer the copy drew to.
void GlRenderDevice::MakeAlphaOpaque(const Rect& rect)
{
    // Closes the colour channels, so the clear below writes nothing but alpha.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The colour mask was changed behind the render states' back.
    dirty |= RenderStatesDirty;
}

void GlRenderDevice::ReadPixels(PlatformSurface& surface, std::vector<uint32_t>& argb)
{
    argb.resize(size_t(surface.GetWidth()) * surface.GetHeight());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffers[0]);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &surface);
    // The bytes B, G, R, A read as 0xAARRGGBB on a little-endian machine. The rows arrive top to
    // bottom, as the surfaces keep them, so nothing is turned over.
    glReadPixels(0, 0, surface.GetWidth(), surface.GetHeight(), GL_BGRA, GL_UNSIGNED_BYTE, argb.data());
    ReleaseCopyFramebuffers();
    if (surface.GetFormat() == Format::X8R8G8B8) {
        // Callers get opaque pixels from a format without alpha, whatever the fourth byte holds.
        for (uint32_t& pixel : argb) {
            pixel |= 0xFF000000;
        }
    }
}

// ---- drawing ---------------------------------------------------------------------------------

// Where an element's array starts: an offset into the stream's buffer
// object, bound for the pointer call, or an address in its memory.
const GLvoid* GlRenderDevice::ArrayData(const DeclarationElement& element)
{
    const StreamSource& source = states.streams[element.stream];
    const auto& buffer = static_cast<const GlBuffer&>(*source.buffer);
    // The stream's own offset and the element's place in the vertex add up: 64 and 12 give 76.
    const size_t offset = size_t(source.offset) + size_t(element.offset);
    if (clientMemory) {
        return buffer.Data() + offset;
    }
    // A pointer call records the buffer bound at that moment, so the caller must make it before
    // asking for the next element's data.
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer.GetName());
    return reinterpret_cast<const GLvoid*>(offset);
}

// Points the vertex arrays and the indices at the bound buffers, and notes
// which coordinates each stage reads and which colours the vertices carry.
void GlRenderDevice::BindVertexInput()
{
    std::array<int, MaxTextureStages> components {};
    // In client memory nothing binds a buffer later on, and the pointers are then taken as
    // addresses. All arrays go off first, so none from the last declaration stays enabled.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    for (int stage = 0; stage < MaxTextureStages; ++stage) {
        gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + stage));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // A stage without an array reads GL's current coordinate, which is set here to a fixed
        // value instead of whatever was left over.
        gl.MultiTexCoord4f(GLenum(GL_TEXTURE0 + stage), 0, 0, 0, 1);
    }
    bool diffuse = false;
    bool second = false;
    // Likewise the normal for vertices that carry none.
    glNormal3f(0, 0, 0);
    for (const DeclarationElement& element : GetVertexDeclaration()->GetElements()) {
        const GLsizei stride = GLsizei(states.streams[element.stream].stride);
        const GlArray array = ToGl(element.type, element.usage);
        const GLvoid* data = ArrayData(element);
        switch (element.usage) {
        case DeclUsage::Position:
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(array.size, array.type, stride, data);
            break;
        case DeclUsage::Normal:
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(array.type, stride, data);
            break;
        case DeclUsage::Color:
            // The second colour is the specular one, for the stages only.
            if (element.usageIndex == 1) {
                second = true;
                glEnableClientState(GL_SECONDARY_COLOR_ARRAY);
                gl.SecondaryColorPointer(array.size, array.type, stride, data);
            } else if (element.usageIndex == 0) {
                diffuse = true;
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(array.size, array.type, stride, data);
            }
            break;
        case DeclUsage::TexCoord:
            // One coordinate set may feed several stages: if stages 0 and 1 both ask for set 0,
            // each gets its own pointer to the same data. A stage that names no set of the vertex
            // keeps its array off.
            for (int stage = 0; stage < MaxTextureStages; ++stage) {
                if (states.Stage(stage, StageState::TexCoordIndex) == uint32_t(element.usageIndex)) {
                    gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + stage));
                    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    glTexCoordPointer(array.size, array.type, stride, data);
                    // ApplyStages is given these counts; a stage left at 0 has no coordinates from
                    // the vertex.
                    components[stage] = array.size;
                }
            }
            break;
        }
    }
    gl.ClientActiveTexture(GL_TEXTURE0);
    const auto& indices = static_cast<const GlBuffer&>(*GetIndices());
    // With no buffer bound, the draw call takes the index pointer as an address.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, clientMemory ? 0 : indices.GetName());
    // Unlit vertices without a colour are white.
    if (!diffuse) {
        glColor4f(1, 1, 1, 1);
    }
    // Telling whether vertices carry colours can change what the material has to be, so it is sent
    // again.
    if (fixedFunction->SetVertexColors(diffuse, second)) {
        dirty |= MaterialDirty;
    }
    // Compared first, so that meshes with the same layout do not cause the stages to be resent.
    if (components != texCoordComponents) {
        texCoordComponents = components;
        dirty |= StagesDirty;
    }
    // Clears its own bit only; those added just above are for ApplyDirtyState, which must run
    // later.
    dirty &= ~unsigned(VertexInputDirty);
}

// Brings over to the buffer objects the bytes the draw reads: one span of
// each buffer, so that one draw never counts as having read its own bytes.
void GlRenderDevice::PrepareBuffers(const IndexedDraw& draw)
{
    // The draw reads the buffers' memory directly, so there is nothing to bring over.
    if (clientMemory) {
        return;
    }
    struct Span
    {
        GlBuffer* buffer;
        size_t begin, end;
    };
    // Room for one span per stream and one for the indices; elements of the same stream share a
    // buffer and therefore a span.
    std::array<Span, MaxStreams + 1> spans {};
    size_t spanCount = 0;
    const auto add = [&](PlatformBuffer* buffer, size_t begin, size_t end) {
        auto* glBuffer = static_cast<GlBuffer*>(buffer);
        for (size_t i = 0; i < spanCount; ++i) {
            if (spans[i].buffer == glBuffer) {
                // Widened to cover both: bytes 0 to 1200 and 12 to 1212 become 0 to 1212, gaps
                // included.
                spans[i].begin = std::min(spans[i].begin, begin);
                spans[i].end = std::max(spans[i].end, end);
                return;
            }
        }
        spans[spanCount++] = { glBuffer, begin, end };
    };
    PlatformBuffer* indices = GetIndices();
    const size_t indexBytes = indices->GetIndexFormat() == Format::Index32 ? 4 : 2;
    // With 2-byte indices, three of them from index 6 on take bytes 12 to 18, the end not
    // included.
    add(indices, size_t(draw.startIndex) * indexBytes, size_t(draw.startIndex + draw.indexCount) * indexBytes);
    for (const DeclarationElement& element : GetVertexDeclaration()->GetElements()) {
        const StreamSource& source = states.streams[element.stream];
        const size_t start = size_t(source.offset) + size_t(element.offset);
        // The highest vertex is included, but only up to the end of the element, not a full
        // stride. For vertices 10 to 13, a stride of 32 and an element of 12 bytes at offset 0,
        // the span is 320 to 428.
        add(source.buffer, start + size_t(draw.lowestVertex) * size_t(source.stride),
            start + size_t(draw.highestVertex) * size_t(source.stride)
                + size_t(PlatformVertexDeclaration::ElementBytes(element.type)));
    }
    // Waits until all spans are merged, so each buffer is prepared once per draw.
    for (size_t i = 0; i < spanCount; ++i) {
        spans[i].buffer->PrepareForDraw(spans[i].begin, spans[i].end);
    }
}

bool GlRenderDevice::BoundTextureChanged() const
{
    for (const PlatformTexture* texture : states.textures) {
        // An empty slot ends the inner loop at once through its null test.
        for (int level = 0; texture && level < texture->GetLevelCount(); ++level) {
            if (texture->IsLevelDirty(level)) {
                return true;
            }
        }
    }
    return false;
}

// Sends what is stale and draws, in an order where each step may mark work for a later one. The
// vertex numbers in draw count from the start of the stream, while GL wants the range of raw index
// values: with vertices 100 to 103 and a base vertex of 100 that is 0 to 3.
void GlRenderDevice::DrawIndexed(const IndexedDraw& draw)
{
    // Goes first because it can mark the material and the stages, which ApplyDirtyState then
    // sends.
    if (dirty & VertexInputDirty) {
        BindVertexInput();
    }
    if (fixedFunction->BuildProgramFor(states)) {
        // A program built just now has none of the states sent so far.
        ForgetGlState();
        // Everything was just marked stale, so the input is bound a second time, which also tells
        // fixedFunction about the vertex colours again.
        BindVertexInput();
    }
    ApplyDirtyState();
    fixedFunction->UseProgramFor(states);
    PrepareBuffers(draw);
    const auto& indices = static_cast<const GlBuffer&>(*GetIndices());
    const bool wide = indices.GetIndexFormat() == Format::Index32;
    const size_t offset = size_t(draw.startIndex) * (wide ? 4 : 2);
    // Either an address in the index buffer's memory or a byte offset into the bound buffer
    // object, matching what BindVertexInput bound.
    const GLvoid* first = clientMemory ? indices.Data() + offset : reinterpret_cast<const GLvoid*>(offset);
    // The range of index values saves the driver finding it again.
    gl.DrawRangeElementsBaseVertex(ToGl(draw.type), GLuint(draw.lowestVertex - draw.baseVertex),
        GLuint(draw.highestVertex - draw.baseVertex), draw.indexCount, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
        first, draw.baseVertex);
}

} // namespace Gfx
