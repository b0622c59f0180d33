// The practice yard's settings casts: the state's own (its footsteps) and
// its objects (trigger elements).
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes CourtyardState.txt and CourtyardState_Objects.txt into the
// settings folder.
void WriteCourtyardSettings(Kit::OutputFolder& settings);
