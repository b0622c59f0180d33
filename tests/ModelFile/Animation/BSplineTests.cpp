/*
 * Checks spline evaluation from the bottom up: the samplers that blend one window of knots and
 * controls, the dispatcher that picks a sampler by degree and dimension, the builder that gathers
 * a window around a knot, and the curve evaluation and knot search on top. A sampler gets a
 * pointer to the knot that ends the span and one to the window's last control, and reads back from
 * both. The window builder points straight into a plain curve where it can, and otherwise fills
 * the caller's buffers from the curve and its neighbours.
 */
#include "tests/ModelFile/Support/CurveFixtures.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Weights of a sampler, read off by sampling unit controls one at a time.
template <int Count>
void ExpectWeights(SinewBSplineSampler* sampler, const float* ti, float time, const float (&expected)[Count])
{
    // Sampling is linear in the controls, so a single 1 among zeros gives back the weight of its
    // own control. The sampler takes the address of the window's last control, hence Count - 1.
    // The result starts at -1, which no expected weight equals, so a sampler that writes nothing
    // fails.
    for (int i = 0; i < Count; ++i) {
        float controls[Count] = {};
        controls[i] = 1.0f;
        float result = -1.0f;
        sampler(ti, controls + Count - 1, time, &result);
        EXPECT_NEAR(result, expected[i], 1e-6f) << "weight " << i;
    }
}

} // namespace

TEST(BSplineSamplers, BlendTheWindowWithBasisWeights)
{
    const float linearKnots[2] = { 0.0f, 2.0f };
    const float linearControls[2] = { 10.0f, 20.0f };
    float result = 0.0f;
    // Time 0.5 is a quarter of the way through the span from 0 to 2: 10 + 0.25 x 10 = 12.5.
    SinewSampleBSpline1x1(linearKnots + 1, linearControls + 1, 0.5f, &result);
    EXPECT_FLOAT_EQ(result, 12.5f);

    const float quadraticKnots[4] = { 0, 1, 2, 3 };
    // The span runs from ti[-1] = 1 to ti[0] = 2, so 1.5 is its middle and the weights are
    // symmetric. Degree 2 needs two knots on either side of the span's middle, which is why four
    // are given and ti is the third.
    ExpectWeights<3>(SinewSampleBSpline2x1, quadraticKnots + 2, 1.5f, { 0.125f, 0.75f, 0.125f });

    const float cubicKnots[6] = { 0, 1, 2, 3, 4, 5 };
    ExpectWeights<4>(SinewSampleBSpline3x1, cubicKnots + 3, 2.5f, { 1 / 48.0f, 23 / 48.0f, 23 / 48.0f, 1 / 48.0f });
}

TEST(BSplineSamplers, EveryDimensionBlendsEveryComponent)
{
    const float knots[6] = { 0, 1, 2, 3, 4, 5 };
    SinewBSplineSampler* samplers[] = { SinewSampleBSpline3x1, SinewSampleBSpline3x2, SinewSampleBSpline3x3,
        SinewSampleBSpline3x4, SinewSampleBSpline3x9 };
    const int dimensions[] = { 1, 2, 3, 4, 9 };
    for (int s = 0; s < 5; ++s) {
        const int d = dimensions[s];
        float controls[4 * 9];
        // Basis weights add up to 1, so blending equal controls has to return that control. As
        // component j holds the value j, a skipped or misplaced component shows up in the result.
        // Controls are packed without gaps, so the last of the four starts at 3 x d.
        for (int i = 0; i < 4 * d; ++i)
            controls[i] = static_cast<float>(i % d); // every control equals (0, 1, ..., d-1)
        float result[9] = {};
        samplers[s](knots + 3, controls + 3 * d, 2.5f, result);
        for (int j = 0; j < d; ++j)
            EXPECT_NEAR(result[j], static_cast<float>(j), 1e-5f) << "dimension " << d;
    }
}

