// The library's own curve checks, beside the exported queries of
// ModelFile/Api/SinewCurves.h.
#pragma once

#include "ModelFile/Api/SinewCurves.h"

#include <cstdint>

namespace sinew {

// The format index of a curve data definition (names included, since some
// formats differ only in them), or -1 when it is no curve format.
int32_t FindCurveFormatIndex(const SinewDataTypeMember* dataType);
// The reason a curve is not well formed, or null; silent, for the debug
// checks of the evaluators.
const char* CurveDefect(const SinewCurve2* curve, int32_t channelDimension);

} // namespace sinew
