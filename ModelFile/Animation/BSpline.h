// B-spline evaluation.
//
// Three layers. The samplers blend a window of knots and controls already in
// memory: ti points at the first knot later than the time, the window holds
// knots ti[-Degree] .. ti[Degree - 1] and controls pi[-Degree] .. pi[0]
// (Dimension floats each). The window builder gathers such a window from a
// curve of any format, padding it at the curve's ends by clamping or, for
// looping animation, by wrapping into the curve before or after. The curve
// evaluators put the two together.
//
// Nothing allocates: a window never holds more than 2 x 3 knots and 2 x 3
// controls, which the caller keeps on its stack. A span of zero length
// (repeated knots, a time before a clamped start) blends as if the time were
// at its start rather than dividing by zero. The samplers and the unchecked
// dispatch trust their arguments; the checked dispatch logs and leaves the
// result untouched for a degree or dimension without a sampler.
#pragma once

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

constexpr int32_t SinewMaximumDegree = 3;
constexpr int32_t SinewMaximumDimension = 9;
// Buffer sizes that hold any window.
constexpr int32_t SinewWindowKnotCapacity = 2 * SinewMaximumDegree;
constexpr int32_t SinewWindowControlCapacity = 2 * SinewMaximumDegree * SinewMaximumDimension;

typedef void SinewBSplineSampler(const float* ti, const float* pi, float time, float* result);

SINEW_API void SinewSampleBSpline0x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline0x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline1x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline2x9(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x1(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x2(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x3(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x3n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x4(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x4n(const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewSampleBSpline3x9(const float* ti, const float* pi, float time, float* result);

// Checked dispatch: logs a degree outside 0..3, a dimension outside 0..9 or a
// pair without a sampler, and then writes nothing.
SINEW_API void SinewSampleBSpline(
    int32_t degree, int32_t dimension, bool normalise, const float* ti, const float* pi, float time, float* result);
// The caller guarantees a pair with a sampler.
SINEW_API void SinewUncheckedSampleBSpline(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result);
SINEW_API void SinewUncheckedSampleBSplineN(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result);

SINEW_API int32_t SinewFindKnot(int32_t knotCount, const float* knots, float time);
SINEW_API int32_t SinewFindCloseKnot(int32_t knotCount, const float* knots, float time, int32_t knotHint);

// Builds the window for the curve's span at knotIndex into the caller's
// buffers (SinewWindowKnotCapacity and SinewWindowControlCapacity floats, or
// 2 x Degree knots and 2 x Degree x dimension controls) and points ti and pi
// into it, or straight into a DaK32fC32f curve when no padding is needed.
// prior and after are the curves played before and after this one (the curve
// itself when looping), or null to clamp. Returns true when the window was
// padded. The curve must be well formed for dimension.
SINEW_API bool SinewConstructBSplineBuffers(int32_t dimension, const SinewCurve2* prior, const SinewCurve2* curve,
    const SinewCurve2* after, float priorDuration, float curveDuration, float afterDuration, int32_t knotIndex,
    float* knotBuffer, float* controlBuffer, const float** ti, const float** pi, const float* identity);

// Evaluates a whole curve at a time: identity and constant curves give their
// value, others are sampled in a window that wraps into the curve itself at
// the ends the loop flags name.
SINEW_API void SinewEvaluateCurveAtKnotIndex(int32_t dimension, bool normalise, bool loopBackwards,
    const SinewCurve2* curve, bool loopForwards, float curveDuration, int32_t knotIndex, float time, float* result,
    const float* identity);
SINEW_API void SinewEvaluateCurveAtT(int32_t dimension, bool normalise, bool loopBackwards, const SinewCurve2* curve,
    bool loopForwards, float curveDuration, float time, float* result, const float* identity);

SINEW_API int32_t SinewGetMaximumKnotCountForSampleCount(int32_t degree, int32_t sampleCount);

// Flips each of the first count quaternions of the buffer that points away
// from the one before it, so that blending takes the short way round.
void SinewMakeQuaternionsContinuous(float* quaternions, int32_t count);
