// The yard's work sounds beside its footsteps (the broom, the stall's
// gate, the bucket, a sick horse), and the customers' greetings in the
// yard's English voice group "vo_courtyard_english": its list
// Sfx/vo_courtyard_english.txt and its events' settings
// settings/vo_courtyard_english_sfx.txt. The greetings are spoken by
// espeak-ng, a man's and a woman's voice.
#pragma once

#include "tools/Kit/OutputFolder.h"
#include "tools/Sounds/StepEvents.h"

#include <vector>

namespace YardSounds {

// The work sounds' events, in the yard's sound group.
std::vector<StepSound> Sounds();
// The work sounds' files and the voice group; false when a greeting
// could not be spoken.
bool WriteFiles(Kit::OutputFolder& common);

} // namespace YardSounds
