// Speed of animation playback: one bone's track sampled into its world
// matrix by each sampler, one frame of 20 models of 40 bones, and a
// 64-joint skeleton sampled and posed joint by joint.
#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/TrackSampling.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewObjects.h"
#include "tests/ModelFile/Support/BuiltCurve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The key tables and the playback clocks below share these two values, so the clocks loop exactly
// over the span the curves cover.
constexpr int32_t knotCount = 60; // two seconds at 30 knots per second
constexpr float duration = 2.0f;

// Dividing by knotCount - 1 puts the first knot at 0 and the last exactly at duration. The spacing
// is therefore 2/59, about 0.0339 s, slightly more than a thirtieth of a second.
std::vector<float> Knots()
{
    std::vector<float> knots;
    for (int32_t k = 0; k < knotCount; ++k)
        knots.push_back(duration * static_cast<float>(k) / (knotCount - 1));
    return knots;
}

// The curves a typical bone track is made of, in the formats exporters use.
struct BoneCurves
{
    CurvePtr Position;
    CurvePtr Orientation;
    CurvePtr ConstantPosition;
    CurvePtr ConstantOrientation;
    CurvePtr Identity3;
    CurvePtr Identity4;
    CurvePtr Identity9;
    CurvePtr Scale;

    // Builds every variant from one phase. The phase shifts the motion along the sine waves, and
    // as t grows by 0.1 per knot, a phase of 0.1 equals a shift of one knot.
    explicit BoneCurves(float phase)
    {
        std::vector<float> points, quaternions, scales;
        for (int32_t k = 0; k < knotCount; ++k) {
            const float t = phase + 0.1f * static_cast<float>(k);
            points.insert(points.end(), { std::sin(t), 0.5f * std::cos(t), 0.1f * t });
            // Half the rotation angle, at most 0.3 radians either way. The axis (0, 0.6, 0.8) has
            // length 1, because 0.36 + 0.64 = 1, so each key is a unit quaternion without a
            // normalising step.
            const float half = 0.3f * std::sin(t);
            quaternions.insert(
                quaternions.end(), { 0.0f, std::sin(half) * 0.6f, std::sin(half) * 0.8f, std::cos(half) });
            // A uniform scale between 0.9 and 1.1, written as the diagonal of a 3 x 3 matrix,
            // which makes nine floats per knot.
            const float s = 1.0f + 0.1f * std::sin(t);
            scales.insert(scales.end(), { s, 0, 0, 0, s, 0, 0, 0, s });
        }
        const std::vector<float> knots = Knots();
        // The numbers after the format are the curve's degree and its floats per knot. The second
        // must match how the value array was filled: 3, 4 or 9 here.
        Position = BuildCurve(SinewCurveDataD3K16uC16uType, 2, 3, knots, points);
        Orientation = BuildCurve(SinewCurveDataD4nK16uC15uType, 2, 4, knots, quaternions);
        // Curves of degree 0 take no knots and a single value. The constant orientation is again
        // of unit length, 0.36 + 0.64 = 1.
        ConstantPosition = BuildCurve(SinewCurveDataD3Constant32fType, 0, 3, {}, { 0.1f, 0.2f, 0.3f });
        ConstantOrientation = BuildCurve(SinewCurveDataD4Constant32fType, 0, 4, {}, { 0, 0, 0.6f, 0.8f });
        Identity3 = BuildCurve(SinewCurveDataDaIdentityType, 0, 3, {}, { 0, 0, 0 });
        Identity4 = BuildCurve(SinewCurveDataDaIdentityType, 0, 4, {}, { 0, 0, 0, 1 });
        Identity9 = BuildCurve(SinewCurveDataDaIdentityType, 0, 9, {}, std::vector<float>(9, 0.0f));
        Scale = BuildCurve(SinewCurveDataD9I1K16uC16uType, 2, 9, knots, scales);
    }
};

