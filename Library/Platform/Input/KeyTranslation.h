// The translations between SDL's view of the keyboard and the input code's:
// SDL key codes to virtual-key codes, and UTF-8 text to code-page-1252
// bytes and back. Pure functions, so they are tested without a window.
#pragma once

#include <string>

// The virtual-key code of an SDL key code, or 0 for a key the game has no
// code for. Both Shift keys give VirtualKey::Shift, both Ctrl keys
// VirtualKey::Control.
int VirtualKeyFromSdl(int sdlKeycode);

// The code-page-1252 bytes of UTF-8 text; characters that code page lacks,
// and malformed sequences, are left out.
std::string Cp1252FromUtf8(const char* utf8);

// UTF-8 of code-page-1252 text, for what SDL shows (the window title); the
// five bytes the code page leaves undefined are left out.
std::string Utf8FromCp1252(const char* text);
