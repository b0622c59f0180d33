// The library's own animation helper, beside the exported records and
// lookups of ModelFile/Api/SinewAnimation.h.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"

namespace sinew {

// Fills the transform from the knot-0 controls of the three curves; each part
// of an identity curve keeps the identity and its flag clear.
void TrackKnotZeroTransform(const SinewTransformTrack* track, SinewTransform* transform);

} // namespace sinew
