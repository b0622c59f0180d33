// Four transforms in the lanes of ModelFile/Base/Lanes.h, lane l of every
// part being transform l's: the form in which playback samples four bones
// and builds their matrices, and the moves between it and four
// SinewTransform records. The moves copy bits and compute nothing.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/Lanes.h"

#include <cstdint>

namespace sinew {

struct TransformLanes
{
    Lanes Flags; // the records' flag bits, as they are
    Lanes Position[3];
    Lanes Orientation[4];
    Lanes ScaleShear[9]; // row by row
};

TransformLanes LoadTransformLanes(const SinewTransform* const transforms[LaneCount]);

// Writes the lanes whose bit is set in laneBits to transforms[lane].
void StoreTransformLanes(const TransformLanes& lanes, uint32_t laneBits, SinewTransform* transforms);

} // namespace sinew
