/*
 * Checks the stored curve formats: encoding and decoding, knot search, quantisation, the curve
 * builder, edits in place and validation. AllFormats supplies, for each format that stores
 * controls, data it can hold and the error it may make, and the broad tests loop over that table.
 * Curves are made through a builder that is begun, given its arrays and then ended; ending
 * consumes the builder whether or not it succeeds. Narrower tests read or overwrite the stored
 * records directly to pin down exact bits. The last test damages curves from a fixed random
 * sequence and decodes only those the validator accepts.
 */
#include "tests/ModelFile/Support/CurveFixtures.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Controls for knot k of n that a format can hold.
using ControlMaker = std::function<std::vector<float>(int k)>;

// Component i stays between -(i + 1) and i + 1. Two components therefore span at most 4 and three
// at most 6, which is where the numerators 4 and 6 in the table's tolerances come from.
std::vector<float> Vector(int k, int dimension)
{
    std::vector<float> control;
    for (int i = 0; i < dimension; ++i)
        control.push_back(std::sin(0.7f * k + i) * (i + 1));
    return control;
}

// The D4n cases need unit quaternions, hence the division by the length. Over the five knots the
// largest component changes from w to x: at k = 0 it is w, at k = 4 x is about 0.93 before scaling
// against 0.5 for w.
std::vector<float> Quaternion(int k)
{
    float q[4] = { std::sin(0.3f * k), -0.4f * std::cos(0.5f * k), 0.2f, 0.9f - 0.1f * k };
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return { q[0] / length, q[1] / length, q[2] / length, q[3] / length };
}

std::vector<float> Diagonal(float a, float b, float c)
{
    return { a, 0, 0, 0, b, 0, 0, 0, c };
}

// One row of the table the looping tests share: how to build a curve of a format, and how far
// decoded values may lie from what went in.
struct FormatCase
{
    int32_t Format;
    int32_t Dimension;
    int32_t KnotCount; // as built; constants keep one
    // Called with the knot's index; returns Dimension values.
    ControlMaker Control;
    float KnotTolerance; // negative: the format stores no knots
    // An absolute error, for the value ranges the maker produces.
    float ControlTolerance;
};

const float exact = 0.0f;
// The error of a stored knot as a fraction of the last knot's time, so a test multiplies it by the
// length of its curve. It is a little wider than one step in 65535 because the stored knot scale
// is itself shortened.
const float knots16 = 1.0f / 65000.0f;
const float knots8 = 1.0f / 250.0f;

std::vector<FormatCase> AllFormats()
{
    const auto vector2 = [](int k) { return Vector(k, 2); };
    const auto vector3 = [](int k) { return Vector(k, 3); };
    // Points on one straight line, as the D3I1 cases need: k = 0 gives (1, 2, 3) and k = 2 gives
    // (2, 0, 7).
    const auto line = [](int k) { return std::vector<float> { 1.0f + 0.5f * k, 2.0f - 1.0f * k, 3.0f + 2.0f * k }; };
    // One value along the whole diagonal for the D9I1 cases; the next maker lets the three entries
    // differ for the D9I3 cases.
    const auto uniform = [](int k) { return Diagonal(1.0f + 0.1f * k, 1.0f + 0.1f * k, 1.0f + 0.1f * k); };
    const auto diagonal = [](int k) { return Diagonal(1.0f + 0.1f * k, 2.0f - 0.2f * k, 0.5f); };
    // Constants have a single knot and the keyframed format a negative knot tolerance, and the
    // tests branch on both. The identity format is absent because it stores no control to compare,
    // and it has a test of its own.
    return {
        { SinewCurveFormatDaKeyframes32f, 3, 5, vector3, -1.0f, exact },
        { SinewCurveFormatDaK32fC32f, 3, 5, vector3, exact, exact },
        { SinewCurveFormatDaConstant32f, 2, 1, vector2, exact, exact },
        { SinewCurveFormatD3Constant32f, 3, 1, vector3, exact, exact },
        { SinewCurveFormatD4Constant32f, 4, 1, Quaternion, exact, exact },
        { SinewCurveFormatDaK16uC16u, 2, 5, vector2, knots16, 4.0f / 65535 },
        { SinewCurveFormatDaK8uC8u, 2, 5, vector2, knots8, 4.0f / 255 },
        { SinewCurveFormatD4nK16uC15u, 4, 5, Quaternion, knots16, 2e-4f },
        { SinewCurveFormatD4nK8uC7u, 4, 5, Quaternion, knots8, 2e-2f },
        { SinewCurveFormatD3K16uC16u, 3, 5, vector3, knots16, 6.0f / 65535 },
        { SinewCurveFormatD3K8uC8u, 3, 5, vector3, knots8, 6.0f / 255 },
        { SinewCurveFormatD9I1K16uC16u, 9, 5, uniform, knots16, 1.0f / 65535 },
        { SinewCurveFormatD9I3K16uC16u, 9, 5, diagonal, knots16, 1.0f / 65535 },
        { SinewCurveFormatD9I1K8uC8u, 9, 5, uniform, knots8, 1.0f / 255 },
        { SinewCurveFormatD9I3K8uC8u, 9, 5, diagonal, knots8, 1.0f / 255 },
        { SinewCurveFormatD3I1K32fC32f, 3, 5, line, exact, 1e-5f },
        { SinewCurveFormatD3I1K16uC16u, 3, 5, line, knots16, 10.0f / 65535 },
        { SinewCurveFormatD3I1K8uC8u, 3, 5, line, knots8, 10.0f / 255 },
    };
}

// Knots at spacing apart from firstKnot on, and the case's controls.
struct KnotsAndControls
{
    std::vector<float> Knots;
    std::vector<float> Controls;
};

KnotsAndControls SampleData(const FormatCase& c, float firstKnot, float spacing)
{
    KnotsAndControls data;
    // Knots are made for each case, including formats that store none; leaving them out is up to
    // the caller. With five knots from 0 at spacing 0.3 the last lies at 1.2.
    for (int k = 0; k < c.KnotCount; ++k) {
        data.Knots.push_back(firstKnot + spacing * k);
        for (float value : c.Control(k))
            data.Controls.push_back(value);
    }
    return data;
}

} // namespace

