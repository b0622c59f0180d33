// The practice yard's sound group "CourtyardState": the footsteps, the
// treatment room's and the yard's work sounds, and its voice group.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes Sfx/CourtyardState.txt, the sounds below Sfx/,
// settings/CourtyardStateSfx.txt and the voice group (YardSounds) into the
// common folder; false when a voice could not be spoken.
bool WriteCourtyardSounds(Kit::OutputFolder& common);
