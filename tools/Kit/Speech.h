// Speech: spoken lines made with the espeak-ng program (Debian package
// espeak-ng) at build time. Each speaker has a voice of its own (an
// espeak-ng voice name with pitch and speed); the WAV that espeak-ng
// writes is read back with the game's own WAV reader and handed on as a
// Sound, ready for the Ogg writer. espeak-ng is run directly, without a
// shell, so the line's words are never read as commands. A voice that
// espeak-ng does not have is refused, not spoken in its default voice.
#pragma once

#include "tools/Kit/Synth.h"

#include <optional>
#include <string>

namespace Kit {

struct Voice
{
    std::string name = "en-gb"; // an espeak-ng voice
    int pitch = 50; // 0..99
    int wordsPerMinute = 150;
};

// The line spoken in the voice, or nothing (and a line on stderr) when
// espeak-ng is missing, lacks the voice or fails.
std::optional<Sound> Speak(const Voice& voice, const std::string& line);

} // namespace Kit