// Every format encodes what the builder is given and decodes it back within
// the format's quantisation.
TEST(CurveFormats, EveryFormatRoundTripsItsKnotsAndControls)
{
    for (const FormatCase& c : AllFormats()) {
        SCOPED_TRACE(c.Format);
        const auto [knots, controls] = SampleData(c, 0.0f, 0.3f);
        // Constants are built without knots yet report a knot at 0. Starting the samples at 0 lets
        // the exact comparison below hold for them too.
        const bool storesKnots = c.KnotTolerance >= 0.0f && c.KnotCount > 1;
        const int32_t degree = c.KnotTolerance < 0.0f ? 0 : 1;
        const CurvePtr curve
            = BuildCurve(c.Format, degree, c.Dimension, storesKnots ? knots : std::vector<float>(), controls);
        ASSERT_NE(curve, nullptr);
        EXPECT_TRUE(SinewCurveIsWellFormed(curve.get(), c.Dimension));
        EXPECT_EQ(SinewCurveGetKnotCount(curve.get()), c.KnotCount);
        EXPECT_EQ(SinewCurveGetDimension(curve.get()), c.Dimension);
        EXPECT_EQ(SinewCurveGetDegree(curve.get()), degree);

        // The -99 marks knots that decoding did not write, which is what the keyframed format must
        // leave behind.
        std::vector<float> gotKnots(c.KnotCount, -99.0f), gotControls(controls.size());
        SinewCurveExtractKnotValues(
            curve.get(), 0, c.KnotCount, gotKnots.data(), gotControls.data(), SinewCurveIdentityPosition);
        for (int k = 0; k < c.KnotCount; ++k) {
            // The factor 1.2 is the time of the last knot, which sets the size of a quantised
            // step.
            if (c.KnotTolerance >= 0.0f)
                EXPECT_NEAR(gotKnots[k], knots[k], c.KnotTolerance * 1.2f) << "knot " << k;
            else
                EXPECT_EQ(gotKnots[k], -99.0f) << "knot " << k;
        }
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_NEAR(gotControls[i], controls[i], c.ControlTolerance + 1e-6f) << "value " << i;
        // The close search ignores its hint in every format.
        for (const float time : { -1.0f, 0.1f, 0.35f, 5.0f })
            EXPECT_EQ(
                SinewCurveFindCloseKnot(curve.get(), time, c.KnotCount - 1), SinewCurveFindKnot(curve.get(), time));
    }
}

// A unit quaternion whose largest component is index, negative when asked:
// every left-out index and sign a quantised quaternion can store.
std::vector<float> LargestAt(int index, bool negative, int k)
{
    std::vector<float> q = { 0.3f * std::sin(0.9f * k), 0.2f - 0.05f * k, 0.25f * std::cos(0.4f * k), -0.1f };
    // For the knots used here, 0 to 7, the other components stay within 0.3 in size. The chosen
    // one is therefore still the largest after normalising, whatever its sign.
    q[size_t(index)] = negative ? -0.85f : 0.85f;
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (float& value : q)
        value /= length;
    return q;
}

// Four curves of a format decoded side by side give, lane by lane, the very
// knot and control of decoding each curve alone, and as key where the knot
// search's span of that knot ends; lanes not asked for keep what they held.
// The curves differ in knots, ranges and (quaternions) left-out components.
TEST(CurveFormats, FourCurvesDecodeSideBySideAsEachAlone)
{
    constexpr int32_t knotCount = 8;
    for (const FormatCase& c : AllFormats()) {
        // Formats without a side-by-side decoder leave this pointer null and are passed over.
        const sinew::CurveFormat& format = *sinew::CurveFormats[c.Format];
        if (format.ExtractKnotLanes == nullptr)
            continue;
        SCOPED_TRACE(format.Name);
        std::vector<CurvePtr> curves;
        sinew::KnotLanes lanes = {};
        for (int lane = 0; lane < 4; ++lane) {
            std::vector<float> knots, controls;
            for (int k = 0; k < knotCount; ++k) {
                // Each lane has its own start and spacing: lane 0 runs 0, 0.25, 0.5 and lane 3
                // runs 0.3, 0.7, 1.1. A decoder that used one lane's knot scale for all four would
                // be caught.
                knots.push_back(0.1f * lane + (0.25f + 0.05f * lane) * k);
                // Adding the lane makes the four quaternions at one knot index each leave out a
                // different component, and every third one has a negative largest component.
                const std::vector<float> control
                    = c.Dimension == 4 ? LargestAt((k + lane) % 4, (k + lane) % 3 == 0, k) : c.Control(k + 3 * lane);
                controls.insert(controls.end(), control.begin(), control.end());
            }
            curves.push_back(BuildCurve(c.Format, 1, c.Dimension, knots, controls));
            // Binding fills one lane of the shared structure, so four calls have to come before
            // any decoding. The curves stay in the vector because each is also decoded alone for
            // comparison.
            format.BindKnotLane(curves.back().get(), lane, lanes);
        }
        // Indices start at 1 because the knot before is decoded too, and end at 6, one short of
        // the last knot. The lanes ask for different knots, and the last set also has two lanes on
        // the same index.
        const int32_t indexSets[][4] = { { 1, 2, 3, 4 }, { 6, 1, 5, 2 }, { 3, 3, 6, 1 } };
        // Bit i asks for lane i, so 1 to 15 covers each choice of at least one lane.
        for (uint32_t laneBits = 1; laneBits < 16; ++laneBits) {
            for (const auto& index : indexSets) {
                const float held = -7.0f;
                // Nine is the widest dimension in the table. Everything starts at the held value
                // so that a write to a lane not asked for is visible.
                sinew::Lanes knot = sinew::Splat(held), key = sinew::Splat(held), controls[9];
                for (sinew::Lanes& control : controls)
                    control = sinew::Splat(held);
                format.ExtractKnotLanes(lanes, index, laneBits, c.Dimension, &knot, &key, controls);
                for (int lane = 0; lane < 4; ++lane) {
                    SCOPED_TRACE("lane " + std::to_string(lane) + " of " + std::to_string(laneBits));
                    float expectedKnot[1], expected[9];
                    format.ExtractKnotValues(
                        curves[size_t(lane)].get(), index[lane], 1, expectedKnot, expected, nullptr);
                    const bool asked = (laneBits >> lane) & 1;
                    EXPECT_EQ(knot[lane], asked ? expectedKnot[0] : held);
                    for (int j = 0; j < c.Dimension; ++j) {
                        const float got = controls[j][lane];
                        // Comparing bytes is stricter than comparing floats: it also tells 0 from
                        // -0, so the lanes must reproduce the single decoder's result bit for bit.
                        EXPECT_EQ(std::memcmp(&got, asked ? &expected[j] : &held, sizeof got), 0) << "component " << j;
                    }
                    // Half-way from the knot before, the search answers this knot
                    // and its span ends at the key.
                    float before[1];
                    format.ExtractKnotValues(curves[size_t(lane)].get(), index[lane] - 1, 1, before, nullptr, nullptr);
                    // The midpoint lies before this knot and after the one before it, so the first
                    // later knot is this one. The hint of -1 points at no knot.
                    const sinew::KnotSpan span
                        = format.FindKnotSpan(curves[size_t(lane)].get(), (before[0] + expectedKnot[0]) / 2, -1);
                    ASSERT_EQ(span.Knot, index[lane]);
                    EXPECT_EQ(key[lane], asked ? span.High : held);
                }
            }
        }
    }
}

TEST(CurveFormats, IdentityCurvesStandForTheCallersValue)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(SinewCurveIsIdentity(curve.get()));
    EXPECT_EQ(SinewCurveGetKnotCount(curve.get()), 0);
    // The format has no dimension of its own and reports 0, yet it is accepted for a channel of
    // four because it takes the width of whatever the caller expects.
    EXPECT_EQ(SinewCurveGetDimension(curve.get()), 0);
    EXPECT_TRUE(SinewCurveIsWellFormed(curve.get(), 4));

    float knot = -1.0f;
    float control[4] = {};
    // Index 7 lies past the end of a curve without knots. It still gives knot 0 and copies the
    // caller's value, so no stored data is read.
    SinewCurveExtractKnotValues(curve.get(), 7, 1, &knot, control, SinewCurveIdentityOrientation);
    EXPECT_EQ(knot, 0.0f);
    EXPECT_EQ(control[3], 1.0f);
}

