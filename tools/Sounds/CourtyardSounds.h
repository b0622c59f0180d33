// The practice yard's sound group "CourtyardState": the footsteps and
// the treatment room's sounds.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes Sfx/CourtyardState.txt, the footsteps' sounds below Sfx/ and
// settings/CourtyardStateSfx.txt into the common folder.
void WriteCourtyardSounds(Kit::OutputFolder& common);
