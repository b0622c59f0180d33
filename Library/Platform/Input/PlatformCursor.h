// The system mouse cursor. Hiding it also puts the mouse into relative mode,
// in which the platform holds the pointer inside the window and reports only
// motion (InputEventSource::TakeRelativeMotion); showing it releases the
// pointer. Without a video subsystem (tests) nothing happens.
#pragma once

namespace PlatformCursor {

void Show(bool show);

} // namespace PlatformCursor