TEST(CurveFormats, KindsOfCurves)
{
    const CurvePtr keyframed = BuildCurve(SinewCurveFormatDaKeyframes32f, 0, 1, {}, { 1, 2, 3 });
    const CurvePtr constant = BuildCurve(SinewCurveFormatDaConstant32f, 0, 3, {}, { 1, 2, 3 });
    const CurvePtr oneKnot = BuildCurve(SinewCurveFormatDaK32fC32f, 0, 1, { 0.5f }, { 4 });
    // A plain curve with no knots counts as the identity, although its format is not the identity
    // format, and so it must not count as a constant. One knot makes a constant.
    const CurvePtr emptyPlain = BuildCurve(SinewCurveFormatDaK32fC32f, 0, 0, {}, {});
    const CurvePtr quantised = BuildCurve(SinewCurveFormatDaK16uC16u, 1, 1, { 0, 1 }, { 1, 2 });

    EXPECT_TRUE(SinewCurveIsKeyframed(keyframed.get()));
    EXPECT_FALSE(SinewCurveIsConstantOrIdentity(keyframed.get()));
    // Both outputs may be null here, and the knot time comes back as 0 because this format stores
    // none.
    EXPECT_EQ(SinewCurveExtractKnotValue(keyframed.get(), 2, nullptr, nullptr), 0.0f);

    EXPECT_EQ(SinewCurveGetDimension(constant.get()), 3);
    EXPECT_EQ(SinewCurveGetKnotCount(constant.get()), 1);
    EXPECT_EQ(SinewCurveFindKnot(constant.get(), 5.0f), 0);
    EXPECT_TRUE(SinewCurveIsConstantNotIdentity(constant.get()));

    EXPECT_TRUE(SinewCurveIsConstantNotIdentity(oneKnot.get()));
    EXPECT_TRUE(SinewCurveIsIdentity(emptyPlain.get()));
    EXPECT_FALSE(SinewCurveIsConstantNotIdentity(emptyPlain.get()));
    EXPECT_FALSE(SinewCurveIsConstantOrIdentity(quantised.get()));
    EXPECT_TRUE(SinewCurveIsTypeDaK32fC32f(oneKnot.get()));
    // The typed accessor gives null for any other format, so callers can use it as a test.
    EXPECT_EQ(SinewCurveGetContentsOfDaK32fC32f(quantised.get()), nullptr);
}

TEST(CurveFormats, KeyframedCurvesGiveTheControlOfAFrame)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaKeyframes32f, 0, 2, {}, { 1, 2, 3, 4, 5, 6 });
    float control[2] = {};
    // With two floats to a control, frame 1 begins at the third value.
    EXPECT_EQ(SinewCurveExtractKnotValue(curve.get(), 1, control, nullptr), 0.0f);
    EXPECT_EQ(control[0], 3.0f);
    EXPECT_EQ(control[1], 4.0f);
}

TEST(CurveKnotSearch, FirstKnotLaterThanTheTime)
{
    // A time equal to a knot moves on to a later one, so 0 finds index 1 and 1 passes both repeats
    // to index 3. At 2 and beyond nothing is later and the last index is returned.
    const CurvePtr plain = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 1, { 0, 1, 1, 2 }, { 0, 0, 0, 0 });
    const struct
    {
        float Time;
        int32_t Knot;
    } cases[] = { { 1.0f, 3 }, { -5.0f, 0 }, { 7.0f, 3 }, { 0.0f, 1 }, { 0.5f, 1 }, { 2.0f, 3 } };
    for (const auto& c : cases) {
        EXPECT_EQ(SinewCurveFindKnot(plain.get(), c.Time), c.Knot) << c.Time;
        EXPECT_EQ(SinewCurveFindCloseKnot(plain.get(), c.Time, 0), c.Knot) << c.Time;
    }
}

// The search tries the place a key would have among even knots before it
// halves; on even, uneven and repeating knots it must answer what a plain
// halving search answers, for every key.
TEST(CurveKnotSearch, StoredKnotsAnswerAsTheHalvingSearchDoes)
{
    // A single knot, knots that are all equal, and runs of repeats cover the smallest inputs,
    // where guessing a place from the first and last knot has no spread to work with.
    std::vector<std::vector<uint16_t>> arrays = { { 7 }, { 0, 0, 0 }, { 3, 3, 9, 9, 9, 20 } };
    std::vector<uint16_t> even, uneven, clustered;
    for (uint16_t k = 0; k < 60; ++k) {
        // The largest values, 1100 x 59 = 64900 and 18 x 59 x 59 = 62658, still fit 16 bits, so
        // the arrays remain sorted. The clustered array jumps from 49 to 60050, which puts a guess
        // based on even spacing far from the right place.
        even.push_back(static_cast<uint16_t>(1100 * k));
        uneven.push_back(static_cast<uint16_t>(k * k * 18));
        clustered.push_back(static_cast<uint16_t>(k < 50 ? k : 60000 + k));
    }
    arrays.insert(arrays.end(), { even, uneven, clustered });
    for (const std::vector<uint16_t>& knots : arrays) {
        const int32_t count = static_cast<int32_t>(knots.size());
        // The counter is 32 bits wide because a 16-bit one could not exceed 0xFFFF and the loop
        // would not end.
        for (uint32_t key = 0; key <= 0xFFFF; key += 7) {
            const uint16_t k = static_cast<uint16_t>(key);
            // The standard search returns the count when no knot is later, while the knot search
            // stops at the last index. For the array { 7 } and key 7 that is 1 against 0, hence
            // the minimum.
            const int32_t halving
                = static_cast<int32_t>(std::upper_bound(knots.begin(), knots.end(), k) - knots.begin());
            ASSERT_EQ(sinew::SearchKnots(knots.data(), count, k), std::min(halving, count - 1))
                << "key " << key << " of " << count << " knots";
        }
    }
}

TEST(CurveKnotSearch, QuantisedTimesWrapAtTheStoredWidth)
{
    // Knots 0, 1, 1, 2 seconds quantised with 65535 / 2 per second.
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK16uC16u, 1, 1, { 0, 1, 1, 2 }, { 0, 1, 2, 3 });
    // The scale 32767.5 is shortened to 32640 when stored, so the knots are held as 0, 32640,
    // 32640 and 65280. Time 1 becomes 32640, and the first larger value is at index 3.
    EXPECT_EQ(SinewCurveFindKnot(curve.get(), 1.0f), 3);
    EXPECT_EQ(SinewCurveFindKnot(curve.get(), 0.0f), 1);
    EXPECT_EQ(SinewCurveFindKnot(curve.get(), 1.5f), 3);

    // A time whose quantised value is 65536 compares as 0, so it finds the
    // knot after 0 rather than the last one.
    auto* data = static_cast<SinewCurveDataDaK16uC16u*>(curve->CurveData);
    data->OneOverKnotScaleTrunc = 0x4780; // 65536 per second
    EXPECT_EQ(SinewCurveFindKnot(curve.get(), 1.0f), SinewCurveFindKnot(curve.get(), 0.0f));
    EXPECT_EQ(SinewCurveFindKnot(curve.get(), 0.0f), 1);
}

