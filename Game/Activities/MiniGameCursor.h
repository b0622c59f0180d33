// The tool cursor of the yard's animal mini-games beside the ordinary
// pointer: where the pointer is, which of the two shows, and drawing the
// tool cursor with the game's bar above the scene.
#pragma once

#include "Library/Core/Math/Vector2.h"

class ProgressBar;
class ToolCursor;

namespace MiniGameCursor {

// The pointer on the virtual screen.
Vector2 ReadPointer();
// Over a visible HUD item the ordinary cursor stands in for the tool
// cursor; elsewhere the tool cursor comes back and the context-action list
// closes. Acts on a change only, so the list stays open while the pointer
// is on the HUD.
void SwapPointer(ToolCursor& toolCursor, const Vector2& pointer);
// The bar (if any) and the tool cursor, unless a message box covers the
// game.
void RenderBarAndCursor(ProgressBar* bar, ToolCursor& toolCursor);

} // namespace MiniGameCursor
