/*
 * Checks how a change of basis, a 3x3 linear part with an offset, is applied to curves, tracks and
 * whole track groups. A permutation with signs and one scale can be applied to a curve as stored,
 * while anything else needs its controls decoded first, and the first test fixes where that line
 * runs. The later tests build small curves, transform them in place and read them back through
 * Controls. Positions take the linear part directly, while orientations and scale-shears are
 * conjugated with it. The fixture also captures the log, since calls on unsuitable curves report
 * there.
 */
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "tests/ModelFile/Support/CurveFixtures.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class ModelFileBasisConversion : public SinewLogCapture
{
protected:
    // Returns the controls knot after knot, so component i of knot k is at dimension x k + i.
    // Knots are not wanted here, so their pointer is null.
    static std::vector<float> Controls(const SinewCurve2* curve)
    {
        const int32_t count = SinewCurveGetKnotCount(curve) * SinewCurveGetDimension(curve);
        std::vector<float> controls(static_cast<size_t>(count));
        SinewCurveExtractKnotValues(curve, 0, SinewCurveGetKnotCount(curve), nullptr, controls.data(), nullptr);
        return controls;
    }
};

// Takes (x, y, z) to (y, x, -z). Applied twice it gives the identity, so it also serves as its own
// inverse below.
constexpr float kSwap[9] = { 0, 1, 0, 1, 0, 0, 0, 0, -1 };
constexpr float kOffset[3] = { 1, 2, 3 };

} // namespace

TEST_F(ModelFileBasisConversion, DecodingIsNeededOnlyForMoreThanPermutationsSignsAndOneScale)
{
    float swap[9], twice[9] = { 2, 0, 0, 0, 2, 0, 0, 0, 2 }, half[9] = { 0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f };
    // The matrix and its inverse are passed as writable, because the call rewrites them when
    // rounding is asked for, so the constant is copied first.
    std::copy(kSwap, kSwap + 9, swap);
    EXPECT_FALSE(SinewBasisConversionRequiresCurveDecompression(kOffset, swap, nullptr, 0, 0.01f, false));
    EXPECT_FALSE(SinewBasisConversionRequiresCurveDecompression(kOffset, twice, half, 0, 0.01f, false));
    // The 0.1 off the permutation is ten times the tolerance of 0.01, so it counts as a real
    // shear.
    float sheared[9] = { 1, 0.1f, 0, 0, 1, 0, 0, 0, 1 };
    EXPECT_TRUE(SinewBasisConversionRequiresCurveDecompression(kOffset, sheared, nullptr, 0, 0.01f, false));
    // Each axis is kept, but the scales 1, 2 and 1 differ, and one common scale cannot express
    // that.
    float uneven[9] = { 1, 0, 0, 0, 2, 0, 0, 0, 1 };
    EXPECT_TRUE(SinewBasisConversionRequiresCurveDecompression(kOffset, uneven, nullptr, 0, 0.01f, false));
    // Twice the identity would do on its own; it is the inverse that does not belong to it.
    float wrongInverse[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    EXPECT_TRUE(SinewBasisConversionRequiresCurveDecompression(kOffset, twice, wrongInverse, 0, 0.01f, false));
    // Rounding snaps a nearly exact permutation and recomputes the inverse.
    float nearly[9] = { 0, 2.001f, 0.0001f, -1.999f, 0, 0, 0, 0, 2 };
    float inverse[9] = { 0, -0.5f, 0, 0.5f, 0, 0, 0, 0, 0.5f };
    EXPECT_FALSE(SinewBasisConversionRequiresCurveDecompression(kOffset, nearly, nullptr, 0, 0.01f, false));
    EXPECT_EQ(nearly[2], 0.0001f); // untouched without rounding
    EXPECT_FALSE(SinewBasisConversionRequiresCurveDecompression(kOffset, nearly, inverse, 0, 0.01f, true));
    EXPECT_FLOAT_EQ(nearly[1], 2.001f);
    EXPECT_EQ(nearly[2], 0.0f);
    EXPECT_FLOAT_EQ(nearly[3], -2.001f);
    EXPECT_FLOAT_EQ(inverse[3], 1.0f / 2.001f);
}

TEST_F(ModelFileBasisConversion, PositionCurvesMoveWithAndWithoutDecoding)
{
    const std::vector<float> knots = { 0, 1, 2 };
    const std::vector<float> points = { 1, 2, 3, -4, 5, 0.5f, 0, 0, 1 };
    // The same result is expected from a quantised and from a plain float format, though their
    // controls are stored quite differently.
    for (int32_t format : { int32_t(SinewCurveFormatD3K16uC16u), int32_t(SinewCurveFormatDaK32fC32f) }) {
        SCOPED_TRACE(format);
        CurvePtr swapped = BuildCurve(format, 1, 3, knots, points);
        SinewTransformCurveVec3(kOffset, kSwap, 1.0f, 0.01f, swapped.get());
        const std::vector<float> moved = Controls(swapped.get());
        // The first point (1, 2, 3) swaps to (2, 1, -3) and then takes the offset, ending at (3,
        // 3, 0).
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(moved[3 * k + 0], points[3 * k + 1] + 1, 0.01f);
            EXPECT_NEAR(moved[3 * k + 1], points[3 * k + 0] + 2, 0.01f);
            EXPECT_NEAR(moved[3 * k + 2], -points[3 * k + 2] + 3, 0.01f);
        }
        // Rows are stored one after another, so this adds half of y to x. The first point's x
        // becomes 1 + 1 + 1 = 3 and the second's -4 + 2.5 + 1 = -0.5, each with the offset's 1
        // included.
        const float shear[9] = { 1, 0.5f, 0, 0, 1, 0, 0, 0, 1 };
        CurvePtr sheared = BuildCurve(format, 1, 3, knots, points);
        SinewSimilarityTransformCurvePosition(kOffset, shear, nullptr, 1.0f, 0.01f, sheared.get());
        const std::vector<float> decoded = Controls(sheared.get());
        EXPECT_NEAR(decoded[0], 1 + 0.5f * 2 + 1, 0.01f);
        EXPECT_NEAR(decoded[3], -4 + 0.5f * 5 + 1, 0.01f);
    }
}