TEST(BSplineSamplers, NormalisingTakesOneNewtonStep)
{
    const float knots[2] = { 0.0f, 1.0f };
    const float same[8] = { 0, 0.6f, 0, 0.8f, 0, 0.6f, 0, 0.8f };
    float q[4];
    // 0.36 + 0.64 is already unit length, so the correction has to leave the blend as it is.
    SinewSampleBSpline1x4n(knots + 1, same + 4, 0.5f, q);
    EXPECT_NEAR(q[1], 0.6f, 1e-6f);
    EXPECT_NEAR(q[3], 0.8f, 1e-6f);

    const float apart[8] = { 1, 0, 0, 0, 0, 1, 0, 0 };
    // The blend is (0.5, 0.5, 0, 0) with squared length 0.5. One Newton step scales it by (3 -
    // 0.5) / 2 = 1.25, giving 0.625, where an exact normalisation would give about 0.707.
    SinewSampleBSpline1x4n(knots + 1, apart + 4, 0.5f, q);
    EXPECT_FLOAT_EQ(q[0], 0.625f);
    EXPECT_FLOAT_EQ(q[1], 0.625f);
}

TEST(BSplineSamplers, ZeroSpansGiveTheFirstControlNotNaN)
{
    const float clamped[6] = { 0, 0, 0, 0, 1, 2 };
    float result = -1.0f;
    const float controls[4] = { 5, 6, 7, 8 };
    // Here ti[-1] and ti[0] are both 0, so the span has no length and dividing by it would give
    // NaN.
    SinewSampleBSpline3x1(clamped + 3, controls + 3, -0.5f, &result);
    EXPECT_FALSE(std::isnan(result));
    SinewSampleBSpline1x1(clamped + 1, controls + 1, -0.5f, &result);
    EXPECT_EQ(result, 5.0f);
    const float repeated[4] = { 1, 1, 1, 1 };
    SinewSampleBSpline2x1(repeated + 2, controls + 2, 1.0f, &result);
    EXPECT_EQ(result, 5.0f);
}

class BSplineDispatch : public SinewLogCapture
{
};

// A refusal shows only in the log and in the untouched result, as the dispatcher is called here
// without a return value to test. The -7 has to survive all three refused calls, which fail on the
// pair, the degree and the dimension in turn.
TEST_F(BSplineDispatch, RefusesPairsWithoutASamplerAndWritesNothing)
{
    const float knots[2] = { 0, 1 };
    const float controls[2] = { 1, 2 };
    float result = -7.0f;
    SinewSampleBSpline(2, 1, true, knots + 1, controls + 1, 0.5f, &result);
    EXPECT_TRUE(Logged("Unrecognized degree/dimension combination (2/1)"));
    SinewSampleBSpline(4, 1, false, knots + 1, controls + 1, 0.5f, &result);
    EXPECT_TRUE(Logged("Degree 4 is out of range [0, 4)"));
    SinewSampleBSpline(1, 10, false, knots + 1, controls + 1, 0.5f, &result);
    EXPECT_TRUE(Logged("Dimension 10 is out of range [0, 10)"));
    EXPECT_EQ(result, -7.0f);

    SinewSampleBSpline(1, 1, false, knots + 1, controls + 1, 0.5f, &result);
    EXPECT_EQ(result, 1.5f);
    // Degree 0 has nothing to blend: the answer is the control that the pointer names, here the
    // second one. Asking for normalisation does not change it.
    SinewSampleBSpline(0, 1, true, knots + 1, controls + 1, 0.5f, &result);
    EXPECT_EQ(result, 2.0f);
}

namespace {

// Buffers for one window and the pointers a sampler would be given. When Padded is true, Ti and Pi
// refer to the buffers; otherwise they refer to the curve's own arrays, so the curve must outlive
// them.
struct BuiltWindow
{
    float Knots[SinewWindowKnotCapacity] = {};
    float Controls[SinewWindowControlCapacity] = {};
    const float* Ti = nullptr;
    const float* Pi = nullptr;
    bool Padded = false;
};

// A quadratic curve of 4 knots at 0, 1, 2, 3 whose controls are 10 x knot
// index, in a format that must be decoded into the buffers.
CurvePtr LoopingCurve()
{
    return BuildCurve(SinewCurveFormatDaK16uC16u, 2, 1, { 0, 1, 2, 3 }, { 0, 10, 20, 30 });
}

BuiltWindow Build(const SinewCurve2* curve, bool loopBackwards, bool loopForwards, int32_t knotIndex, float duration,
    int32_t dimension = 1)
{
    BuiltWindow w;
    // Looping is expressed by passing the curve as its own neighbour, and a null neighbour asks
    // for clamping instead. All three curves then share one duration, which is the shift applied
    // to a neighbour's knots.
    w.Padded = SinewConstructBSplineBuffers(dimension, loopBackwards ? curve : nullptr, curve,
        loopForwards ? curve : nullptr, duration, duration, duration, knotIndex, w.Knots, w.Controls, &w.Ti, &w.Pi,
        SinewCurveIdentityPosition);
    return w;
}

} // namespace

