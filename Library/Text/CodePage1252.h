// Letter case in code page 1252, the one code page of the game's texts and
// fonts: A-Z, the accented letters (the multiplication and division signs
// are no letters) and the four pairs above 0x80 (Š, Œ, Ž, Ÿ). ß and µ have
// no other case. An explicit table, never the user's locale, so a font looks
// the same on every machine.
#pragma once

namespace CodePage1252 {

// Codes outside 0..255 come back unchanged.
int ToLower(int code);
int ToUpper(int code);

} // namespace CodePage1252
