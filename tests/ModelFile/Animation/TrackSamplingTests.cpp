/*
 * Checks how a transform track is sampled at a clock, first for hand-made curves whose answers can
 * be worked out, then by comparing roads that must agree. Curves and SmoothKeys build the
 * channels, Bind prepares a track, and SampleWorld or the local sampling calls turn it into
 * matrices or a transform. The later tests take the fresh, cursorless sampling as the reference
 * and hold the cursor and four-lane samplings to it bit for bit. A track has to be bound before
 * the samplers that take a binding can use it.
 */
#include "tests/ModelFile/Support/CurveFixtures.h"

#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/TrackQuad.h"
#include "ModelFile/Animation/TrackSampling.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Objects/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const float pi = 3.14159265f;

// A rotation about z by angle, as (x, y, z, w).
std::vector<float> AboutZ(float angle)
{
    // Quaternions hold the half angle: a quarter turn gives (0, 0, 0.7071, 0.7071) and a half turn
    // (0, 0, 1, 0).
    return { 0.0f, 0.0f, std::sin(angle / 2), std::cos(angle / 2) };
}

template <typename... Vectors> std::vector<float> Join(const Vectors&... parts)
{
    // The comma fold appends the parts from left to right, so keys given in time order stay in the
    // order of their knots.
    std::vector<float> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// One curve of every kind a channel can have, for each channel.
struct Curves
{
    // Identity curves carry neither knots nor values; only the dimension tells a position (3), an
    // orientation (4) and a scale/shear matrix (9) apart.
    CurvePtr Identity3 = BuildCurve(SinewCurveFormatDaIdentity, 0, 3, {}, {});
    CurvePtr Identity4 = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    CurvePtr Identity9 = BuildCurve(SinewCurveFormatDaIdentity, 0, 9, {}, {});
    CurvePtr Constant3 = BuildCurve(SinewCurveFormatD3Constant32f, 0, 3, {}, { 1, 2, 3 });
    CurvePtr Constant4 = BuildCurve(SinewCurveFormatD4Constant32f, 0, 4, {}, AboutZ(pi / 2));
    CurvePtr Constant9 = BuildCurve(SinewCurveFormatDaConstant32f, 0, 9, {}, { 2, 0, 0, 0, 2, 0, 0, 0, 2 });
    // Moves 2 units along x per second.
    CurvePtr Ramp3 = BuildCurve(SinewCurveFormatD3K16uC16u, 1, 3, { 0, 1, 2 }, { 0, 1, 0, 2, 1, 0, 4, 1, 0 });
    // Turns a quarter about z per second.
    CurvePtr Turn4
        = BuildCurve(SinewCurveFormatD4nK16uC15u, 1, 4, { 0, 1, 2 }, Join(AboutZ(0), AboutZ(pi / 2), AboutZ(pi)));
    // The diagonal grows from 1 to 3 over two seconds, so it is 2 at clock 1 and 2.5 at clock 1.5.
    CurvePtr Grow9 = BuildCurve(
        SinewCurveFormatD9I1K16uC16u, 1, 9, { 0, 2 }, { 1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0, 0, 3, 0, 0, 0, 3 });
    // Three frames without knots, picked by frame index and not by clock.
    CurvePtr Frames3 = BuildCurve(SinewCurveFormatDaKeyframes32f, 0, 3, {}, { 0, 0, 0, 5, 5, 5, 9, 9, 9 });
};

SinewSampleContext At(float clock, bool loop = false)
{
    // Every context lasts 2 seconds, the span of the curves above, and loops at both ends or at
    // neither. The frame index is 1, so Frames3 gives its middle frame of fives unless a test
    // changes it.
    return { clock, 2.0f, loop, loop, 1 };
}

void ExpectNear(const float* got, const std::vector<float>& expected, float tolerance)
{
    // The expected list decides how many components are compared, so got must point to at least
    // that many floats.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "component " << i;
}

struct World
{
    float Matrix[16];
    float Composite[16];
};

SinewBoundTransformTrack Bind(const SinewTransformTrack& track)
{
    SinewBoundTransformTrack bound;
    SinewBindTransformTrack(&track, &bound);
    return bound;
}

// Runs one sampler under a parent moved by (10, 20, 30). The inverse world matrix undoes just that
// move, so a bone that adds nothing of its own gets the parent's matrix as its world matrix and
// the identity as its composite.
World SampleWorld(SinewTrackSampler* sampler, const SinewTransformTrack& track, const SinewSampleContext& context)
{
    const SinewBoundTransformTrack bound = Bind(track);
    SinewTransform rest;
    SinewMakeIdentityTransform(&rest);
    // Translation sits in elements 12 to 14, which is where the tests look for it.
    const float parent[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1 };
    const float inverseWorld[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, -20, -30, 1 };
    World world;
    sampler(&context, &track, &bound, &rest, inverseWorld, parent, world.Matrix, world.Composite);
    return world;
}

} // namespace

