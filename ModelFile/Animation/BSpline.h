// The library's own B-spline helper, beside the exported evaluation of
// ModelFile/Api/SinewCurves.h.
#pragma once

#include "ModelFile/Api/SinewCurves.h"

#include <cstdint>

namespace sinew {

// Flips each of the first count quaternions of the buffer that points away
// from the one before it, so that blending takes the short way round.
void MakeQuaternionsContinuous(float* quaternions, int32_t count);

} // namespace sinew
