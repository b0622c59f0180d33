/*
 * Evaluates curves as B-splines of degree 0 to 3. The evaluation finds the knot for a time,
 * gathers a window of knots and controls around it, and hands that window to a sampler chosen by
 * degree and dimension. A window that reaches past either end of the curve is padded from the
 * neighbouring curve, or by repeating the end knot when there is none. The window lives in the
 * caller's buffers or points straight into the curve, so its pointers are good only as long as
 * both.
 */
#include "ModelFile/Animation/BSpline.h"

#include "ModelFile/Animation/BSplineBasis.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Base/Log.h"

#include <cassert>

namespace sinew {

namespace {

using bspline::Sample;

// Indexed by dimension. A null entry marks a dimension without a sampler, so a row of 10 supports
// 1, 2, 3, 4 and 9.
template <int Degree>
constexpr SinewBSplineSampler* PlainRow[10] = { nullptr, Sample<Degree, 1, false>, Sample<Degree, 2, false>,
    Sample<Degree, 3, false>, Sample<Degree, 4, false>, nullptr, nullptr, nullptr, nullptr, Sample<Degree, 9, false> };

// Only dimensions 3 and 4 can be normalised. The rows end at dimension 9 and the tables at degree
// 3, so the maximum degree and dimension must not be raised without extending them.
template <int Degree>
constexpr SinewBSplineSampler* NormalisingRow[10] = { nullptr, nullptr, nullptr, Sample<Degree, 3, true>,
    Sample<Degree, 4, true>, nullptr, nullptr, nullptr, nullptr, nullptr };

SinewBSplineSampler* const* const PlainSamplers[4] = { PlainRow<0>, PlainRow<1>, PlainRow<2>, PlainRow<3> };
// A degree-0 value is a control as stored, never renormalised.
SinewBSplineSampler* const* const NormalisingSamplers[4]
    = { PlainRow<0>, NormalisingRow<1>, NormalisingRow<2>, NormalisingRow<3> };

void CopyControl(float* to, const float* from, int32_t dimension)
{
    std::copy_n(from, dimension, to);
}

// Knots a neighbouring curve contributes per loop: its last knot is the
// first of the next loop.
int32_t LoopKnotCount(const SinewCurve2* curve)
{
    const int32_t count = SinewCurveGetKnotCount(curve);
    // A loop of 5 knots contributes 4. A single knot is kept, as the curve would otherwise
    // contribute nothing.
    return count > 1 ? count - 1 : count;
}

// A view of the buffers being filled, which it does not own. Slot i pairs one knot with Dimension
// floats of control, so both buffers must be large enough for the slots in use.
struct Window
{
    int32_t Dimension;
    float* Knots;
    float* Controls;
    const float* Identity;