struct BoundTrack
{
    SinewTransformTrack Track;
    SinewBoundTransformTrack Bound;
    SinewTrackSampler* Sampler;
};

// Makes a track of three curves and binds it. Without a sampler argument the library picks one to
// suit the track; passing one forces that sampler on the same curves, so that samplers can be
// compared on equal data.
BoundTrack Bind(const SinewCurve2& position, const SinewCurve2& orientation, const SinewCurve2& scaleShear,
    SinewTrackSampler* sampler = nullptr)
{
    // The track's initialiser takes orientation before position, the reverse of this function's
    // parameters. Swapping them would still compile, as both are SinewCurve2.
    BoundTrack bound = { { "bone", 0, orientation, position, scaleShear }, {}, nullptr };
    SinewBindTransformTrack(&bound.Track, &bound.Bound);
    bound.Sampler = sampler ? sampler : SinewGetTrackSamplerFor(&bound.Track);
    return bound;
}

const float identity4x4[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

// Times one sampler call per iteration while the clock loops over the animation. The last identity
// matrix passed is the parent's, so the bone is sampled as a root.
void SampleOneTrack(benchmark::State& state, const BoundTrack& track)
{
    SinewTransform rest;
    SinewMakeIdentityTransform(&rest);
    float world[16], composite[16];
    float clock = 0.0f;
    for (auto _ : state) {
        // Made anew in each iteration because it carries the clock.
        const SinewSampleContext context = { clock, duration, true, true, 0 };
        track.Sampler(&context, &track.Track, &track.Bound, &rest, identity4x4, identity4x4, world, composite);
        // Nothing reads the matrices, so without these two calls the compiler could treat the
        // results as dead.
        benchmark::DoNotOptimize(world);
        benchmark::DoNotOptimize(composite);
        // A step of 0.0137 s gives two or three samples per knot interval. Subtracting the
        // duration keeps the remainder: after 146 steps the clock is near 2.0002 and goes on from
        // about 0.0002, so later rounds hit slightly different times.
        clock += 0.0137f;
        if (clock > duration)
            clock -= duration;
    }
    state.SetItemsProcessed(state.iterations());
}

// The values double as the benchmark's argument, and the registration runs from the first to the
// last. A new case belongs between UUU and AAI, or the range must change with it.
enum SamplerCase
{
    UUU,
    SSS,
    III,
    IIU,
    CII,
    CCI,
    CAI,
    AII,
    ACI,
    AAI,
};

// The UUU, SSS and IIU cases bind the same three keyframed curves and differ only in how the
// sampler is chosen. In the cases from CII on, the letters follow the order position, orientation,
// scale: CAI binds a constant position, a keyframed orientation and an identity scale.
void BM_TrackSampler(benchmark::State& state)
{
    const BoneCurves c(0.3f);
    BoundTrack track;
    switch (state.range(0)) {
    case UUU:
        track = Bind(*c.Position, *c.Orientation, *c.Scale);
        break;
    case SSS:
        track = Bind(*c.Position, *c.Orientation, *c.Scale, SinewGetTrackSamplerSSS());
        break;
    case III:
        track = Bind(*c.Identity3, *c.Identity4, *c.Identity9);
        break;
    case IIU:
        track = Bind(*c.Position, *c.Orientation, *c.Scale, SinewGetTrackSamplerIIU());
        break;
    case CII:
        track = Bind(*c.ConstantPosition, *c.Identity4, *c.Identity9);
        break;
    case CCI:
        track = Bind(*c.ConstantPosition, *c.ConstantOrientation, *c.Identity9);
        break;
    case CAI:
        track = Bind(*c.ConstantPosition, *c.Orientation, *c.Identity9);
        break;
    case AII:
        track = Bind(*c.Position, *c.Identity4, *c.Identity9);
        break;
    case ACI:
        track = Bind(*c.Position, *c.ConstantOrientation, *c.Identity9);
        break;
    // Takes AAI, the one enumerator without a label of its own.
    default:
        track = Bind(*c.Position, *c.Orientation, *c.Identity9);
        break;
    }
    // The label comes from the sampler actually bound, not from the case, so a row shows what the
    // library picked.
    state.SetLabel(sinew::TrackSamplerName(track.Sampler));
    SampleOneTrack(state, track);
}
BENCHMARK(BM_TrackSampler)->DenseRange(UUU, AAI);

// The same animated track in plain floats, read in place without decoding.
void BM_TrackSamplerPlainFloats(benchmark::State& state)
{
    // The same phase and curves as the AAI case above, so the two rows differ in the storage
    // format alone.
    const BoneCurves c(0.3f);
    CurvePtr position(SinewCurveConvertToDaK32fC32f(c.Position.get(), nullptr));
    CurvePtr orientation(SinewCurveConvertToDaK32fC32f(c.Orientation.get(), nullptr));
    const BoundTrack track = Bind(*position, *orientation, *c.Identity9);
    state.SetLabel(sinew::TrackSamplerName(track.Sampler));
    SampleOneTrack(state, track);
}
BENCHMARK(BM_TrackSamplerPlainFloats);

// One frame of 20 models of 40 bones: every bone animated in position and
// orientation, each world matrix built from its parent's.
void BM_FrameOf20ModelsWith40Bones(benchmark::State& state)
{
    constexpr int32_t models = 20, bones = 40;
    // Declared before the tracks, and so destroyed after them: the curves outlive everything bound
    // to them.
    std::vector<std::unique_ptr<BoneCurves>> curves;
    std::vector<BoundTrack> tracks;
    for (int32_t b = 0; b < bones; ++b) {
        curves.push_back(std::make_unique<BoneCurves>(0.1f * static_cast<float>(b)));
        const BoneCurves& c = *curves.back();
        // Bones 0, 4, 8 and so on up to 36, ten in all, take the keyframed position; the other
        // thirty take the constant one.
        tracks.push_back(b % 4 == 0 ? Bind(*c.Position, *c.Orientation, *c.Identity9)
                                    : Bind(*c.ConstantPosition, *c.Orientation, *c.Identity9));
    }
    SinewTransform rest;
    SinewMakeIdentityTransform(&rest);
    // Room for one model only. Each model overwrites the matrices of the one before, which is why
    // the composites are marked as used inside the model loop.
    std::vector<float> worlds(static_cast<size_t>(bones) * 16);
    std::vector<float> composites(static_cast<size_t>(bones) * 16);
    float clock = 0.0f;
    for (auto _ : state) {
        for (int32_t m = 0; m < models; ++m) {
            // Each model runs 0.07 s ahead of the previous one, the last by 1.33 s. With the clock
            // at 1.9 that makes 3.23, which fmod folds back to 1.23.
            const SinewSampleContext context
                = { std::fmod(clock + 0.07f * static_cast<float>(m), duration), duration, true, true, 0 };
            for (int32_t b = 0; b < bones; ++b) {
                // The bones form a single chain, each the child of the one before. They must be
                // sampled in rising order, since each reads the world matrix just written for its
                // parent.
                const float* parent = b == 0 ? identity4x4 : &worlds[static_cast<size_t>(b - 1) * 16];
                const BoundTrack& track = tracks[static_cast<size_t>(b)];
                track.Sampler(&context, &track.Track, &track.Bound, &rest, identity4x4, parent,
                    &worlds[static_cast<size_t>(b) * 16], &composites[static_cast<size_t>(b) * 16]);
            }
            benchmark::DoNotOptimize(composites.data());
        }
        clock = std::fmod(clock + 1.0f / 60.0f, duration);
    }
    state.SetItemsProcessed(state.iterations() * models * bones);
}
BENCHMARK(BM_FrameOf20ModelsWith40Bones)->Unit(benchmark::kMicrosecond);

// Whole-curve evaluation per format family, without the world step.
void BM_EvaluateCurve(benchmark::State& state)
{
    const BoneCurves c(0.3f);
    CurvePtr plain(SinewCurveConvertToDaK32fC32f(c.Orientation.get(), nullptr));
    // Argument 0 reads the plain-float copy, 1 the quantised original it was converted from, so
    // both rows evaluate the same motion.
    const SinewCurve2* curve = state.range(0) == 0 ? plain.get() : c.Orientation.get();
    state.SetLabel(state.range(0) == 0 ? "DaK32fC32f" : "D4nK16uC15u");
    float q[4];
    float clock = 0.0f;
    for (auto _ : state) {
        SinewEvaluateCurveAtT(4, true, true, curve, true, duration, clock, q, nullptr);
        benchmark::DoNotOptimize(q);
        clock += 0.0137f;
        if (clock > duration)
            clock -= duration;
    }
}
BENCHMARK(BM_EvaluateCurve)->Arg(0)->Arg(1);

} // namespace