TEST(CurveQuantisation, KnotScaleKeepsOnlyItsUpperHalf)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK16uC16u, 1, 1, { 0.0f, 0.5f, 1.0f }, { 0, 0, 0 });
    const auto* data = static_cast<const SinewCurveDataDaK16uC16u*>(curve->CurveData);
    // As a float, 65535 has the bits 0x477FFF00. Keeping the upper 16 gives 0x477F, which expands
    // to 65280. The knots are encoded with that shortened scale, not with 65535, so that decoding
    // with the same scale returns them: 0.5 is stored as 32640.
    EXPECT_EQ(data->OneOverKnotScaleTrunc, 0x477F);
    EXPECT_EQ(data->KnotsControls.Items[0], 0);
    EXPECT_EQ(data->KnotsControls.Items[1], 32640);
    EXPECT_EQ(data->KnotsControls.Items[2], 65280);
}

TEST(CurveQuantisation, StoredKnotDecodesThroughTheExpandedScale)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK16uC16u, 1, 1, { 0.0f, 1.0f }, { 0, 0 });
    auto* data = static_cast<SinewCurveDataDaK16uC16u*>(curve->CurveData);
    data->OneOverKnotScaleTrunc = 0x4780;
    // Scale and knot are overwritten together so the answer is exact: 32768 / 65536 = 0.5.
    data->KnotsControls.Items[1] = 32768;
    float knot = 0.0f;
    SinewCurveExtractKnotValues(curve.get(), 1, 1, &knot, nullptr, nullptr);
    EXPECT_EQ(knot, 0.5f);
}

TEST(CurveQuantisation, ComponentRangesRoundToNearest)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK8uC8u, 1, 1, { 0, 1, 2 }, { 2, 4, 6 });
    const auto* data = static_cast<const SinewCurveDataDaK8uC8u*>(curve->CurveData);
    // The range from 2 to 6 is split into 255 steps, so the scale is 4 / 255 and the offset is the
    // smallest control.
    EXPECT_EQ(data->ControlScaleOffsets.Items[0], 4.0f * (1.0f / 255.0f));
    EXPECT_EQ(data->ControlScaleOffsets.Items[1], 2.0f);
    // Knots and controls share one array with the knots first, so the controls begin after the
    // three knots.
    const uint8_t* values = data->KnotsControls.Items + 3;
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 127); // 127.49999 lies just below one half
    EXPECT_EQ(values[2], 255);
}

TEST(CurveQuantisation, IdentityQuaternionLeavesOutW)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatD4nK16uC15u, 0, 4, { 1.0f }, { 0, 0, 0, 1 });
    const auto* data = static_cast<const SinewCurveDataD4nK16uC15u*>(curve->CurveData);
    EXPECT_EQ(data->ScaleOffsetTableEntries, 0x0777);
    // One knot precedes the three words of the quaternion.
    const uint16_t* words = data->KnotsControls.Items + 1;
    // The top bit of the first word is the sign of the left-out component, clear here because w is
    // positive. The top bits of the second and third count as 2 and 1; both are set, which gives
    // 3, the index of w.
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 0x8000);
    EXPECT_EQ(words[2], 0x8000);
}

TEST(CurveQuantisation, QuaternionWordsNameTheLeftOutComponentAndItsSign)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatD4nK16uC15u, 0, 4, { 1.0f }, { 0, 0, 0, 1 });
    auto* data = static_cast<SinewCurveDataD4nK16uC15u*>(curve->CurveData);
    data->ScaleOffsetTableEntries = 0x0000; // every component in [-0.7071, 0.7071]
    uint16_t* words = data->KnotsControls.Items + 1;
    const uint16_t half = 16384; // about 0 in that range
    // The words hold the components that follow the left-out one, wrapping round: after z come w,
    // x and y.
    words[0] = 0x8000 + 26000; // w, with the sign bit of the left-out component
    words[1] = 0x8000 + half; // x; top bits of B and C give index 2 (z)
    words[2] = 20000; // y
    float q[4];
    SinewCurveExtractKnotValue(curve.get(), 0, q, nullptr);
    // The 15 value bits divide the range of 1.4142 into 32767 steps, starting at -0.7071. Thus
    // 26000 decodes to about 0.415 and 20000 to about 0.156.
    const float unit = 1.4142135f * (1.0f / 32767.0f);
    EXPECT_FLOAT_EQ(q[3], 26000 * unit - 0.70710677f);
    EXPECT_FLOAT_EQ(q[0], half * unit - 0.70710677f);
    EXPECT_FLOAT_EQ(q[1], 20000 * unit - 0.70710677f);
    // The left-out component is rebuilt from unit length: 1 - 0.415 x 0.415 - 0.156 x 0.156 leaves
    // a size of about 0.896, and the sign bit makes it negative.
    EXPECT_LT(q[2], 0.0f);
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);

    // Damaged words whose three components already exceed unit length.
    words[0] = words[1] = words[2] = 0x7FFF | 0x8000;
    SinewCurveExtractKnotValue(curve.get(), 0, q, nullptr);
    EXPECT_EQ(q[3], 0.0f); // w is left out and rebuilt as 0, not NaN
}

class CurveBuilding : public SinewLogCapture
{
};

TEST_F(CurveBuilding, QuantisedFormatsRefuseKnotsTheyCannotScale)
{
    // In each case the last knot is not above zero, so no positive scale can spread the knots over
    // the stored integers.
    const struct
    {
        std::vector<float> Knots;
    } cases[] = { { { 0.0f } }, { { -1.0f, -0.5f } }, { { 0.0f, 0.0f } } };
    for (const auto& c : cases) {
        // Clearing first lets the count below show that each of the two refused builds logged
        // exactly once.
        Messages().clear();
        const std::vector<float> controls(c.Knots.size(), 1.0f);
        EXPECT_EQ(BuildCurve(SinewCurveFormatD3I1K8uC8u, 1, 1, c.Knots, std::vector<float>(c.Knots.size() * 3, 1.0f)),
            nullptr);
        EXPECT_EQ(BuildCurve(SinewCurveFormatDaK16uC16u, 1, 1, c.Knots, controls), nullptr);
        EXPECT_EQ(Messages().size(), 2u);
    }
    // No knots at all: nothing before the first knot is read.
    SinewCurveBuilder* builder = SinewBeginCurve(SinewCurveDataD4nK8uC7uType, 1, 4, 0);
    const float control[4] = { 0, 0, 0, 1 };
    SinewPushCurveKnotArray(builder, control);
    SinewPushCurveControlArray(builder, control);
    EXPECT_EQ(SinewEndCurve(builder), nullptr);
    EXPECT_TRUE(Logged("A quantised curve needs at least one knot - not encoding it"));
}

