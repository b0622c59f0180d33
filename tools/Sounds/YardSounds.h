// The yard's work sounds beside its footsteps (the broom, the stall's
// gate, the bucket, a sick horse); their files are written with the
// yard's voice group (YardVoices).
#pragma once

#include "tools/Kit/OutputFolder.h"
#include "tools/Sounds/StepEvents.h"

#include <vector>

namespace YardSounds {

// The work sounds' events, in the yard's sound group.
std::vector<StepSound> Sounds();
// The work sounds' files and the voice group; false when a line could
// not be spoken.
bool WriteFiles(Kit::OutputFolder& common);

} // namespace YardSounds