TEST(BSplineWindows, LoopingWindowsWrapIntoTheCurve)
{
    // A quadratic window around knot i takes knots i - 2 to i + 1. Going back from knot 1, index
    // -1 becomes the previous loop's knot 2 at 2 - 3 = -1 with control 20; its last knot is
    // skipped because it coincides with this loop's first. Going forwards from knot 3, time 3
    // carries the next loop's first control 0 instead of 30, and the knot after it is 1 + 3 = 4.
    const CurvePtr curve = LoopingCurve();
    const struct
    {
        bool Backwards, Forwards;
        int32_t Knot;
        float Knots[4], Controls[4];
    } cases[] = {
        { true, false, 1, { -1, 0, 1, 2 }, { 20, 0, 10, 20 } },
        { false, true, 3, { 1, 2, 3, 4 }, { 10, 20, 0, 10 } },
        { false, false, 1, { 0, 0, 1, 2 }, { 0, 0, 10, 20 } }, // clamped: the first knot repeats
        { false, false, 3, { 1, 2, 3, 3 }, { 10, 20, 30, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Knot);
        const BuiltWindow w = Build(curve.get(), c.Backwards, c.Forwards, c.Knot, 3.0f);
        EXPECT_TRUE(w.Padded);
        EXPECT_EQ(w.Ti, w.Knots + 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(w.Knots[i], c.Knots[i], 1e-3f) << i;
            EXPECT_NEAR(w.Controls[i], c.Controls[i], 1e-3f) << i;
        }
    }
}

TEST(BSplineWindows, InsideThePlainCurveTheWindowPointsIntoIt)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 2, { 0, 1, 2 }, { 0, 0, 1, 1, 2, 2 });
    // A linear window around knot 1 needs only knots 0 and 1, which both exist, so nothing is
    // copied. The control pointer moves by the dimension: knot 1 x 2 floats.
    const BuiltWindow w = Build(curve.get(), false, false, 1, 2.0f, 2);
    const auto* data = SinewCurveGetContentsOfDaK32fC32f(curve.get());
    EXPECT_FALSE(w.Padded);
    EXPECT_EQ(w.Ti, data->Knots.Items + 1);
    EXPECT_EQ(w.Pi, data->Controls.Items + 2);
}

TEST(BSplineWindows, AnIdentityNeighbourContributesTheIdentity)
{
    const CurvePtr curve = LoopingCurve();
    const CurvePtr identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 1, {}, {});
    BuiltWindow w;
    const float one = 1.0f;
    // The identity neighbour has no knots of its own, so its places are spaced by its duration of
    // 5, giving -10 and -5 before the curve, and its controls come from the value the caller
    // passes last.
    w.Padded = SinewConstructBSplineBuffers(
        1, identity.get(), curve.get(), nullptr, 5.0f, 3.0f, 5.0f, 0, w.Knots, w.Controls, &w.Ti, &w.Pi, &one);
    EXPECT_TRUE(w.Padded);
    EXPECT_NEAR(w.Knots[0], -10.0f, 1e-3f);
    EXPECT_NEAR(w.Knots[1], -5.0f, 1e-3f);
    EXPECT_EQ(w.Controls[0], 1.0f);
    EXPECT_EQ(w.Controls[1], 1.0f);
}