TEST_F(ModelFileBasisConversion, QuaternionAndScaleShearCurvesAreConjugated)
{
    // L mirrors x: a rotation about z turns the other way.
    const float mirror[9] = { -1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const float s = std::sqrt(0.5f);
    const std::vector<float> knots = { 0, 1 };
    CurvePtr orientation = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 4, knots, { 0, 0, s, s, 0, 0, 0, 1 });
    // The offset has no part in the result, as a rotation has no position to move.
    SinewSimilarityTransformCurveQuaternion(kOffset, mirror, nullptr, 1.0f, 0.01f, orientation.get());
    const std::vector<float> q = Controls(orientation.get());
    EXPECT_NEAR(q[2], -s, 1e-5f);
    EXPECT_NEAR(q[3], s, 1e-5f);

    // A turn of L about z (decoded) turns the rotation axis with it.
    const float turn[9] = { s, -s, 0, s, s, 0, 0, 0, 1 };
    CurvePtr turned = BuildCurve(SinewCurveFormatDaK32fC32f, 0, 4, { 0 }, { s, 0, 0, s });
    SinewSimilarityTransformCurveQuaternion(kOffset, turn, nullptr, 1.0f, 0.01f, turned.get());
    const std::vector<float> axis = Controls(turned.get());
    EXPECT_NEAR(axis[0], 0.5f, 1e-5f);
    EXPECT_NEAR(axis[1], 0.5f, 1e-5f);
    EXPECT_NEAR(axis[3], s, 1e-5f);

    // A scale-shear with 2 in x and 3 in y swaps them under the axis swap.
    CurvePtr scale = BuildCurve(SinewCurveFormatDaK32fC32f, 0, 9, { 0 }, { 2, 0, 0, 0, 3, 0, 0, 0, 1 });
    // Multiplying by the matrix on one side and its inverse on the other swaps the first two
    // diagonal entries. The negative z sign meets itself and cancels, so the last entry stays 1.
    SinewSimilarityTransformCurveScaleShear(kOffset, kSwap, kSwap, 1.0f, 0.01f, scale.get());
    const std::vector<float> m = Controls(scale.get());
    EXPECT_FLOAT_EQ(m[0], 3.0f);
    EXPECT_FLOAT_EQ(m[4], 2.0f);
    EXPECT_FLOAT_EQ(m[8], 1.0f);

    CurvePtr wrong = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 3, knots, { 0, 0, 0, 1, 1, 1 });
    SinewSimilarityTransformCurveQuaternion(kOffset, mirror, nullptr, 1.0f, 0.01f, wrong.get());
    EXPECT_TRUE(Logged("Curve does not have dimension=4"));
}