TEST(TrackSamplerChoice, KindsOfTheThreeCurvesPickTheSampler)
{
    const Curves c;
    const struct
    {
        const SinewCurve2* Position;
        const SinewCurve2* Orientation;
        const SinewCurve2* ScaleShear;
        const char* Sampler;
    } cases[] = {
        { c.Identity3.get(), c.Identity4.get(), c.Identity9.get(), "TrackSamplerIII" },
        { c.Constant3.get(), c.Identity4.get(), c.Identity9.get(), "TrackSamplerCII" },
        { c.Constant3.get(), c.Constant4.get(), c.Identity9.get(), "TrackSamplerCCI" },
        { c.Constant3.get(), c.Turn4.get(), c.Identity9.get(), "TrackSamplerCAI" },
        { c.Ramp3.get(), c.Identity4.get(), c.Identity9.get(), "TrackSamplerAII" },
        { c.Ramp3.get(), c.Constant4.get(), c.Identity9.get(), "TrackSamplerACI" },
        { c.Ramp3.get(), c.Turn4.get(), c.Identity9.get(), "TrackSamplerAAI" },
        { c.Constant3.get(), c.Turn4.get(), c.Constant9.get(), "TrackSamplerUUU" },
        { c.Identity3.get(), c.Constant4.get(), c.Identity9.get(), "TrackSamplerUUU" },
        { c.Identity3.get(), c.Turn4.get(), c.Identity9.get(), "TrackSamplerUUU" },
        { c.Identity3.get(), c.Identity4.get(), c.Grow9.get(), "TrackSamplerUUU" },
        { c.Frames3.get(), c.Identity4.get(), c.Identity9.get(), "TrackSamplerUUU" },
    };
    for (const auto& k : cases) {
        // The track takes its orientation before its position, the other way round from the
        // table's columns and the sampler's letters. Swapping the two would still compile, since
        // both are curves of one type.
        const SinewTransformTrack track = { "bone", 0, *k.Orientation, *k.Position, *k.ScaleShear };
        EXPECT_STREQ(sinew::TrackSamplerName(SinewGetTrackSamplerFor(&track)), k.Sampler);
    }
    // No row of the table leads to these two samplers; a caller asks for them by their own
    // getters.
    EXPECT_STREQ(sinew::TrackSamplerName(SinewGetTrackSamplerSSS()), "TrackSamplerSSS");
    EXPECT_STREQ(sinew::TrackSamplerName(SinewGetTrackSamplerIIU()), "TrackSamplerIIU");
}

// Every specialised sampler gives the world matrix the general one gives.
TEST(TrackSamplers, SpecialisedSamplersAgreeWithTheGeneralOne)
{
    const Curves c;
    // Small turns between knots, where one Newton step renormalises fully.
    const CurvePtr sway
        = BuildCurve(SinewCurveFormatD4nK16uC15u, 2, 4, { 0, 1, 2 }, Join(AboutZ(0), AboutZ(pi / 10), AboutZ(pi / 5)));
    const SinewCurve2* positions[] = { c.Identity3.get(), c.Constant3.get(), c.Ramp3.get() };
    // Here sway takes the place of Turn4. A straight blend midway between keys a quarter turn
    // apart is only 0.924 long, while between keys 18 degrees apart it is 0.997, which one Newton
    // step brings to 0.99998. With Turn4 the samplers could differ by more than the tolerance.
    const SinewCurve2* orientations[] = { c.Identity4.get(), c.Constant4.get(), sway.get() };
    for (const SinewCurve2* position : positions) {
        for (const SinewCurve2* orientation : orientations) {
            const SinewTransformTrack track = { "bone", 0, *orientation, *position, *c.Identity9 };
            // The clocks cover the start, a point inside each of the two spans and the knot
            // between them.
            for (float clock : { 0.0f, 0.3f, 1.0f, 1.7f }) {
                const World specialised = SampleWorld(SinewGetTrackSamplerFor(&track), track, At(clock));
                const World general = SampleWorld(SinewGetTrackSamplerUUU(), track, At(clock));
                for (int i = 0; i < 16; ++i) {
                    EXPECT_NEAR(specialised.Matrix[i], general.Matrix[i], 1e-3f) << clock << " element " << i;
                    EXPECT_NEAR(specialised.Composite[i], general.Composite[i], 1e-3f) << clock;
                }
            }
        }
    }
}

