// The bound of a material lookup's search; the lookups themselves are
// exported (ModelFile/Api/SinewObjects.h).
#pragma once

#include "ModelFile/Api/SinewObjects.h"

#include <cstdint>

namespace sinew {

// Materials one lookup searches at most.
constexpr int32_t MaximumMaterialSearch = 256;

} // namespace sinew