TEST_F(ModelFileBasisConversion, ReducibleControlsAreFound)
{
    const float identity[4] = { 0, 0, 0, 1 };
    const float unit[8] = { 0, 0, 0, 1, 0, 0, 0, 1 };
    int32_t degree = -1, knotCount = -1;
    // Controls equal to the identity need no knots at all, so degree and knot count both come back
    // as 0. Controls that merely equal one another still need one knot to hold the value.
    EXPECT_TRUE(SinewKnotsAreReducible(
        2, 4, 2, nullptr, unit, identity, 0.001f, SinewQuaternionDifference, &degree, &knotCount));
    EXPECT_EQ(degree, 0);
    EXPECT_EQ(knotCount, 0);
    const float constant[6] = { 1, 2, 3, 1, 2, 3 };
    EXPECT_TRUE(SinewKnotsAreReducible(
        2, 3, 2, nullptr, constant, identity, 0.001f, SinewEuclideanDifference, &degree, &knotCount));
    EXPECT_EQ(knotCount, 1);
    const float moving[6] = { 1, 2, 3, 1, 2, 4 };
    EXPECT_FALSE(SinewKnotsAreReducible(
        2, 3, 2, nullptr, moving, identity, 0.001f, SinewEuclideanDifference, &degree, &knotCount));
    // A refusal writes the curve's own degree back, replacing the 0 left by the earlier calls.
    EXPECT_EQ(degree, 2);
    float toIdentity = 0, toFirst = 0;
    // The largest distance from the first control is 4 - 3 = 1. Without an identity to compare
    // with, that distance comes back huge, so no ordinary tolerance takes the controls for the
    // identity.
    SinewGetVectorDifferences(3, 2, moving, nullptr, SinewEuclideanDifference, &toIdentity, &toFirst);
    EXPECT_FLOAT_EQ(toFirst, 1.0f);
    EXPECT_FLOAT_EQ(toIdentity, 1.9140881e38f);
    SinewGetVectorDifferences(3, 2, moving, nullptr, SinewAbsoluteDifference, &toIdentity, &toFirst);
    EXPECT_FLOAT_EQ(toFirst, 1.0f);
    EXPECT_FALSE(SinewCurveIsReducible(nullptr, identity, 0.1f, SinewEuclideanDifference, &degree, &knotCount));
    EXPECT_TRUE(Logged("Curve is not allowed to be 0"));
}

TEST_F(ModelFileBasisConversion, InitialTransformIsRemovedOnlyFromUncompressedCurves)
{
    const std::vector<float> knots = { 0, 1 };
    CurvePtr position = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 3, knots, { 1, 2, 3, 2, 2, 3 });
    CurvePtr orientation = BuildCurve(SinewCurveFormatD4nK8uC7u, 1, 4, knots, { 0, 0, 0, 1, 0, 0, 0, 1 });
    CurvePtr identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    ASSERT_TRUE(SinewCurveIsIdentity(identity.get()));
    SinewTransformTrack track {};
    // These assignments copy only the curve records. The data is still shared with the curves
    // built above, which therefore have to outlive the track.
    track.PositionCurve = *position;
    track.OrientationCurve = *orientation;
    track.ScaleShearCurve = *identity;
    SinewRemoveTrackInitialTransform(&track);
    EXPECT_TRUE(Logged("Track contains compressed orientation curve type - can't remove initial transform"));
    // One unsuitable curve stops the whole operation, so the position must not have been moved
    // already.
    EXPECT_FLOAT_EQ(Controls(&track.PositionCurve)[0], 1.0f);

    track.OrientationCurve = *identity;
    SinewRemoveTrackInitialTransform(&track);
    // Removing the initial position subtracts the first control from both: (1, 2, 3) becomes zero
    // and (2, 2, 3) becomes (1, 0, 0).
    const std::vector<float> moved = Controls(&track.PositionCurve);
    EXPECT_NEAR(moved[0], 0.0f, 1e-6f);
    EXPECT_NEAR(moved[2], 0.0f, 1e-6f);
    EXPECT_NEAR(moved[3], 1.0f, 1e-6f);
}