TEST(TrackSamplers, IdentityBonesTakeTheirParentsPlacement)
{
    const Curves c;
    const SinewTransformTrack track = { "bone", 0, *c.Identity4, *c.Identity3, *c.Identity9 };
    const World world = SampleWorld(SinewGetTrackSamplerFor(&track), track, At(0.5f));
    // Exact comparison is fair here: the numbers are small whole ones, and 10 - 10 leaves a
    // composite translation of exactly 0.
    EXPECT_EQ(world.Matrix[12], 10.0f);
    EXPECT_EQ(world.Matrix[14], 30.0f);
    EXPECT_EQ(world.Composite[12], 0.0f);
    EXPECT_EQ(world.Composite[0], 1.0f);
}

TEST(TrackSamplers, RootSamplerKeepsOnlyScaleShear)
{
    const Curves c;
    const SinewTransformTrack track = { "root", 0, *c.Turn4, *c.Ramp3, *c.Grow9 };
    const World world = SampleWorld(SinewGetTrackSamplerIIU(), track, At(1.0f));
    // At clock 1 the scale is halfway from 1 to 3.
    EXPECT_NEAR(world.Matrix[0], 2.0f, 1e-3f);
    // Turn4 has made a quarter turn by now, which would put the scale of 2 into this element if
    // the orientation were used.
    EXPECT_NEAR(world.Matrix[1], 0.0f, 1e-6f);
    // Ramp3 stands at x = 2 here, so a sampler that kept the position would give 12.
    EXPECT_EQ(world.Matrix[12], 10.0f);
}

TEST(TrackLocalSampling, ChannelsFollowTheirBoundKinds)
{
    const Curves c;
    const SinewTransformTrack track = { "bone", 0, *c.Turn4, *c.Ramp3, *c.Constant9 };
    SinewBoundTransformTrack bound = Bind(track);
    // Each channel's kind takes two bits, with scale/shear in bits 4 and 5. The shifts bind
    // tighter than the bitwise or, so no parentheses are needed.
    EXPECT_EQ(bound.CurveKinds, SinewBoundCurveAnimated | SinewBoundCurveAnimated << 2 | SinewBoundCurveConstant << 4);
    // A constant channel comes from the binding, not from the curve.
    bound.KnotZeroTransform.ScaleShear[0][0] = 7.0f;

    // Clock 1.5 lies halfway between the last two knots of Ramp3 and Turn4. Position x is then (2
    // + 4) / 2 = 3, and by symmetry the blended orientation points at exactly three eighths of a
    // full turn.
    const SinewSampleContext context = At(1.5f);
    SinewTransform local;
    SinewSampleTrackUUULocal(&context, &track, &bound, &local);
    EXPECT_EQ(local.Flags, static_cast<uint32_t>(SinewHasPosition | SinewHasOrientation | SinewHasScaleShear));
    ExpectNear(local.Position, { 3, 1, 0 }, 1e-3f);
    ExpectNear(local.Orientation, AboutZ(3 * pi / 4), 1e-2f);
    // The curve itself still says 2, so 7 can only have come from the changed binding.
    EXPECT_EQ(local.ScaleShear[0][0], 7.0f);

    const SinewTransformTrack animatedScale = { "bone", 0, *c.Identity4, *c.Identity3, *c.Grow9 };
    bound = Bind(animatedScale);
    // The same transform is used again on purpose. It still holds the first track's position, turn
    // and flags, so the checks below also show that identity channels are written over and their
    // flags cleared.
    SinewSampleTrackUUULocal(&context, &animatedScale, &bound, &local);
    EXPECT_EQ(local.Flags, static_cast<uint32_t>(SinewHasScaleShear));
    EXPECT_NEAR(local.ScaleShear[2][2], 2.5f, 1e-3f);
    EXPECT_EQ(local.Orientation[3], 1.0f);
}