TEST_F(CurveBuilding, BuildersWithoutWhatTheyNeedFailAndAreFreed)
{
    // Only the controls are pushed, and a quantised format cannot work without knots. The builder
    // is gone after the failed end, so it must not be aborted as well.
    SinewCurveBuilder* missing = SinewBeginCurve(SinewCurveDataDaK16uC16uType, 1, 1, 3);
    const float controls[3] = { 1, 2, 3 };
    SinewPushCurveControlArray(missing, controls);
    EXPECT_EQ(SinewEndCurve(missing), nullptr);
    EXPECT_TRUE(Logged("Unknown curve type - returning NULL"));

    SinewCurveBuilder* empty = SinewBeginCurve(SinewCurveDataDaK32fC32fType, 1, 1, 3);
    EXPECT_EQ(SinewEndCurve(empty), nullptr);
    EXPECT_TRUE(Logged("Need either a source curve to copy, or both knot and control arrays - returning NULL"));

    // A type that is not a curve format is reported at the start, but a builder is still returned,
    // so callers find out for certain only when ending gives null. Until then its size is 0.
    SinewCurveBuilder* unknown = SinewBeginCurve(SinewBoneType, 1, 1, 3);
    EXPECT_TRUE(Logged("Invalid format specified for a sinew_curve2 - creating this curve will fail"));
    EXPECT_EQ(SinewGetResultingCurveSize(unknown), 0);
    EXPECT_EQ(SinewEndCurve(unknown), nullptr);
    EXPECT_TRUE(Logged("Invalid format specified for a sinew_curve2 - returning NULL"));

    EXPECT_EQ(SinewEndCurveInPlace(nullptr, nullptr), nullptr);
    EXPECT_TRUE(Logged("Invalid curve_builder address - returning NULL"));
}

// Ending in place checks the format first, then the memory, then the arrays:
// each case fails with the first defect only and frees its builder.
TEST_F(CurveBuilding, EndingInPlaceChecksFormatThenMemoryThenArrays)
{
    static char memory[256];
    // Each row repairs the defect the row before was refused for: the first has a wrong type and
    // no memory, the second only a right type, the third also has memory but no arrays.
    const struct
    {
        const SinewDataTypeMember* Type;
        void* Memory;
        const char* Message;
    } cases[] = {
        { SinewBoneType, nullptr, "Invalid format specified for a sinew_curve2 - returning NULL" },
        { SinewCurveDataDaK16uC16uType, nullptr, "Out of memory or invalid address for curve - returning NULL" },
        { SinewCurveDataDaK16uC16uType, memory,
            "Need either a source curve to copy, or both knot and control arrays - returning NULL" },
    };
    for (const auto& c : cases) {
        SinewCurveBuilder* builder = SinewBeginCurve(c.Type, 1, 1, 3);
        // Beginning with a wrong type already logs a message, which has to go so that only those
        // of the ending call are counted.
        Messages().clear();
        EXPECT_EQ(SinewEndCurveInPlace(builder, c.Memory), nullptr);
        ASSERT_EQ(Messages().size(), 1u) << c.Message;
        EXPECT_TRUE(Logged(c.Message));
    }
}

