// The practice yard's settings casts: the state's own (its clock, its
// seven follow cameras and the paddock's camera, its footsteps and the
// lead rope) and its objects (the camera and visibility trigger elements).
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes CourtyardState.txt and CourtyardState_Objects.txt into the
// settings folder.
void WriteCourtyardSettings(Kit::OutputFolder& settings);
