// The library's own track-sampling helper, beside the exported samplers of
// ModelFile/Api/SinewAnimation.h.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"

namespace sinew {

// The sampler a table entry names, for tests and tools that report it.
const char* TrackSamplerName(SinewTrackSampler* sampler);

} // namespace sinew