TEST(TrackLocalSampling, KeyframedChannelsGiveTheFrameClamped)
{
    const Curves c;
    const SinewTransformTrack track = { "bone", 0, *c.Identity4, *c.Frames3, *c.Identity9 };
    const SinewBoundTransformTrack bound = Bind(track);
    SinewSampleContext context = At(0.0f);
    SinewTransform local;
    SinewSampleTrackUUULocal(&context, &track, &bound, &local);
    // Frame 1, as set by At, is the row of fives.
    EXPECT_EQ(local.Position[0], 5.0f);
    // Far past the three frames there are, so the last one, the row of nines, has to come back.
    context.FrameIndex = 99;
    SinewSampleTrackUUULocal(&context, &track, &bound, &local);
    EXPECT_EQ(local.Position[0], 9.0f);
}

TEST(TrackLocalSampling, LoopingWrapsIntoTheEndOfTheCurve)
{
    const Curves c;
    // A quadratic orientation curve whose end meets its start.
    const CurvePtr turn = BuildCurve(SinewCurveFormatDaK32fC32f, 2, 4, { 0, 0.5f, 1, 1.5f, 2 },
        Join(AboutZ(0), AboutZ(pi / 2), AboutZ(pi), AboutZ(-pi / 2), AboutZ(0)));
    const SinewTransformTrack track = { "bone", 0, *turn, *c.Identity3, *c.Identity9 };
    const SinewBoundTransformTrack bound = Bind(track);
    SinewTransform looped, clamped;
    // Clock 0.01 is just after the first knot, where a quadratic curve also needs keys from before
    // the start. Looping fetches them from the end of the curve and clamping does not, so the two
    // results must differ.
    const SinewSampleContext loopContext = At(0.01f, true);
    const SinewSampleContext clampContext = At(0.01f, false);
    SinewSampleTrackUUULocal(&loopContext, &track, &bound, &looped);
    SinewSampleTrackUUULocal(&clampContext, &track, &bound, &clamped);

    float expected[4];
    // The whole-curve evaluation, told to loop at both ends over the same 2 seconds, serves as the
    // reference.
    SinewEvaluateCurveAtT(4, true, true, turn.get(), true, 2.0f, 0.01f, expected, SinewCurveIdentityOrientation);
    ExpectNear(looped.Orientation, { expected[0], expected[1], expected[2], expected[3] }, 1e-6f);
    // Without this check the test would also pass if the loop flags were ignored by both roads.
    EXPECT_GT(std::fabs(looped.Orientation[2] - clamped.Orientation[2]), 1e-4f);
    EXPECT_FALSE(std::isnan(clamped.Orientation[3]));
}

struct AnimatedChannels
{
    CurvePtr Position, Orientation, ScaleShear;
};

// Smooth motion in every channel: count knots spacing apart.
struct SmoothKeys
{
    // One knot goes with 3 floats in Points, 4 in Quaternions and 9 in Scales; the constructor
    // appends to all four together to keep them in step.
    std::vector<float> Knots, Points, Quaternions, Scales;

    SmoothKeys(int count, float spacing)
    {
        for (int k = 0; k < count; ++k) {
            const float t = spacing * static_cast<float>(k);
            Knots.push_back(t);
            Points.insert(Points.end(), { std::sin(t), 0.5f * std::cos(3 * t), t * t });
            // Keys 0.33 apart are about 25 degrees of turn apart.
            const std::vector<float> q = AboutZ(1.3f * t);
            Quaternions.insert(Quaternions.end(), q.begin(), q.end());
            // A uniform scale that stays between 0.8 and 1.2.
            const float grow = 1.0f + 0.2f * std::sin(2 * t);
            Scales.insert(Scales.end(), { grow, 0, 0, 0, grow, 0, 0, 0, grow });
        }
    }

    AnimatedChannels In(int32_t position, int32_t orientation, int32_t scaleShear, int degree) const
    {
        // All three channels share the knots and the degree, so a test may read the degree from
        // whichever channel it likes.
        return { BuildCurve(position, degree, 3, Knots, Points), BuildCurve(orientation, degree, 4, Knots, Quaternions),
            BuildCurve(scaleShear, degree, 9, Knots, Scales) };
    }
};

