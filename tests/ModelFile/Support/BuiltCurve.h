// Curves made with the library's own builder through its public interface,
// freed on scope exit; shared by the tests and the benchmarks.
#pragma once

#include "ModelFile/Api/SinewCurves.h"

#include <memory>
#include <vector>

struct CurveDeleter
{
    void operator()(SinewCurve2* curve) const { SinewFreeCurve(curve); }
};
using CurvePtr = std::unique_ptr<SinewCurve2, CurveDeleter>;

// The knot count is the knots given, or for a curve without knot times the
// number of controls.
inline CurvePtr BuildCurve(const SinewDataTypeMember* format, int32_t degree, int32_t dimension,
    const std::vector<float>& knots, const std::vector<float>& controls)
{
    const int32_t knotCount
        = static_cast<int32_t>(knots.empty() ? controls.size() / (dimension ? dimension : 1) : knots.size());
    SinewCurveBuilder* builder = SinewBeginCurve(format, degree, dimension, knotCount);
    SinewPushCurveKnotArray(builder, knots.empty() ? nullptr : knots.data());
    SinewPushCurveControlArray(builder, controls.empty() ? nullptr : controls.data());
    return CurvePtr(SinewEndCurve(builder));
}