// Sample arrays ride along on the builder and reach the format when the curve
// is made; no format keeps anything of them, so the curve is the same.
TEST_F(CurveBuilding, SampleArraysAreKeptUntilTheCurveIsMade)
{
    const float knots[2] = { 0, 1 }, controls[2] = { 3, 5 };
    const float transformed[3] = { 3, 4, 5 }, source[3] = { 30, 40, 50 };
    SinewCurveBuilder* builder = SinewBeginCurve(SinewCurveDataDaK32fC32fType, 1, 1, 2);
    // Until samples are pushed, the counts are -1 and the pointers null.
    EXPECT_EQ(builder->SampleCount, -1);
    EXPECT_EQ(builder->SampleDimension, -1);
    EXPECT_EQ(builder->TransformedSamples, nullptr);
    EXPECT_EQ(builder->SourceSamples, nullptr);
    SinewPushCurveKnotArray(builder, knots);
    SinewPushCurveControlArray(builder, controls);
    EXPECT_EQ(SinewPushCurveSampleArrays(builder, 3, 1, transformed, source), builder);
    EXPECT_EQ(builder->SampleCount, 3);
    EXPECT_EQ(builder->SampleDimension, 1);
    // The builder holds the caller's own pointers, not copies, so the arrays must stay alive until
    // the curve is made.
    EXPECT_EQ(builder->TransformedSamples, transformed);
    EXPECT_EQ(builder->SourceSamples, source);
    const CurvePtr curve(SinewEndCurve(builder));
    ASSERT_NE(curve, nullptr);
    float value = 0.0f;
    EXPECT_EQ(SinewCurveExtractKnotValue(curve.get(), 1, &value, nullptr), 1.0f);
    EXPECT_EQ(value, 5.0f);
    // A null builder is passed through without a message, unlike ending one, which logs.
    EXPECT_EQ(SinewPushCurveSampleArrays(nullptr, 3, 1, transformed, source), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CurveBuilding, SizesFollowTheLayoutOfRecordAndArrays)
{
    SinewCurveBuilder* builder = SinewBeginCurve(SinewCurveDataDaK8uC8uType, 1, 2, 3);
    // 28-byte record, 4 scales and offsets, 9 bytes rounded up to 12.
    EXPECT_EQ(SinewGetResultingCurveDataSize(builder), 28 + 16 + 9);
    // The whole curve puts its 16-byte record in front of the data.
    EXPECT_EQ(SinewGetResultingCurveSize(builder), 16 + 28 + 16 + 9);
    // A builder that is not ended has to be aborted, or it would leak.
    SinewAbortCurveBuilder(builder);

    const CurvePtr curve = BuildCurve(SinewCurveFormatDaK32fC32f, 1, 3, { 0, 1 }, { 1, 2, 3, 4, 5, 6 });
    // Two knots take 8 bytes and six controls 24, after the two records.
    EXPECT_EQ(SinewCurveGetSize(curve.get()), 16 + 28 + 8 + 24);
    EXPECT_EQ(SinewGetResultingDaK32fC32fCurveSize(curve.get()), 16 + 28 + 8 + 24);
}

TEST_F(CurveBuilding, CurvesBuildInTheCallersMemory)
{
    const float knots[2] = { 0, 1 };
    const float controls[6] = { 1, 2, 3, 4, 5, 6 };
    SinewCurveBuilder* builder = SinewBeginCurve(SinewCurveDataD3I1K8uC8uType, 1, 3, 2);
    SinewPushCurveKnotArray(builder, knots);
    SinewPushCurveControlArray(builder, controls);

    // Inside a track, as a file writer lays it out: the curve record is the
    // track's own, the data goes to a block of its own.
    SinewTransformTrack track = {};
    // The size must be asked for before ending, because ending frees the builder.
    std::vector<char> block(static_cast<size_t>(SinewGetResultingCurveDataSize(builder)));
    ASSERT_EQ(SinewEndCurveDataInPlace(builder, &track.PositionCurve, block.data()), &track.PositionCurve);
    const SinewCurve2 built = track.PositionCurve; // the track's record is packed
    EXPECT_EQ(built.CurveData, block.data());
    EXPECT_EQ(built.CurveDataType, SinewCurveDataD3I1K8uC8uType);
    float point[3];
    SinewCurveExtractKnotValue(&track.PositionCurve, 1, point, nullptr);
    EXPECT_NEAR(point[2], 6.0f, 0.05f);

    // A builder begun from a curve needs no arrays pushed; sizes and values come from the source,
    // which must therefore stay valid until the end call.
    SinewCurveBuilder* copy = SinewBeginCurveCopy(&track.PositionCurve);
    std::vector<char> whole(static_cast<size_t>(SinewGetResultingCurveSize(copy)));
    const SinewCurve2* copied = SinewEndCurveInPlace(copy, whole.data());
    // In one block the curve record comes first, so the returned pointer is the block's own
    // address.
    ASSERT_EQ(static_cast<const void*>(copied), whole.data());
    EXPECT_EQ(SinewCurveGetKnotCount(copied), 2);

    SinewCurve2 untouched = { SinewCurve2Type, block.data() };
    SinewCurveBuilder* noMemory = SinewBeginCurveCopy(copied);
    // On failure the record's data pointer is cleared, so a caller that ignores the null result
    // does not go on using old data.
    EXPECT_EQ(SinewEndCurveDataInPlace(noMemory, &untouched, nullptr), nullptr);
    EXPECT_TRUE(Logged("Out of memory or invalid address for curve - returning NULL"));
    EXPECT_EQ(untouched.CurveData, nullptr);
}

// A file saved from a curve copies its data as it lies in memory, padding
// members too: they must not carry what the memory held before.
TEST_F(CurveBuilding, PaddingIsClearedWhateverTheMemoryHeld)
{
    const float controls[3] = { 1, 2, 3 };
    SinewCurveBuilder* builder = SinewBeginCurve(SinewCurveDataD3Constant32fType, 0, 3, 1);
    SinewPushCurveControlArray(builder, controls);
    // The block is filled with a value other than zero, so a padding member the encoder skipped
    // would read as that instead of 0.
    std::vector<unsigned char> block(static_cast<size_t>(SinewGetResultingCurveDataSize(builder)), 0xAB);
    SinewCurve2 curve = {};
    ASSERT_NE(SinewEndCurveDataInPlace(builder, &curve, block.data()), nullptr);
    const auto* data = reinterpret_cast<const SinewCurveDataD3Constant32f*>(block.data());
    EXPECT_EQ(data->Padding, 0);
    EXPECT_EQ(data->Controls[2], 3.0f);
}

TEST_F(CurveBuilding, StaticCurvesReadTheCallersArrays)
{
    float knots[2] = { 0, 2 };
    float controls[2] = { 10, 20 };
    SinewCurve2 curve;
    SinewCurveDataDaK32fC32f data;
    // Nothing is allocated here: the curve refers to the record and arrays on the stack, which
    // must live as long as it does. Evaluating at 0.5 of 2 gives 10 + 0.25 x 10 = 12.5.
    SinewCurveMakeStaticDaK32fC32f(&curve, &data, 2, 1, 1, knots, controls);
    EXPECT_TRUE(SinewCurveFormatIsInitializedCorrectly(&curve));
    float value = 0.0f;
    SinewEvaluateCurveAtT(1, false, false, &curve, false, 2.0f, 0.5f, &value, nullptr);
    EXPECT_FLOAT_EQ(value, 12.5f);
}

TEST_F(CurveBuilding, CopiesMatchTheirSourceInEveryFormat)
{
    for (const FormatCase& c : AllFormats()) {
        SCOPED_TRACE(c.Format);
        // Starting at 0.3 keeps the last knot above zero, which the quantised formats need.
        const auto [knots, controls] = SampleData(c, 0.3f, 0.3f);
        const CurvePtr source = BuildCurve(c.Format, 2, c.Dimension, knots, controls);
        ASSERT_NE(source, nullptr);
        const CurvePtr copy(SinewEndCurve(SinewBeginCurveCopy(source.get())));
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(SinewCurveGetSize(copy.get()), SinewCurveGetSize(source.get()));
        EXPECT_EQ(SinewCurveGetDegree(copy.get()), 2);
        std::vector<float> a(controls.size()), b(controls.size());
        std::vector<float> knotsA(c.KnotCount), knotsB(c.KnotCount);
        SinewCurveExtractKnotValues(source.get(), 0, c.KnotCount, knotsA.data(), a.data(), nullptr);
        SinewCurveExtractKnotValues(copy.get(), 0, c.KnotCount, knotsB.data(), b.data(), nullptr);
        // The comparison is exact, with no tolerance, because a copy must hold the very values
        // stored in its source. Encoding the decoded values again could shift them by a step.
        EXPECT_EQ(a, b);
        EXPECT_EQ(knotsA, knotsB);
    }
}

TEST_F(CurveBuilding, SetAllKnotValuesReencodesInPlaceWhenCountsMatch)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatD3K16uC16u, 1, 3, { 0, 1 }, { 0, 0, 0, 1, 1, 1 });
    const float knots[2] = { 0, 2 };
    const float controls[6] = { 5, 6, 7, 8, 9, 10 };
    // Both mismatches are refused before the valid call, whose results are then checked on the
    // same curve.
    SinewCurveSetAllKnotValues(curve.get(), 2, 4, knots, controls);
    EXPECT_TRUE(Logged("Curve and argument dimensions do not match"));
    SinewCurveSetAllKnotValues(curve.get(), 3, 3, knots, controls);
    EXPECT_TRUE(Logged("Curve and argument knot counts do not match"));

    // The new knots reach 2 and the new controls 10, outside the old ranges of 0 to 1. The scales
    // and offsets have to be computed afresh, while the arrays keep their size.
    SinewCurveSetAllKnotValues(curve.get(), 2, 3, knots, controls);
    float gotKnots[2], got[6];
    SinewCurveExtractKnotValues(curve.get(), 0, 2, gotKnots, got, nullptr);
    EXPECT_NEAR(gotKnots[1], 2.0f, 1e-3f);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], controls[i], 1e-3f);
}

TEST_F(CurveBuilding, ConversionToPlainFloatsKeepsValues)
{
    const CurvePtr keyframed = BuildCurve(SinewCurveFormatDaKeyframes32f, 0, 1, {}, { 4, 5, 6 });
    const CurvePtr plain(SinewCurveConvertToDaK32fC32f(keyframed.get(), nullptr));
    const auto* data = SinewCurveGetContentsOfDaK32fC32f(plain.get());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Knots.Count, 3);
    // The source has no knots, so each converted knot is 0.
    EXPECT_EQ(data->Knots.Items[2], 0.0f);
    EXPECT_EQ(data->Controls.Items[2], 6.0f);

    const CurvePtr quaternions = BuildCurve(SinewCurveFormatD4nK16uC15u, 1, 4, { 0, 1 }, { 0, 0, 0, 1, 0, 1, 0, 0 });
    const CurvePtr converted(SinewCurveConvertToDaK32fC32f(quaternions.get(), nullptr));
    EXPECT_EQ(SinewCurveGetContentsOfDaK32fC32f(converted.get())->Knots.Items[1], 1.0f);
    // Index 5 is the y component of the second quaternion, the only one that is not zero there.
    EXPECT_NEAR(SinewCurveGetContentsOfDaK32fC32f(converted.get())->Controls.Items[5], 1.0f, 1e-4f);
}