TEST(BSplineCurves, EvaluationPicksTheSpanAndLoopsAtTheEnds)
{
    // A linear ramp: value = 10 x time.
    const CurvePtr ramp = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 1, { 0, 1, 2, 3 }, { 0, 10, 20, 30 });
    float value = 0.0f;
    SinewEvaluateCurveAtT(1, false, false, ramp.get(), false, 3.0f, 1.25f, &value, SinewCurveIdentityPosition);
    EXPECT_FLOAT_EQ(value, 12.5f);
    // Index 4 is one past the last knot, yet time 2.5 must still be answered from the span between
    // 2 and 3: 20 + 0.5 x 10 = 25.
    SinewEvaluateCurveAtKnotIndex(
        1, false, false, ramp.get(), false, 3.0f, 4, 2.5f, &value, SinewCurveIdentityPosition);
    EXPECT_FLOAT_EQ(value, 25.0f);

    // Before the first knot of a clamped curve: the first value, not NaN.
    const CurvePtr quadratic = BuildCurve(SinewCurveFormatDaK32fC32f, 2, 1, { 0, 1, 2, 3 }, { 4, 10, 20, 30 });
    SinewEvaluateCurveAtT(1, false, false, quadratic.get(), false, 3.0f, -0.5f, &value, SinewCurveIdentityPosition);
    EXPECT_FALSE(std::isnan(value));

    const CurvePtr constant = BuildCurve(SinewCurveFormatD3Constant32f, 0, 3, {}, { 1, 2, 3 });
    float point[3] = {};
    // Time 9 lies well past the duration of 3, which makes no difference to a curve with a single
    // control.
    SinewEvaluateCurveAtT(3, false, true, constant.get(), true, 3.0f, 9.0f, point, SinewCurveIdentityPosition);
    EXPECT_EQ(point[2], 3.0f);

    const CurvePtr identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    float q[4] = {};
    SinewEvaluateCurveAtT(4, true, true, identity.get(), true, 3.0f, 1.0f, q, SinewCurveIdentityOrientation);
    EXPECT_EQ(q[3], 1.0f);
}

TEST(BSplineCurves, LoopedQuaternionsTakeTheShortWayRound)
{
    // q and -q are the same rotation; the padded window must not blend
    // through zero when the loop joins them.
    const std::vector<float> controls = { 0, 0, 0, -1, 0, 0.2f, 0, 0.98f, 0, 0, 0, 1 };
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 4, { 0, 1, 2 }, controls);
    float q[4];
    // Time 1.5 is halfway between 0.98 and the loop's joining control, whose w is -1. Blended as
    // they stand, w would nearly cancel and leave a length near 0.1; with one of them negated the
    // length stays close to 1.
    SinewEvaluateCurveAtT(4, true, true, curve.get(), true, 2.0f, 1.5f, q, SinewCurveIdentityOrientation);
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    EXPECT_NEAR(length, 1.0f, 0.05f);
}

TEST(BSplineCurves, KnotSearchOverReals)
{
    const float knots[4] = { 0, 1, 1, 2 };
    // The search answers the first knot later than the time, so both knots at 1 are passed over.
    // With no later knot it answers the last index, and with no knots 0.
    EXPECT_EQ(SinewFindKnot(4, knots, 1.0f), 3);
    EXPECT_EQ(SinewFindKnot(4, knots, -5.0f), 0);
    EXPECT_EQ(SinewFindCloseKnot(4, knots, 7.0f, 2), 3);
    EXPECT_EQ(SinewFindKnot(0, nullptr, 1.0f), 0);
    EXPECT_EQ(SinewGetMaximumKnotCountForSampleCount(2, 10), 30);
}

// A hint only saves the search: from any hint, good, stale or out of range,
// the close search answers what the search answers, runs of equal knots
// and times outside the knots included; a curve's close search too.
TEST(BSplineCurves, CloseKnotSearchAnswersAsTheSearchFromAnyHint)
{
    // Each count takes a prefix of these knots, so the run of three equal knots is also met at the
    // end of the array. The time steps are exact in binary, so they hit the knots themselves and
    // not just the gaps, and the hints reach past both ends.
    const float knots[6] = { 0, 0.5f, 1, 1, 1, 2.5f };
    for (int32_t count = 1; count <= 6; ++count)
        for (float time = -1.0f; time < 3.0f; time += 0.25f)
            for (int32_t hint = -2; hint <= count + 1; ++hint)
                ASSERT_EQ(SinewFindCloseKnot(count, knots, time, hint), SinewFindKnot(count, knots, time))
                    << count << " knots, time " << time << ", hint " << hint;
    const CurvePtr quantised
        = BuildCurve(SinewCurveFormatD3K16uC16u, 1, 3, { 0, 0.5f, 1, 1, 2.5f }, std::vector<float>(15, 1.0f));
    for (float time = -1.0f; time < 3.0f; time += 0.125f)
        for (int32_t hint = -1; hint <= 5; ++hint)
            ASSERT_EQ(SinewCurveFindCloseKnot(quantised.get(), time, hint), SinewCurveFindKnot(quantised.get(), time))
                << "time " << time << ", hint " << hint;
}
