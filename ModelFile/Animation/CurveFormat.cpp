/*
 * Defines the table that maps a format byte to its operations, and the knot scale that quantised
 * formats encode with.
 */
#include "ModelFile/Animation/CurveFormat.h"

#include "ModelFile/Base/Log.h"

namespace sinew {

// The position is the format index stored in curve data, so reordering entries would make existing
// curves decode with the wrong format.
const CurveFormat* const CurveFormats[SinewCurveFormatCount] = {
    &DaKeyframes32fFormat,
    &DaK32fC32fFormat,
    &DaIdentityFormat,
    &DaConstant32fFormat,
    &D3Constant32fFormat,
    &D4Constant32fFormat,
    &DaK16uC16uFormat,
    &DaK8uC8uFormat,
    &D4nK16uC15uFormat,
    &D4nK8uC7uFormat,
    &D3K16uC16uFormat,
    &D3K8uC8uFormat,
    &D9I1K16uC16uFormat,
    &D9I3K16uC16uFormat,
    &D9I1K8uC8uFormat,
    &D9I3K8uC8uFormat,
    &D3I1K32fC32fFormat,
    &D3I1K16uC16uFormat,
    &D3I1K8uC8uFormat,
};

bool ComputeOneOverKnotScale(int32_t knotCount, const float* knots, float maximum, float* oneOverKnotScale)
{
    if (knotCount <= 0 || knots == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "A quantised curve needs at least one knot - not encoding it");
        return false;
    }
    const float last = knots[knotCount - 1];
    const float scale = maximum / last;
    // Written as a negation so that NaN fails too. With maximum 65535 and last knot 2, the scale
    // is 32767.5.
    if (!(last > 0.0f) || !std::isfinite(scale)) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Last knot %g gives no finite knot scale - not encoding the curve", last);
        return false;
    }
    *oneOverKnotScale = scale;
    return true;
}

} // namespace sinew