// Swapping x and y and doubling: bones move with the linear part alone, the
// loop's bases stay unit length while its radius and climb take the scale,
// and the group's placement moves whole, the offset included.
TEST_F(ModelFileBasisConversion, TrackGroupsMoveTheirTracksLoopAndPlacement)
{
    const float linear[9] = { 0, 2, 0, 2, 0, 0, 0, 0, 2 };
    const float inverse[9] = { 0, 0.5f, 0, 0.5f, 0, 0, 0, 0, 0.5f };
    const float s = std::sqrt(0.5f);
    CurvePtr position = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 3, { 0, 1 }, { 1, 0, 0, 0, 0, 1 });
    CurvePtr orientation = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    // Conjugation cancels the doubling, so the diagonal 1, 2, 3 only swaps its first two entries
    // and becomes 2, 1, 3.
    CurvePtr scaleShear = BuildCurve(SinewCurveFormatDaK32fC32f, 0, 9, { 0 }, { 1, 0, 0, 0, 2, 0, 0, 0, 3 });
    SinewTransformTrack track { "root", 0, *orientation, *position, *scaleShear };
    SinewPeriodicLoop loop { 5, 0.5f, 7, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    SinewTrackGroup group {};
    // The group refers to the local track and loop by pointer, so the call's changes are read from
    // those locals afterwards.
    group.TransformTracks = { 1, &track };
    group.LoopTranslation[0] = 1;
    group.LoopTranslation[1] = 2;
    group.LoopTranslation[2] = 3;
    group.PeriodicLoop = &loop;
    group.InitialPlacement = { SinewHasPosition | SinewHasOrientation | SinewHasScaleShear, { 1, 0, 0 }, { 0, 0, s, s },
        { { 1, 0, 0 }, { 0, 2, 0 }, { 0, 0, 3 } } };

    SinewSimilarityTransformTrackGroup(&group, kOffset, linear, inverse, 0, 0.01f);

    EXPECT_EQ(ErrorCount(), 0); // the identity orientation curve is left alone
    const std::vector<float> moved = Controls(&track.PositionCurve);
    const std::vector<float> expectedMoved = { 0, 2, 0, 0, 0, 2 };
    for (size_t i = 0; i < expectedMoved.size(); ++i)
        EXPECT_NEAR(moved[i], expectedMoved[i], 1e-5f) << i;
    const std::vector<float> scaled = Controls(&track.ScaleShearCurve);
    EXPECT_NEAR(scaled[0], 2, 1e-5f);
    EXPECT_NEAR(scaled[4], 1, 1e-5f);
    EXPECT_NEAR(scaled[8], 3, 1e-5f);

    // The loop translation (1, 2, 3) becomes (4, 2, 6) without the offset, while the placement (1,
    // 0, 0) becomes (0, 2, 0) plus the offset, (1, 4, 3).
    const struct
    {
        const char* name;
        const float* actual;
        float expected[3];
    } vectors[] = { { "loop translation", group.LoopTranslation, { 4, 2, 6 } }, { "basis x", loop.BasisX, { 0, 1, 0 } },
        { "basis y", loop.BasisY, { 1, 0, 0 } }, { "axis", loop.Axis, { 0, 0, 1 } },
        { "placement", group.InitialPlacement.Position, { 1, 4, 3 } } };
    for (const auto& v : vectors) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(v.actual[i], v.expected[i], 1e-5f) << v.name << " " << i;
    }
    EXPECT_FLOAT_EQ(loop.Radius, 10);
    EXPECT_FLOAT_EQ(loop.dZ, 14);
    // An angle has no length, so the scale that doubles radius and climb leaves it alone.
    EXPECT_FLOAT_EQ(loop.dAngle, 0.5f);
    // Mirrored by the swap, the quarter turn about z turns the other way.
    const float* q = group.InitialPlacement.Orientation;
    // A quaternion and its negative are the same rotation, so the sign is settled by making w
    // positive before comparing.
    const float sign = q[3] < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * q[2], -s, 1e-5f);
    EXPECT_NEAR(sign * q[3], s, 1e-5f);
    EXPECT_NEAR(group.InitialPlacement.ScaleShear[0][0], 2, 1e-5f);
    EXPECT_NEAR(group.InitialPlacement.ScaleShear[1][1], 1, 1e-5f);
    EXPECT_NEAR(group.InitialPlacement.ScaleShear[2][2], 3, 1e-5f);
}