TEST_F(CurveBuilding, QuaternionSwizzleSwapsAxesAndFlipsSigns)
{
    // Both are unit quaternions with w as the largest component, so w is the one left out.
    // Flipping it can then only be done through the stored sign, while swapping x and y changes
    // the stored words.
    const std::vector<float> controls = { 0.1f, 0.2f, -0.3f, 0.927362f, 0.6f, -0.1f, 0.1f, 0.787401f };
    const CurvePtr curve = BuildCurve(SinewCurveFormatD4nK16uC15u, 1, 4, { 0, 1 }, controls);
    const float scales[4] = { 1, 1, 1, -1 };
    const float offsets[4] = {};
    const int32_t swizzle[4] = { 1, 0, 2, 3 };
    SinewCurveScaleOffsetSwizzle(curve.get(), 4, scales, offsets, swizzle);
    float got[8];
    SinewCurveExtractKnotValues(curve.get(), 0, 2, nullptr, got, nullptr);
    for (int k = 0; k < 2; ++k) {
        const float* was = controls.data() + 4 * k;
        // Components are compared directly, without allowing for the negated quaternion, because
        // the requested signs must come out exactly.
        EXPECT_NEAR(got[4 * k + 0], was[1], 1e-4f);
        EXPECT_NEAR(got[4 * k + 1], was[0], 1e-4f);
        EXPECT_NEAR(got[4 * k + 2], was[2], 1e-4f);
        EXPECT_NEAR(got[4 * k + 3], -was[3], 1e-4f);
    }
}

TEST_F(CurveBuilding, ScaleOffsetSwizzleMovesQuantisedVectors)
{
    const int32_t formats[] = { SinewCurveFormatDaK32fC32f, SinewCurveFormatDaK16uC16u, SinewCurveFormatD3K16uC16u,
        SinewCurveFormatD3I1K16uC16u };
    // Both points lie on one line through zero, so the D3I1 format can hold them as well.
    const std::vector<float> controls = { 1, 2, 3, 2, 4, 6 };
    for (int32_t format : formats) {
        SCOPED_TRACE(format);
        const CurvePtr curve = BuildCurve(format, 1, 3, { 0, 1 }, controls);
        const float scales[3] = { 1, 1, -1 };
        const float offsets[3] = { 1, 2, 3 };
        // Component i of the result is scale i times the old component named by entry i, plus
        // offset i. The first point (1, 2, 3) therefore becomes (3, 3, 0) and the second (2, 4, 6)
        // becomes (5, 4, -3).
        const int32_t swizzle[3] = { 1, 0, 2 };
        SinewCurveScaleOffsetSwizzle(curve.get(), 3, scales, offsets, swizzle);
        float got[6];
        SinewCurveExtractKnotValues(curve.get(), 0, 2, nullptr, got, nullptr);
        for (int k = 0; k < 2; ++k) {
            const float* was = controls.data() + 3 * k;
            EXPECT_NEAR(got[3 * k + 0], was[1] + 1, 1e-3f);
            EXPECT_NEAR(got[3 * k + 1], was[0] + 2, 1e-3f);
            EXPECT_NEAR(got[3 * k + 2], -was[2] + 3, 1e-3f);
        }
    }
    const CurvePtr curve = BuildCurve(SinewCurveFormatD3K16uC16u, 1, 3, { 0, 1 }, controls);
    // Index 3 would read past a three-component control, so the whole request is refused.
    const int32_t outside[3] = { 0, 1, 3 };
    const float ones[3] = { 1, 1, 1 };
    SinewCurveScaleOffsetSwizzle(curve.get(), 3, ones, ones, outside);
    EXPECT_TRUE(Logged("Swizzle 3 is out of range [0, 3) - leaving the curve as it is"));
}

TEST(CurveTypes, DefinitionsDescribeTheRecordsAndNameTheirFormats)
{
    const struct
    {
        const SinewDataTypeMember* Type;
        int32_t Size;
    } records[] = {
        { SinewCurve2Type, sizeof(SinewCurve2) },
        { SinewCurveDataDaKeyframes32fType, sizeof(SinewCurveDataDaKeyframes32f) },
        { SinewCurveDataDaK32fC32fType, sizeof(SinewCurveDataDaK32fC32f) },
        { SinewCurveDataDaIdentityType, sizeof(SinewCurveDataDaIdentity) },
        { SinewCurveDataD4Constant32fType, sizeof(SinewCurveDataD4Constant32f) },
        { SinewCurveDataDaK8uC8uType, sizeof(SinewCurveDataDaK8uC8u) },
        { SinewCurveDataD4nK16uC15uType, sizeof(SinewCurveDataD4nK16uC15u) },
        { SinewCurveDataD3I1K32fC32fType, sizeof(SinewCurveDataD3I1K32fC32f) },
        { SinewCurveDataD9I1K8uC8uType, sizeof(SinewCurveDataD9I1K8uC8u) },
    };
    // The member sizes of a definition must add up to the struct itself, since code that walks the
    // definition finds each member by summing the sizes before it.
    for (const auto& r : records)
        EXPECT_EQ(SinewGetTotalObjectSize(r.Type), r.Size);

    // Formats 10, 13 and 17 share their member kinds; only names tell them apart.
    for (int32_t format = 0; format < SinewCurveFormatCount; ++format)
        EXPECT_EQ(sinew::FindCurveFormatIndex(sinew::CurveFormats[format]->TypeDefinition), format);
    EXPECT_EQ(sinew::FindCurveFormatIndex(SinewBoneType), -1);
}

TEST(CurveTypes, InitializingTheFormatWritesTheIndexOfTheDefinition)
{
    CurvePtr curve = BuildCurve(SinewCurveFormatD9I3K16uC16u, 1, 9, { 0, 1 }, std::vector<float>(18, 1.0f));
    EXPECT_TRUE(SinewCurveFormatIsInitializedCorrectly(curve.get()));
    // Only the format byte is changed; the definition pointer still names the real format, and
    // that is what the byte is restored from.
    static_cast<SinewCurveDataHeader*>(curve->CurveData)->Format = SinewCurveFormatD3K16uC16u;
    EXPECT_FALSE(SinewCurveFormatIsInitializedCorrectly(curve.get()));
    EXPECT_EQ(SinewCurveInitializeFormat(curve.get()), SinewCurveFormatD9I3K16uC16u);
    EXPECT_TRUE(SinewCurveFormatIsInitializedCorrectly(curve.get()));

    curve->CurveDataType = SinewBoneType;
    EXPECT_EQ(SinewCurveInitializeFormat(curve.get()), -1);
    // A definition that is no curve format gives -1, which the one-byte field holds as 255.
    EXPECT_EQ(sinew::CurveHeader(curve.get())->Format, 255);
    EXPECT_FALSE(SinewCurveFormatIsInitializedCorrectly(curve.get()));
}

class CurveValidation : public SinewLogCapture
{
};

