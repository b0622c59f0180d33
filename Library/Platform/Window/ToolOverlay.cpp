/*
 * Connects the SDL event stream and the OpenGL 2 renderer to one ImGui context, with its state in
 * the file-level flags below. Each entry point tests these flags itself, so a call made at the
 * wrong moment returns early. A frame passes from frameOpen to frameFinished in EndFrame, and
 * DrawFinishedFrame clears the latter, so a finished frame is drawn once. The mouse cursor is
 * shared with ImGui: a config flag tells which side sets it.
 */
#include "Library/Platform/Window/ToolOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace ToolOverlay {

namespace {

bool running = false;
bool frameOpen = false;
bool frameFinished = false;
SDL_Cursor* arrowCursor = nullptr;
bool pointerMoved = false;
SDL_Cursor* handCursor = nullptr;
bool handWanted = false;
bool handShown = false;

bool IsMouseEvent(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP
        || type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

} // namespace

bool Start(SDL_Window* window)
{
    if (running)
        return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // the tools keep their own positions
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext()) || !ImGui_ImplOpenGL2_Init()) {
        ImGui::DestroyContext();
        return false;
    }
    running = true;
    return true;
}

void Stop()
{
    if (!running)
        return;
    // The backends go before the context, because their shutdown still works on it.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (arrowCursor != nullptr)
        SDL_FreeCursor(arrowCursor);
    if (handCursor != nullptr)
        SDL_FreeCursor(handCursor);
    arrowCursor = handCursor = nullptr;
    running = frameOpen = frameFinished = handWanted = handShown = pointerMoved = false;
}

bool IsRunning()
{
    return running;
}

bool Feed(const SDL_Event& event)
{
    if (!running)
        return false;
    // ImGui gets the event even when the result is false, since it needs the full input to update
    // its capture wishes.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION)
        pointerMoved = true;
    const ImGuiIO& io = ImGui::GetIO();
    return (io.WantCaptureMouse && IsMouseEvent(event.type)) || (io.WantCaptureKeyboard && IsKeyboardEvent(event.type));
}

void BeginFrame()
{
    if (!running || frameOpen)
        return;
    // Both backends come before ImGui::NewFrame, which relies on the display size, time step and
    // input they supply.
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen = true;
}

// Only when the cursor is ours: while ImGui sets it, it has the hand
// already.
void ApplyHandCursor()
{
    const bool ours = (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) != 0;
    const bool hand = handWanted && ours && handCursor != nullptr;
    // The wish lasts for one frame; without a new ShowHandCursor the next EndFrame goes back to
    // the arrow.
    handWanted = false;
    if (hand == handShown)
        return;
    handShown = hand;
    SDL_SetCursor(hand ? handCursor : (arrowCursor != nullptr ? arrowCursor : SDL_GetDefaultCursor()));
}

void EndFrame()
{
    if (!frameOpen)
        return;
    ApplyHandCursor();
    ImGui::Render();
    frameOpen = false;
    frameFinished = true;
}

void DrawFinishedFrame()
{
    if (!frameFinished)
        return;
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    frameFinished = false;
}

int GetMenuBarHeight()
{
    if (!running)
        return 0;
    const ImGuiStyle& style = ImGui::GetStyle();
    // The font size plus the padding above and below: 13 and 3 pixels give 19.
    return static_cast<int>(ImGui::GetFontSize() + 2.0f * style.FramePadding.y);
}

void SetArrowCursor(bool arrow)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (arrow && arrowCursor == nullptr)
        arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow && arrowCursor != nullptr) {
        SDL_SetCursor(arrowCursor);
        // The arrow has just replaced the hand. A stale true would make ApplyHandCursor see no
        // change and skip setting the hand again.
        handShown = false;
    }
    if (running) {
        // Left to itself ImGui shows its own cursor again every frame, which
        // would undo "no cursor" at once.
        ImGuiIO& io = ImGui::GetIO();
        io.ConfigFlags = arrow ? (io.ConfigFlags & ~ImGuiConfigFlags_NoMouseCursorChange)
                               : (io.ConfigFlags | ImGuiConfigFlags_NoMouseCursorChange);
    }
    SDL_ShowCursor(arrow ? SDL_ENABLE : SDL_DISABLE);
}

bool TakePointerMoved()
{
    // Reading clears the flag, so a second caller in the same frame gets false.
    const bool moved = pointerMoved;
    pointerMoved = false;
    return moved;
}

bool IsPointerOverTools()
{
    return running && ImGui::GetIO().WantCaptureMouse;
}

bool LoadHandCursor()
{
    if (handCursor == nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0)
        handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return handCursor != nullptr;
}

void ShowHandCursor()
{
    if (!running)
        return;
    // The wish serves ApplyHandCursor and the ImGui call serves ImGui's own cursor handling.
    // NewFrame resets the latter, so call this between BeginFrame and EndFrame.
    handWanted = true;
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
}

} // namespace ToolOverlay