namespace {

// A skeleton of 64 joints, each with position, orientation and scale-shear
// animated over two seconds at 30 knots per second, in 16-bit quantised
// curves of degree 1: the pose the game samples for every animated model in
// every frame.
constexpr int32_t skeletonJoints = 64;

struct Skeleton
{
    std::vector<std::unique_ptr<BoneCurves>> curves;
    std::vector<BoundTrack> tracks;
    std::vector<int32_t> parents;

    // BoneCurves makes its keyframed curves with degree 2, so position, orientation and scale are
    // replaced by degree 1 curves before the track is bound to them.
    Skeleton()
    {
        const std::vector<float> knots = Knots();
        for (int32_t j = 0; j < skeletonJoints; ++j) {
            auto c = std::make_unique<BoneCurves>(0.05f * static_cast<float>(j));
            std::vector<float> points, quaternions, scales;
            for (int32_t k = 0; k < knotCount; ++k) {
                // Neighbouring joints are half a knot step apart in phase, so no two of them have
                // the same keys.
                const float t = 0.05f * static_cast<float>(j) + 0.1f * static_cast<float>(k);
                points.insert(points.end(), { std::sin(t), 0.5f * std::cos(t), 0.1f * t });
                const float half = 0.3f * std::sin(t);
                quaternions.insert(
                    quaternions.end(), { std::sin(half) * 0.6f, 0.0f, std::sin(half) * 0.8f, std::cos(half) });
                const float s = 1.0f + 0.1f * std::sin(t);
                scales.insert(scales.end(), { s, 0, 0, 0, s, 0, 0, 0, s });
            }
            c->Position = BuildCurve(SinewCurveDataD3K16uC16uType, 1, 3, knots, points);
            c->Orientation = BuildCurve(SinewCurveDataD4nK16uC15uType, 1, 4, knots, quaternions);
            c->Scale = BuildCurve(SinewCurveDataD9I1K16uC16uType, 1, 9, knots, scales);
            // Must come before the move below, which leaves c empty.
            tracks.push_back(Bind(*c->Position, *c->Orientation, *c->Scale));
            curves.push_back(std::move(c));
            // A binary tree: joints 1 and 2 hang from 0, joints 3 and 4 from 1, and joint 63 from
            // 31. A parent's index is always lower than its child's, which the world pose loop
            // relies on.
            parents.push_back(j == 0 ? -1 : (j - 1) / 2);
        }
    }
};

// Built on the first call and then shared by all runs. Callers fetch it before their timed loop,
// so that building it is not measured. It is const, so the changing knot cursors live with the
// caller.
const Skeleton& TheSkeleton()
{
    static const Skeleton skeleton;
    return skeleton;
}

// Argument 0: playback, the clock a sixtieth of a second further each frame;
// 1: a random time each frame. Each joint keeps its knot cursor, as a
// control's binding does.
void BM_SkeletonSampling(benchmark::State& state)
{
    const Skeleton& skeleton = TheSkeleton();
    std::vector<SinewTransform> locals(skeletonJoints);
    // One per joint, kept across iterations: a cursor carries over from one frame to the next and
    // must not be shared between joints.
    std::vector<sinew::TrackCursor> cursors(skeletonJoints);
    uint32_t seed = 12345;
    float clock = 0.0f;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            clock += 1.0f / 60.0f;
            if (clock > duration)
                clock -= duration;
        } else {
            // A linear congruential generator that wraps at 32 bits. The fixed seed gives every
            // run the same sequence of times.
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low 8 bits, the least random ones of such a generator, leaves 24, which
            // a float holds exactly. Divided by 2 to the 24th they give a fraction below 1, so the
            // clock stays below duration.
            clock = duration * static_cast<float>(seed >> 8) / 16777216.0f;
        }
        const SinewSampleContext context = { clock, duration, true, true, 0 };
        for (int32_t j = 0; j < skeletonJoints; ++j) {
            const BoundTrack& track = skeleton.tracks[static_cast<size_t>(j)];
            sinew::SampleTrackLocal(&context, &track.Track, &track.Bound, &cursors[static_cast<size_t>(j)],
                &locals[static_cast<size_t>(j)]);
        }
        benchmark::DoNotOptimize(locals.data());
    }
    state.SetLabel(state.range(0) == 0 ? "playback, per joint" : "random times, per joint");
    state.SetItemsProcessed(state.iterations() * skeletonJoints);
}
BENCHMARK(BM_SkeletonSampling)->Arg(0)->Arg(1);