// Seven knots of smooth motion in every channel, in the quantised formats
// and in plain floats, at every degree.
std::vector<AnimatedChannels> AnimatedChannelsOfEveryDegree()
{
    // The last knot lies at 6 * 0.33 = 1.98, a little before the 2 seconds that At gives, so the
    // clocks in between are past the curve's end though still inside the loop.
    const SmoothKeys keys(7, 0.33f);
    std::vector<AnimatedChannels> channels;
    // Each degree adds three entries, so entry 3 * degree + format holds a given pair: 6 is degree
    // 2 in the first set of formats. The quad test picks its tracks by these indexes, and
    // reordering the pushes would change what it covers.
    for (int degree = 0; degree <= 3; ++degree) {
        channels.push_back(
            keys.In(SinewCurveFormatD3K16uC16u, SinewCurveFormatD4nK16uC15u, SinewCurveFormatD9I1K16uC16u, degree));
        channels.push_back(
            keys.In(SinewCurveFormatD3K8uC8u, SinewCurveFormatD4nK8uC7u, SinewCurveFormatD9I3K8uC8u, degree));
        channels.push_back(
            keys.In(SinewCurveFormatDaK32fC32f, SinewCurveFormatDaK32fC32f, SinewCurveFormatDaK32fC32f, degree));
    }
    return channels;
}

// Compares bytes and not values, so even 0 and -0 count as different. A failed ASSERT leaves only
// this function; callers have to wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectSameBits(const SinewTransform& got, const SinewTransform& expected, const std::string& where)
{
    ASSERT_EQ(got.Flags, expected.Flags) << where;
    ASSERT_EQ(std::memcmp(got.Position, expected.Position, sizeof got.Position), 0) << where;
    ASSERT_EQ(std::memcmp(got.Orientation, expected.Orientation, sizeof got.Orientation), 0) << where;
    ASSERT_EQ(std::memcmp(got.ScaleShear, expected.ScaleShear, sizeof got.ScaleShear), 0) << where;
}

// The bound sampling of an animated channel takes a shorter road than the
// whole-curve evaluation and must land on the very same bits, before the
// start, between knots, on them and past the end, looped or not.
TEST(TrackLocalSampling, AnimatedChannelsGiveExactlyTheWholeCurveEvaluation)
{
    for (const AnimatedChannels& channel : AnimatedChannelsOfEveryDegree()) {
        const SinewTransformTrack track = { "bone", 0, *channel.Orientation, *channel.Position, *channel.ScaleShear };
        const SinewBoundTransformTrack bound = Bind(track);
        for (const bool loop : { false, true }) {
            // The range starts before the first knot and runs past both the last knot and the
            // duration, in steps that do not divide the knot spacing.
            for (float clock = -0.4f; clock < 2.5f; clock += 0.0371f) {
                const SinewSampleContext context = At(clock, loop);
                SinewTransform local;
                SinewSampleTrackUUULocal(&context, &track, &bound, &local);
                float position[3], orientation[4], scaleShear[9];
                // The duration and the loop flags have to match those in the context; with others
                // the two roads would wrap differently near the ends and the bits would not agree.
                SinewEvaluateCurveAtT(
                    3, false, loop, &track.PositionCurve, loop, 2.0f, clock, position, SinewCurveIdentityPosition);
                SinewEvaluateCurveAtT(4, true, loop, &track.OrientationCurve, loop, 2.0f, clock, orientation,
                    SinewCurveIdentityOrientation);
                SinewEvaluateCurveAtT(9, false, loop, &track.ScaleShearCurve, loop, 2.0f, clock, scaleShear,
                    SinewCurveIdentityScaleShear);
                const int32_t degree = SinewCurveGetDegree(&track.PositionCurve);
                ASSERT_EQ(std::memcmp(local.Position, position, sizeof position), 0) << degree << " at " << clock;
                ASSERT_EQ(std::memcmp(local.Orientation, orientation, sizeof orientation), 0)
                    << degree << " at " << clock;
                ASSERT_EQ(std::memcmp(local.ScaleShear, scaleShear, sizeof scaleShear), 0) << degree << " at " << clock;
            }
        }
    }
}

// Playback keeps each track's knots in a cursor; whatever the clock does
// (small steps, wrapping round a loop, going back, jumping anywhere, leaving
// the curve) the samples are those of a fresh sampling, bit for bit, and so
// are the world matrices of the cursor-keeping samplers.
// What a player's clock does: small steps over two loops and a half,
// wrapping round, going back, jumping anywhere and leaving the curve.
std::vector<float> PlaybackClocks()
{
    std::vector<float> clocks;
    // Five seconds at 60 steps a second, folded into the 2-second loop, so the clock jumps back to
    // the start twice.
    for (float clock = 0.0f; clock < 5.0f; clock += 1.0f / 60.0f)
        clocks.push_back(std::fmod(clock, 2.0f));
    // 2.0 is exactly the end, -0.3 and 2.6 lie outside, and 0.66 is a knot at the 0.33 spacing,
    // visited twice in a row and then left backwards to 0.65.
    clocks.insert(clocks.end(), { 1.9f, 0.1f, 1.2f, 1.1f, 0.0f, 2.0f, -0.3f, 2.6f, 0.66f, 0.66f, 0.65f, 1.99f });
    // A fixed seed gives the same jumps on every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) {
        // Unsigned arithmetic wraps by definition, which this generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and, divided by 2^24, give a fraction below 1 that
        // is spread over -0.5 to 2.5. The first seed becomes 1025555898, its fraction 0.2388 and
        // its clock about 0.216.
        clocks.push_back(-0.5f + 3.0f * static_cast<float>(seed >> 8) / 16777216.0f);
    }
    return clocks;
}

