// The yard's animals' own sounds in the yard's sound group: what an animal
// says when it stirs in its cage and how it eats, one event per sound, as
// the game's positional samples name them ("fenhavenBirdEating" to
// "kakadu1"). Each is a short eight-bit mono sound at 11 kHz.
#pragma once

#include "tools/Sounds/StepEvents.h"

#include <vector>

namespace Kit {
class OutputFolder;
}

namespace AnimalSounds {

// The sound files and the events that play them.
std::vector<StepSound> Sounds();
// The sound files below Sfx/.
void WriteFiles(Kit::OutputFolder& common);

} // namespace AnimalSounds
