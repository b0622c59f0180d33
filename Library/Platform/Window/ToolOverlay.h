// The tool windows of tool mode, drawn with Dear ImGui into the game window
// over SDL and OpenGL 2.
//
// Start makes the ImGui context on the window's GL context; events reach
// ImGui through Feed (the SDL event source calls it for every event while
// the overlay runs) and are kept from the game while ImGui wants the mouse
// or the keyboard. A frame of tool windows is built between BeginFrame and
// EndFrame; the render device draws the finished frame on top of the game's
// picture just before it swaps (DrawFinishedFrame), once. Without Start
// every call does nothing, so game mode and tests never touch ImGui.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace ToolOverlay {

bool Start(SDL_Window* window);
void Stop();
bool IsRunning();
// True when the event is ImGui's alone.
bool Feed(const SDL_Event& event);
void BeginFrame();
void EndFrame();
void DrawFinishedFrame();
// The height in window pixels of a main menu bar.
int GetMenuBarHeight();
// The standard arrow (ImGui may change it over its own windows, to resize
// one), or no cursor at all.
void SetArrowCursor(bool arrow);
// Whether the pointer moved since the last call, as Feed saw it.
bool TakePointerMoved();
// Whether the pointer is over the menu bar or a tool window (as of the
// last frame); false while the overlay does not run.
bool IsPointerOverTools();
// Makes the system's hand cursor, once; false when there is none (no video,
// as in tests).
bool LoadHandCursor();
// The hand instead of the arrow for this frame (a link under the mouse);
// the frame after, the arrow is back unless asked again.
void ShowHandCursor();

} // namespace ToolOverlay