TEST(TrackLocalSampling, ACursorKeptOverPlaybackSamplesAsAFreshSampling)
{
    const std::vector<float> clocks = PlaybackClocks();
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    const Curves c;
    for (const AnimatedChannels& channel : AnimatedChannelsOfEveryDegree()) {
        // The three tracks differ in which channels move, so that more than one cursor-keeping
        // sampler is tried.
        const SinewTransformTrack animated
            = { "bone", 0, *channel.Orientation, *channel.Position, *channel.ScaleShear };
        const SinewTransformTrack positionAndTurn
            = { "bone", 0, *channel.Orientation, *channel.Position, *c.Identity9 };
        const SinewTransformTrack turnOnly = { "bone", 0, *channel.Orientation, *c.Constant3, *c.Identity9 };
        for (const SinewTransformTrack* track : { &animated, &positionAndTurn, &turnOnly }) {
            const SinewBoundTransformTrack bound = Bind(*track);
            SinewTrackSampler* sampler = SinewGetTrackSamplerFor(track);
            sinew::CursorTrackSampler* keeping = sinew::CursorTrackSamplerFor(sampler);
            ASSERT_NE(keeping, nullptr);
            for (const bool loop : { false, true }) {
                // The cursors live outside the clock loop so that each sample starts from what the
                // one before left behind; made anew for each clock they would test nothing. Local
                // and world sampling have one each, so neither can bring the other's cursor up to
                // date.
                sinew::TrackCursor localCursor, worldCursor;
                for (const float clock : clocks) {
                    const SinewSampleContext context = At(clock, loop);
                    const std::string where = std::string(sinew::TrackSamplerName(sampler)) + " degree "
                        + std::to_string(SinewCurveGetDegree(&track->OrientationCurve)) + " at "
                        + std::to_string(clock);
                    SinewTransform fresh, kept;
                    SinewSampleTrackUUULocal(&context, track, &bound, &fresh);
                    sinew::SampleTrackLocal(&context, track, &bound, &localCursor, &kept);
                    // Stops at the first clock that differs, with the track, degree and clock in
                    // the message.
                    ASSERT_NO_FATAL_FAILURE(ExpectSameBits(kept, fresh, where));
                    float freshWorld[16], freshComposite[16], keptWorld[16], keptComposite[16];
                    sampler(&context, track, &bound, nullptr, identity, identity, freshWorld, freshComposite);
                    keeping(
                        &context, track, &bound, &worldCursor, nullptr, identity, identity, keptWorld, keptComposite);
                    ASSERT_EQ(std::memcmp(keptWorld, freshWorld, sizeof freshWorld), 0) << where;
                    ASSERT_EQ(std::memcmp(keptComposite, freshComposite, sizeof freshComposite), 0) << where;
                }
            }
        }
    }
}