// The world matrices of a sampled pose, parents before children; with
// argument 1 also the skinning matrices (inverse rest world x world).
void BM_SkeletonWorldPose(benchmark::State& state)
{
    const Skeleton& skeleton = TheSkeleton();
    std::vector<SinewTransform> locals(skeletonJoints);
    const SinewSampleContext context = { 0.7f, duration, true, true, 0 };
    for (int32_t j = 0; j < skeletonJoints; ++j) {
        const BoundTrack& track = skeleton.tracks[static_cast<size_t>(j)];
        // The pose is sampled once, at 0.7 s, outside the timed loop, so the rows measure matrix
        // building alone.
        SinewSampleTrackUUULocal(&context, &track.Track, &track.Bound, &locals[static_cast<size_t>(j)]);
    }
    std::vector<float> inverseWorlds(skeletonJoints * 16);
    // With identity inverses the skinning matrices have the same values as the world matrices.
    for (int32_t j = 0; j < skeletonJoints; ++j)
        std::copy_n(identity4x4, 16, &inverseWorlds[static_cast<size_t>(j) * 16]);
    std::vector<float> worlds(skeletonJoints * 16), composites(skeletonJoints * 16);
    const bool skinning = state.range(0) == 1;
    for (auto _ : state) {
        for (int32_t j = 0; j < skeletonJoints; ++j) {
            const int32_t parent = skeleton.parents[static_cast<size_t>(j)];
            // The parent's matrix was written earlier in this same pass, because parents have
            // lower indexes. The root, whose parent is -1, takes the identity instead.
            const float* parentWorld = parent < 0 ? identity4x4 : &worlds[static_cast<size_t>(parent) * 16];
            SinewBuildWorldMatrix4x4(&locals[static_cast<size_t>(j)], &inverseWorlds[static_cast<size_t>(j) * 16],
                parentWorld, &worlds[static_cast<size_t>(j) * 16],
                skinning ? &composites[static_cast<size_t>(j) * 16] : nullptr);
        }
        benchmark::DoNotOptimize(worlds.data());
        benchmark::DoNotOptimize(composites.data());
    }
    state.SetLabel(skinning ? "world and skinning, per joint" : "world, per joint");
    state.SetItemsProcessed(state.iterations() * skeletonJoints);
}
BENCHMARK(BM_SkeletonWorldPose)->Arg(0)->Arg(1);

} // namespace
