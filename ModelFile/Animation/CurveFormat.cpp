#include "ModelFile/Animation/CurveFormat.h"

#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/Log.h"

const SinewCurveFormat* const SinewCurveFormats[SinewCurveFormatCount] = {
    &SinewDaKeyframes32fFormat,
    &SinewDaK32fC32fFormat,
    &SinewDaIdentityFormat,
    &SinewDaConstant32fFormat,
    &SinewD3Constant32fFormat,
    &SinewD4Constant32fFormat,
    &SinewDaK16uC16uFormat,
    &SinewDaK8uC8uFormat,
    &SinewD4nK16uC15uFormat,
    &SinewD4nK8uC7uFormat,
    &SinewD3K16uC16uFormat,
    &SinewD3K8uC8uFormat,
    &SinewD9I1K16uC16uFormat,
    &SinewD9I3K16uC16uFormat,
    &SinewD9I1K8uC8uFormat,
    &SinewD9I3K8uC8uFormat,
    &SinewD3I1K32fC32fFormat,
    &SinewD3I1K16uC16uFormat,
    &SinewD3I1K8uC8uFormat,
};

bool SinewComputeOneOverKnotScale(int32_t knotCount, const float* knots, float maximum, float* oneOverKnotScale)
{
    if (knotCount <= 0 || knots == nullptr) {
        SinewLogError(SinewCurveLogMessage, "A quantised curve needs at least one knot - not encoding it");
        return false;
    }
    const float last = knots[knotCount - 1];
    const float scale = maximum / last;
    if (!(last > 0.0f) || !std::isfinite(scale)) {
        SinewLogError(SinewCurveLogMessage, "Last knot %g gives no finite knot scale - not encoding the curve", last);
        return false;
    }
    *oneOverKnotScale = scale;
    return true;
}
