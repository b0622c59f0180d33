// The pause menu as every state opens it: when pausing is allowed and the
// pause action (79) reads non-zero, the overlay "PauseMenuState" is pushed
// with no parameters. True when it was pushed.
#pragma once

bool PushPauseMenuWhenAsked(bool pauseAllowed);
