// The title of the game's render window, in the player's language (the
// game's title is a text of the text table). Main thread only.
#pragma once

// Sets the title of the window the main program draws into; nothing when
// there is no window yet, as in tests.
void SetWindowTitle(const char* text);