    float* ControlAt(int32_t slot) const { return Controls + slot * Dimension; }
    // Copies the time as well as the control, so the two knots coincide and the curve is held at
    // its end value.
    void Repeat(int32_t from, int32_t to) const
    {
        Knots[to] = Knots[from];
        CopyControl(ControlAt(to), ControlAt(from), Dimension);
    }
    // The extraction writes the control into the slot and returns the knot's time, which the shift
    // moves from the neighbour's own timeline onto this curve's.
    void Fill(int32_t slot, const SinewCurve2* curve, int32_t knot, float shift) const
    {
        Knots[slot] = SinewCurveExtractKnotValue(curve, knot, ControlAt(slot), Identity) + shift;
    }
    void FillIdentity(int32_t slot, float knot) const
    {
        Knots[slot] = knot;
        CopyControl(ControlAt(slot), Identity, Dimension);
    }
};

// Slots below `before` from the curve played before: clamped, identity, or
// that curve's last knots, loop after loop.
void PadBefore(const Window& window, int32_t before, const SinewCurve2* prior, float priorDuration)
{
    const int32_t priorKnots = prior ? LoopKnotCount(prior) : 0;
    // Walks away from the first real knot. A prior curve with knots 0, 1, 2, 3 and duration 3 has
    // 3 knots per loop, so the slots get the times -1, -2, -3 and then, from the loop before, -4.
    for (int32_t slot = before - 1, knot = priorKnots - 1, loop = 1; slot >= 0; --slot) {
        if (prior && SinewCurveIsIdentity(prior)) {
            // Identity slots are spaced one whole duration apart, counted from the first real
            // knot.
            window.FillIdentity(slot, window.Knots[before] - static_cast<float>(before - slot) * priorDuration);
        } else if (priorKnots > 0) {
            window.Fill(slot, prior, knot, -static_cast<float>(loop) * priorDuration);
            if (--knot < 0) {
                knot = priorKnots - 1;
                ++loop;
            }
        } else {
            // Relies on the downward order: the slot above is always filled already.
            window.Repeat(slot + 1, slot);
        }
    }
}

// Slots after `last` from the curve played after: clamped, identity, or that
// curve's first knots, loop after loop.
void PadAfter(const Window& window, int32_t last, int32_t width, const SinewCurve2* after, float curveDuration,
    float afterDuration)
{
    const int32_t afterKnots = after ? LoopKnotCount(after) : 0;
    // The next curve starts where this one ends. After a curve of duration 3, a follower with
    // knots 0, 1, 2, 3 and the same duration fills the slots with 3, 4, 5 and then 6.
    float shift = curveDuration;
    for (int32_t slot = last + 1, knot = 0; slot < width; ++slot) {
        if (after && SinewCurveIsIdentity(after)) {
            window.FillIdentity(slot, window.Knots[last] + static_cast<float>(slot - last) * afterDuration);
        } else if (afterKnots > 0) {
            window.Fill(slot, after, knot, shift);
            if (++knot == afterKnots) {
                knot = 0;
                shift += afterDuration;
            }
        } else {
            window.Repeat(slot - 1, slot);
        }
    }
}

// Degree 0 reads the one control of the knot; a curve without knots gives
// the identity.
void DegreeZeroWindow(
    const Window& window, const SinewCurve2* curve, int32_t knotIndex, const float** ti, const float** pi)
{
    const int32_t knotCount = SinewCurveGetKnotCount(curve);
    // Any index is accepted and pulled to the nearest knot. The inner maximum keeps the range
    // valid when there are no knots.
    const int32_t knot = std::clamp(knotIndex, 0, std::max(knotCount - 1, 0));
    const SinewCurveDataDaK32fC32f* plain = SinewCurveGetContentsOfDaK32fC32f(curve);
    // Plain float data is used in place, so the returned pointers lead into the curve and must not
    // be written through.
    if (plain && knotCount > 0) {
        *ti = plain->Knots.Items + knot;
        *pi = plain->Controls.Items + knot * window.Dimension;
        return;
    }
    if (knotCount > 0)
        window.Fill(0, curve, knot, 0.0f);
    else
        window.FillIdentity(0, 0.0f);
    *ti = window.Knots;
    *pi = window.Controls;
}

} // namespace

// The exported samplers carry degree and dimension in their names, and a final n marks the
// normalising ones. Each expects ti and pi to point degree slots into a window of 2 * degree
// slots, as SinewConstructBSplineBuffers leaves them, so for degree 2 the slots -2 to 1 are there.
SINEW_API void SinewSampleBSpline0x1(const float* ti, const float* pi, float time, float* result)
{
    Sample<0, 1, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline0x2(const float* ti, const float* pi, float time, float* result)
{
    Sample<0, 2, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline0x3(const float* ti, const float* pi, float time, float* result)
{
    Sample<0, 3, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline0x4(const float* ti, const float* pi, float time, float* result)
{
    Sample<0, 4, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline0x9(const float* ti, const float* pi, float time, float* result)
{
    Sample<0, 9, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x1(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 1, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x2(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 2, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x3(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 3, false>(ti, pi, time, result);
}
// Normalising samplers start at degree 1, since a degree-0 value stays as stored.
SINEW_API void SinewSampleBSpline1x3n(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 3, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x4(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 4, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x4n(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 4, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline1x9(const float* ti, const float* pi, float time, float* result)
{
    Sample<1, 9, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x1(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 1, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x2(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 2, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x3(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 3, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x3n(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 3, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x4(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 4, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x4n(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 4, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline2x9(const float* ti, const float* pi, float time, float* result)
{
    Sample<2, 9, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x1(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 1, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x2(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 2, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x3(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 3, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x3n(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 3, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x4(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 4, false>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x4n(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 4, true>(ti, pi, time, result);
}
SINEW_API void SinewSampleBSpline3x9(const float* ti, const float* pi, float time, float* result)
{
    Sample<3, 9, false>(ti, pi, time, result);
}

// The checked entry for a degree and dimension known only at run time. On any error it logs and
// leaves the result untouched, so a caller that needs a defined value must set one beforehand.
SINEW_API void SinewSampleBSpline(
    int32_t degree, int32_t dimension, bool normalise, const float* ti, const float* pi, float time, float* result)
{
    // Both range checks must come before the table lookup, which they keep within its bounds.
    if (degree < 0 || degree > SinewMaximumDegree) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Degree %d is out of range [0, %d)", degree, SinewMaximumDegree + 1);
        return;
    }
    if (dimension < 0 || dimension > SinewMaximumDimension) {
        SINEW_LOG_ERROR(
            SinewCurveLogMessage, "Dimension %d is out of range [0, %d)", dimension, SinewMaximumDimension + 1);
        return;
    }
    SinewBSplineSampler* sampler = (normalise ? NormalisingSamplers : PlainSamplers)[degree][dimension];
    // A pair can be in range and still have no sampler, for example degree 2 with dimension 5, or
    // dimension 9 with normalising from degree 1 on.
    if (sampler == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Unrecognized degree/dimension combination (%d/%d)", degree, dimension);
        return;
    }
    sampler(ti, pi, time, result);
}

// Needs a pair that has a sampler, because a null entry would be called as it is.
SINEW_API void SinewUncheckedSampleBSpline(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result)
{
    PlainSamplers[degree][dimension](ti, pi, time, result);
}

// From degree 1 on, only dimensions 3 and 4 are allowed here. Degree 0 takes the plain row and
// accepts its dimensions.
SINEW_API void SinewUncheckedSampleBSplineN(
    int32_t degree, int32_t dimension, const float* ti, const float* pi, float time, float* result)
{
    NormalisingSamplers[degree][dimension](ti, pi, time, result);
}

SINEW_API int32_t SinewFindKnot(int32_t knotCount, const float* knots, float time)
{
    return SearchKnots(knots, knotCount, time);
}

SINEW_API int32_t SinewFindCloseKnot(int32_t knotCount, const float* knots, float time, int32_t knotHint)
{
    return SearchKnots(knots, knotCount, time, knotHint);
}

// Gathers the 2 * degree knots around knotIndex and sets ti and pi to the knot at that index. The
// buffers must hold that many knots and controls, or one of each for degree 0, even though they
// may stay unused. The result tells whether the window had to be padded; if so, ti and pi point
// into the buffers.
SINEW_API bool SinewConstructBSplineBuffers(int32_t dimension, const SinewCurve2* prior, const SinewCurve2* curve,
    const SinewCurve2* after, float priorDuration, float curveDuration, float afterDuration, int32_t knotIndex,
    float* knotBuffer, float* controlBuffer, const float** ti, const float** pi, const float* identity)
{
    assert(CurveDefect(curve, dimension) == nullptr);
    const Window window = { dimension, knotBuffer, controlBuffer, identity };
    const int32_t degree = SinewCurveGetDegree(curve);
    if (degree == 0) {
        DegreeZeroWindow(window, curve, knotIndex, ti, pi);
        return false;
    }
    // When looping forwards the last knot is the first knot of the next loop.
    const int32_t knotCount = after ? LoopKnotCount(curve) : SinewCurveGetKnotCount(curve);
    const int32_t width = 2 * degree;
    // With degree 2 and 10 knots, index 5 covers knots 3 to 6 and needs no padding. Index 1 starts
    // at -1, which leaves one slot to fill in front. Index 10, one past the end, is allowed and
    // leaves two slots to fill behind.
    const int32_t first = std::clamp(knotIndex, 0, knotCount) - degree;
    const bool padded = first < 0 || first + width > knotCount;
    const SinewCurveDataDaK32fC32f* plain = SinewCurveGetContentsOfDaK32fC32f(curve);
    // The whole window lies inside plain float data, so nothing is copied.
    if (!padded && plain) {
        *ti = plain->Knots.Items + first + degree;
        *pi = plain->Controls.Items + (first + degree) * dimension;
        return false;
    }
    *ti = knotBuffer + degree;
    *pi = controlBuffer + degree * dimension;
    // Without knots there is nothing for the padding to start from, so the window becomes all
    // identity.
    if (knotCount == 0) {
        for (int32_t slot = 0; slot < width; ++slot)
            window.FillIdentity(slot, 0.0f);
        return true;
    }
    const int32_t before = std::max(-first, 0);
    const int32_t from = std::max(first, 0);
    // At least one real knot is always extracted: the degree is 1 or more here, so from stays
    // below the knot count and at most degree slots lie before it. Both paddings build on that
    // knot and so must run after the extraction.
    const int32_t extracted = std::min(knotCount - from, width - before);
    SinewCurveExtractKnotValues(curve, from, extracted, window.Knots + before, window.ControlAt(before), identity);
    if (!padded)
        return false;
    PadBefore(window, before, prior, priorDuration);
    PadAfter(window, before + extracted - 1, width, after, curveDuration, afterDuration);
    return true;
}

// A quaternion and its negative are the same rotation, but blending two of opposite sign takes the
// long way round. Each one is compared with its predecessor after that one may have been flipped,
// so the sweep must run from the front. The first keeps its sign.
void MakeQuaternionsContinuous(float* quaternions, int32_t count)
{
    for (int32_t i = 1; i < count; ++i) {
        const float* previous = quaternions + 4 * (i - 1);
        float* q = quaternions + 4 * i;
        if (previous[0] * q[0] + previous[1] * q[1] + previous[2] * q[2] + previous[3] * q[3] < 0.0f)
            for (int32_t c = 0; c < 4; ++c)
                q[c] = -q[c];
    }
}

// Evaluates with the curve as its own neighbour on each side that loops; a side that does not loop
// is held at its end knot.
SINEW_API void SinewEvaluateCurveAtKnotIndex(int32_t dimension, bool normalise, bool loopBackwards,
    const SinewCurve2* curve, bool loopForwards, float curveDuration, int32_t knotIndex, float time, float* result,
    const float* identity)
{
    if (SinewCurveIsIdentity(curve)) {
        CopyControl(result, identity, dimension);
        return;
    }
    // A constant curve has the same value at any time, so its first control is the answer and no
    // window is built.
    if (SinewCurveIsConstantOrIdentity(curve)) {
        SinewCurveExtractKnotValue(curve, 0, result, identity);
        return;
    }
    const int32_t degree = SinewCurveGetDegree(curve);
    // The buffers below have fixed sizes, so out-of-range values must not get past this point. The
    // null pointers are harmless, as the sampler returns on the same conditions before reading
    // them.
    if (degree > SinewMaximumDegree || dimension < 0 || dimension > SinewMaximumDimension) {
        SinewSampleBSpline(degree, dimension, normalise, nullptr, nullptr, time, result); // logs why
        return;
    }
    const int32_t knotCount = SinewCurveGetKnotCount(curve);
    float knots[SinewWindowKnotCapacity] = {};
    float controls[SinewWindowControlCapacity];
    const float* ti;
    const float* pi;
    // An index equal to the knot count means the time is beyond the last knot; with 10 knots,
    // index 10 becomes 9 and the last knot's window serves.
    const bool padded = SinewConstructBSplineBuffers(dimension, loopBackwards ? curve : nullptr, curve,
        loopForwards ? curve : nullptr, curveDuration, curveDuration, curveDuration,
        knotIndex == knotCount ? knotCount - 1 : knotIndex, knots, controls, &ti, &pi, identity);
    // Padding may join controls from two loops whose signs disagree, so the first degree + 1
    // slots, from pi[-degree] to pi[0], are aligned. A padded window always lies in the local
    // buffer, so the flips never reach the curve's own data.
    if (padded && normalise && dimension == 4)
        MakeQuaternionsContinuous(controls, degree + 1);
    SinewSampleBSpline(degree, dimension, normalise, ti, pi, time, result);
}

// Finds the knot and leaves the rest to the function above. The time is passed on as given; the
// loop flags only decide what surrounds the curve's ends.
SINEW_API void SinewEvaluateCurveAtT(int32_t dimension, bool normalise, bool loopBackwards, const SinewCurve2* curve,
    bool loopForwards, float curveDuration, float time, float* result, const float* identity)
{
    SinewEvaluateCurveAtKnotIndex(dimension, normalise, loopBackwards, curve, loopForwards, curveDuration,
        SinewCurveFindKnot(curve, time), time, result, identity);
}

// An upper bound for sizing buffers: 10 samples at degree 3 give 40 knots.
SINEW_API int32_t SinewGetMaximumKnotCountForSampleCount(int32_t degree, int32_t sampleCount)
{
    return (degree + 1) * sampleCount;
}

} // namespace sinew
