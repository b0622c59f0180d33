// The system mouse cursor.
//
// Show counts like the original platform's display counter: the cursor is
// visible while the shows outnumber or equal the hides, so the game mode's
// hide at start-up and the mapper's hide and show do not undo each other.
// HoldPointer puts the mouse into relative mode, in which the platform keeps
// the pointer inside the window and reports only motion
// (InputEventSource::TakeRelativeMotion). Without a video subsystem (tests)
// only the counter moves.
#pragma once

namespace PlatformCursor {

void Show(bool show);
void HoldPointer(bool hold);

} // namespace PlatformCursor