// Four tracks sampled together give each track's own fresh sampling, bit
// for bit, with the orientation made unit length: lanes of every format and
// degree side by side (those that cannot share the quad's windows sampled
// alone), lanes without a track and lanes outside the range asked for left
// alone, whatever the clock and the looping do; and the lanes the quad
// answers hold the same transforms.
TEST(TrackQuadSampling, EachLaneIsItsTracksOwnSampling)
{
    const Curves c;
    const std::vector<AnimatedChannels> animated = AnimatedChannelsOfEveryDegree(); // 3 formats per degree
    std::vector<SinewTransformTrack> tracks;
    for (const AnimatedChannels& channel : animated)
        tracks.push_back({ "bone", 0, *channel.Orientation, *channel.Position, *channel.ScaleShear });
    const int keyframed = int(tracks.size());
    // A channel picked by frame beside constant and identity ones, to sit in a quad next to
    // animated lanes.
    tracks.push_back({ "bone", 0, *c.Constant4, *c.Frames3, *c.Identity9 });
    tracks.push_back({ "bone", 0, *c.Identity4, *c.Constant3, *c.Constant9 });
    tracks.push_back({ "bone", 0, *animated[6].Orientation, *c.Ramp3, *c.Grow9 }); // degrees 2, 1 and 1
    // The other formats, and knots at other spacings, so that lanes move on
    // at different times.
    const int others = int(tracks.size());
    // Each spacing adds eight entries, four sets of formats at degree 1 and then the same four at
    // degree 2. So others + 8 has the formats and degree of others at the next spacing, and others
    // + 4 has its formats at degree 2.
    std::vector<AnimatedChannels> spaced;
    for (const float spacing : { 0.33f, 0.21f, 0.47f }) {
        // Spacing 0.33 gives 6 knots up to 1.65, 0.21 gives 10 up to 1.89 and 0.47 gives 4 up to
        // 1.41, so the lanes also run out of knots at different clocks.
        const SmoothKeys keys(int(2.2f / spacing), spacing);
        for (const int degree : { 1, 2 }) {
            spaced.push_back(
                keys.In(SinewCurveFormatDaK16uC16u, SinewCurveFormatDaK16uC16u, SinewCurveFormatD9I3K16uC16u, degree));
            spaced.push_back(
                keys.In(SinewCurveFormatD3I1K16uC16u, SinewCurveFormatDaK8uC8u, SinewCurveFormatD9I1K8uC8u, degree));
            spaced.push_back(
                keys.In(SinewCurveFormatD3I1K32fC32f, SinewCurveFormatD4nK16uC15u, SinewCurveFormatDaK16uC16u, degree));
            spaced.push_back(
                keys.In(SinewCurveFormatD3I1K8uC8u, SinewCurveFormatD4nK8uC7u, SinewCurveFormatDaK8uC8u, degree));
        }
    }
    for (const AnimatedChannels& channel : spaced)
        tracks.push_back({ "bone", 0, *channel.Orientation, *channel.Position, *channel.ScaleShear });
    // Filled in the order of tracks, so one index serves both. The quad is later given pointers
    // into the two vectors, so neither may grow from then on.
    std::vector<SinewBoundTransformTrack> bounds;
    for (const SinewTransformTrack& track : tracks)
        bounds.push_back(Bind(track));

    const int none = -1;
    // A row gives the track index for each lane from 0 to 3. A track may fill two lanes at once,
    // as track 3 does in the first row.
    const int arrangements[][4] = {
        { 3, 4, 5, 3 }, // degree 1 in three formats
        { 6, 7, 8, none }, // degree 2
        { 9, 10, 11, 9 }, // degree 3
        { 0, 3, 6, 9 }, // every degree: only one can share the window
        { keyframed, keyframed + 1, keyframed + 2, 4 },
        { none, 5, none, keyframed + 2 },
        // Spacings 0.33, 0.21 and 0.47 in one format each: lanes move apart.
        { others, others + 8, others + 16, others + 8 },
        { others + 1, others + 9, others + 17, others + 1 },
        { others + 2, others + 10, others + 18, others + 3 },
        { others + 7, others + 15, others + 19, others + 23 },
        { others + 12, others + 4, others + 20, others + 21 },
    };
    // First lane and one past the last. The ranges change with each clock, so a lane is often left
    // out for some samples and must still be right when it is next asked for.
    const int ranges[][2] = { { 0, 4 }, { 1, 3 }, { 0, 1 }, { 3, 4 } };
    const std::vector<float> clocks = PlaybackClocks();
    for (const auto& lanes : arrangements) {
        sinew::TrackQuad quad;
        quad.Reset();
        for (int lane = 0; lane < 4; ++lane)
            quad.Bind(lane, lanes[lane] == none ? nullptr : &tracks[size_t(lanes[lane])],
                lanes[lane] == none ? nullptr : &bounds[size_t(lanes[lane])]);
        // The quad is neither reset nor bound again between these passes, so whatever it keeps has
        // to survive looping being switched on and off.
        for (const bool loop : { false, true, false }) {
            for (size_t i = 0; i < clocks.size(); ++i) {
                const SinewSampleContext context = At(clocks[i], loop);
                const int* range = ranges[i % 4];
                SinewTransform got[4];
                // The same filler goes into expected below, so a lane that should be left alone
                // fails the comparison if a single byte of it is written.
                std::memset(got, 0xAB, sizeof got);
                sinew::TransformLanes sampled;
                // The result has one bit per lane, and only the lanes whose bit is set may be read
                // from sampled.
                const uint32_t inLanes = quad.Sample(context, got, range[0], range[1], &sampled);
                for (int lane = 0; lane < 4; ++lane) {
                    const std::string where = "track " + std::to_string(lanes[lane]) + " in lane "
                        + std::to_string(lane) + " at " + std::to_string(clocks[i]) + (loop ? " looped" : "");
                    SinewTransform expected;
                    std::memset(&expected, 0xAB, sizeof expected);
                    if (lanes[lane] != none && lane >= range[0] && lane < range[1]) {
                        const size_t track = size_t(lanes[lane]);
                        SinewSampleTrackUUULocal(&context, &tracks[track], &bounds[track], &expected);
                        // The quad gives unit orientations and the plain local sampling is not
                        // held to that, so the reference is normalised before its bits are
                        // compared.
                        sinew::NormaliseQuaternion(expected.Orientation);
                    }
                    ASSERT_EQ(std::memcmp(&got[lane], &expected, sizeof expected), 0) << where;
                    // The lanes it answers hold what it wrote.
                    if (inLanes & (1u << lane)) {
                        SinewTransform fromLanes[4];
                        // Only this lane is stored, so the other three entries of fromLanes stay
                        // uninitialised and must not be compared.
                        sinew::StoreTransformLanes(sampled, 1u << lane, fromLanes);
                        ASSERT_EQ(std::memcmp(&fromLanes[lane], &expected, sizeof expected), 0) << where;
                    }
                }
            }
        }
    }
}

