// The treatment room's sounds in the yard's sound group: the chime of a
// task done ("markerSuccess"), the buzz of a mistake ("markerFailure") and
// a horse's breathing on the table ("horsePant01" to "horsePant06", one
// sound told apart by pitch). The drawers' and buttons' clicks are the
// shared "buttonClick" and "buttonSwitch", the pay the shared "coins".
#pragma once

#include "tools/Sounds/StepEvents.h"

#include <vector>

namespace Kit {
class OutputFolder;
}

namespace ExaminationSounds {

// The sound files and the events that play them.
std::vector<StepSound> Sounds();
// The sound files below Sfx/.
void WriteFiles(Kit::OutputFolder& common);

} // namespace ExaminationSounds
