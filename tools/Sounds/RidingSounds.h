// The riding state's sound group "RidingState": the hooves of a ridden
// horse.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes Sfx/RidingState.txt, the splash's sound below Sfx/ and
// settings/RidingStateSfx.txt into the common folder. The hooves on soft
// and hard ground play the yard's hoof sounds.
void WriteRidingSounds(Kit::OutputFolder& common);