TEST(TrackLocalSampling, PositionAndOrientationWithoutABinding)
{
    const Curves c;
    const SinewTransformTrack track = { "bone", 0, *c.Identity4, *c.Ramp3, *c.Identity9 };
    const SinewSampleContext context = At(0.5f);
    // The nines show that an identity orientation is really written and not just skipped.
    float position[3], orientation[4] = { 9, 9, 9, 9 };
    SinewSampleTrackPOLocal(&context, &track, position, orientation);
    ExpectNear(position, { 1, 1, 0 }, 1e-3f);
    EXPECT_EQ(orientation[0], 0.0f);
    EXPECT_EQ(orientation[3], 1.0f);
}

// An animation made with the library's own builder plays back the motion
// it was built from.
TEST(AnimationPlayback, BuiltAnimationSamplesToTheExpectedTransforms)
{
    const Curves c;
    const SinewTransformTrack tracks[2] = {
        { "Root", 0, *c.Identity4, *c.Ramp3, *c.Identity9 },
        { "Neck", 0, *c.Turn4, *c.Constant3, *c.Identity9 },
    };
    SinewTrackGroup group = {};
    group.Name = "horse";
    // The array wants a pointer to non-const tracks. They are const objects all the same, so
    // nothing may write through it.
    group.TransformTracks = { 2, const_cast<SinewTransformTrack*>(tracks) };
    SinewTrackGroup* groups[1] = { &group };
    const SinewAnimation animation = { "trot", 2.0f, 1 / 30.0f, 1.0f, { 1, groups } };

    int32_t groupIndex = -1, neck = -1;
    // The group is named "horse", so finding it as "Horse" shows that case does not matter.
    ASSERT_TRUE(SinewFindTrackGroupForModel(&animation, "Horse", &groupIndex));
    ASSERT_TRUE(SinewFindTrackByName(animation.TrackGroups.Items[groupIndex], "Neck", &neck));
    // The group points at this very array, so the index found in it is valid here too.
    const SinewTransformTrack& track = tracks[neck];

    const struct
    {
        float Clock;
        float Angle;
    } times[] = { { 0.0f, 0.0f }, { 0.5f, pi / 4 }, { 1.0f, pi / 2 }, { 1.5f, 3 * pi / 4 }, { 2.0f, pi } };
    // The clocks fall on knots or midway between them, the points where a normalised linear blend
    // gives the exact angle. Elsewhere it would run slightly ahead or behind.
    for (const auto& t : times) {
        const World world = SampleWorld(SinewGetTrackSamplerFor(&track), track, At(t.Clock));
        EXPECT_NEAR(world.Matrix[0], std::cos(t.Angle), 1e-3f) << t.Clock;
        EXPECT_NEAR(world.Matrix[1], std::sin(t.Angle), 1e-3f) << t.Clock;
        // The constant position (1, 2, 3) on top of the parent's (10, 20, 30).
        EXPECT_NEAR(world.Matrix[12], 11.0f, 1e-5f);
        EXPECT_NEAR(world.Matrix[14], 33.0f, 1e-5f);
    }
}