TEST_F(CurveValidation, RefusesCurvesThatWouldOverrunTheirReaders)
{
    const CurvePtr curve = BuildCurve(SinewCurveFormatD3K16uC16u, 1, 3, { 0, 1 }, { 0, 0, 0, 1, 1, 1 });
    // The test works on a single curve and repairs each defect before the next, so that a refusal
    // has one cause only.
    auto* data = static_cast<SinewCurveDataD3K16uC16u*>(curve->CurveData);
    EXPECT_TRUE(SinewCurveIsWellFormed(curve.get(), 3));

    EXPECT_FALSE(SinewCurveIsWellFormed(curve.get(), 4));
    EXPECT_TRUE(Logged("Curve does not have the dimension of its channel - refusing it"));

    data->CurveDataHeader.Degree = 4;
    EXPECT_FALSE(SinewCurveIsWellFormed(curve.get(), 3));
    EXPECT_TRUE(Logged("Curve has a degree above 3 - refusing it"));
    data->CurveDataHeader.Degree = 1;

    // Two knots and two controls of three components make 8 values. Seven cannot be divided into
    // whole knots of 1 + 3 values, and a reader trusting it would misplace the controls.
    data->KnotsControls.Count = 7;
    EXPECT_FALSE(SinewCurveIsWellFormed(curve.get(), 3));
    EXPECT_TRUE(Logged("Curve has counts that do not agree with each other - refusing it"));
    data->KnotsControls.Count = 8;

    data->CurveDataHeader.Format = 19;
    EXPECT_FALSE(SinewCurveIsWellFormed(curve.get(), 3));
    EXPECT_TRUE(Logged("Curve has an unknown format - refusing it"));
    data->CurveDataHeader.Format = SinewCurveFormatD3I1K16uC16u; // same kinds of members, other names
    EXPECT_FALSE(SinewCurveIsWellFormed(curve.get(), 3));
    EXPECT_TRUE(Logged("Curve has a format byte that does not match its definition - refusing it"));
    data->CurveDataHeader.Format = SinewCurveFormatD3K16uC16u;

    SinewCurve2 empty = { nullptr, nullptr };
    EXPECT_FALSE(SinewCurveIsWellFormed(&empty, 3));
    EXPECT_FALSE(SinewCurveIsWellFormed(nullptr, 3));
}

namespace {

// The generator of the Windows C runtime: the same damage on every run.
int32_t NextRandom(uint32_t& state)
{
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The result uses 15 bits,
    // so it lies between 0 and 32767 and is safe to use with a remainder.
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

// Where one member of a record lies, as its definition tells it.
struct MemberPlace
{
    uint32_t Kind;
    int32_t Offset;
    int32_t Size;
};

std::vector<MemberPlace> MembersOf(const SinewDataTypeMember* type)
{
    std::vector<MemberPlace> places;
    int32_t offset = 0;
    // The list ends with an entry of kind SinewEndMember. Offsets come from adding up sizes, which
    // holds because the records have no gaps between members.
    for (const SinewDataTypeMember* m = type; m->Type != SinewEndMember; ++m) {
        places.push_back({ m->Type, offset, SinewGetMemberTypeSize(m) });
        offset += SinewGetMemberTypeSize(m);
    }
    return places;
}

// Damages what a file could hold wrongly while its arrays still lie within
// the loaded bytes (which the reader checks): the header, scalars, counts no
// larger than the arrays, and the stored values themselves.
void Damage(SinewCurve2* curve, uint32_t& random)
{
    auto* bytes = static_cast<uint8_t*>(curve->CurveData);
    const std::vector<MemberPlace> members = MembersOf(curve->CurveDataType);
    const MemberPlace& m = members[static_cast<size_t>(NextRandom(random)) % members.size()];
    uint8_t* at = bytes + m.Offset;
    switch (m.Kind) {
    case SinewReferenceToArrayMember: {
        // An array member is a 4-byte count followed at once by the pointer, so the pointer need
        // not be aligned and both are copied by bytes.
        int32_t count;
        std::memcpy(&count, at, sizeof count);
        if (count > 0 && NextRandom(random) % 2) {
            void* items; // every element is at least a byte, so this stays inside
            std::memcpy(&items, at + 4, sizeof items);
            static_cast<uint8_t*>(items)[NextRandom(random) % count] = static_cast<uint8_t>(NextRandom(random));
        } else {
            // The new count lies between -2 and the old one, so it never claims more elements than
            // were allocated. A count of 8 gives a remainder of 0 to 10 and thus -2 to 8. A later
            // hit may find -2 here, and -2 + 3 = 1 still avoids a remainder by zero.
            count = NextRandom(random) % (count + 3) - 2;
            std::memcpy(at, &count, sizeof count);
        }
        break;
    }
    default:
        // A member without size would otherwise give a remainder by zero. The assigned value is
        // drawn before the position, as the language orders assignments, so the sequence does not
        // depend on the compiler.
        at[NextRandom(random) % std::max(m.Size, 1)] = static_cast<uint8_t>(NextRandom(random));
        break;
    }
}

} // namespace

// Whatever a damaged file holds in a curve, a curve the validator accepts is
// decoded and evaluated without reading or writing out of bounds (the
// sanitizers watch) and without dividing by zero into NaN at clamped ends.
TEST_F(CurveValidation, AcceptedCurvesNeverOverrunWhateverTheirBytes)
{
    // One sequence runs through all formats, so a failure can be repeated exactly, but changing
    // the table or the number of rounds also changes the damage later formats receive.
    uint32_t random = 12345;
    int32_t accepted = 0;
    for (const FormatCase& c : AllFormats()) {
        SCOPED_TRACE(c.Format);
        const auto [knots, controls] = SampleData(c, 0.5f, 0.5f);
        const CurvePtr pristine = BuildCurve(c.Format, 2, c.Dimension, knots, controls);
        ASSERT_NE(pristine, nullptr);
        for (int round = 0; round < 200; ++round) {
            // Each round starts from a fresh copy, so damage does not build up across rounds.
            const CurvePtr curve(SinewEndCurve(SinewBeginCurveCopy(pristine.get())));
            // One, two or three hits in turn, so that defects are also met in combination.
            for (int hit = 0; hit <= round % 3; ++hit)
                Damage(curve.get(), random);
            if (!SinewCurveIsWellFormed(curve.get(), c.Dimension))
                continue;
            ++accepted;
            const int32_t knotCount = SinewCurveGetKnotCount(curve.get());
            // Sized from the damaged curve's own knot count, with room for nine components each,
            // the widest in the table.
            std::vector<float> allKnots(static_cast<size_t>(knotCount)),
                allControls(static_cast<size_t>(knotCount) * 9);
            SinewCurveExtractKnotValues(
                curve.get(), 0, knotCount, allKnots.data(), allControls.data(), SinewCurveIdentityScaleShear);
            for (float time : { -1.0f, 0.0f, 0.7f, 2.4f, 100.0f }) {
                // Bit 0 turns on looping backwards and bit 1 looping forwards, so the four values
                // cover both ends clamped, either looped and both looped. The times lie before,
                // inside and far after the knots, to exercise the padded windows.
                for (int loops = 0; loops < 4; ++loops) {
                    float result[9] = {};
                    // The identity passed here has nine floats, enough for each dimension in the
                    // table if a curve turns out to have no controls of its own.
                    SinewEvaluateCurveAtT(c.Dimension, c.Dimension == 4, loops & 1, curve.get(), loops & 2, 2.5f, time,
                        result, SinewCurveIdentityScaleShear);
                }
            }
        }
    }
    // Of 18 x 200 = 3600 damaged curves more than 500 must get through; otherwise a validator that
    // refused nearly everything would pass without the decoders being tried.
    EXPECT_GT(accepted, 500);
}
