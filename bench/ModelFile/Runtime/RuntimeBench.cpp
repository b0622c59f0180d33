// Speed of the animation runtime on a 64-joint skeleton, one row per stage
// of a frame: sampling in playback through a control (the model clock and
// the sampling call the game makes), the local-to-model matrices, those and
// the skinning matrices (SinewBuildWorldPose), the whole frame as the game
// plays it (SinewSampleModelAnimationsAccelerated), and skinning 10,000
// vertices of 4 weights. Argument 0 runs the library, 1 a plain scalar loop
// of the same formulas written here, so that each row carries its own yard
// stick from the same run; the ratio of the two is what to quote.
//
// The curves are those of a typical exported rig of this kind: every joint
// animated in position, orientation and scale, in 16-bit curves of degree 1
// with 30 knots per second, played at 60 frames per second.
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Api/SinewVertices.h"
#include "ModelFile/Runtime/WorldMatrices.h"
#include "tests/ModelFile/Support/BuiltCurve.h"
#include "tests/ModelFile/Support/PlainProduct.h"
#include "tests/ModelFile/Support/SkinnedVertices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kJoints = 64;
constexpr int32_t kKnots = 60; // two seconds at 30 knots per second
constexpr float kDuration = 2.0f;
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int32_t kVertices = 10000;
constexpr float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

enum Implementation
{
    Library = 0,
    PlainLoop = 1,
};

// What one joint's curves hold, as floats before any quantising.
struct JointKeys
{
    std::vector<float> Points; // 3 per knot
    std::vector<float> Quaternions; // 4 per knot
    std::vector<float> Scales; // 1 per knot, uniform
};

std::vector<float> KnotTimes()
{
    std::vector<float> knots;
    for (int32_t k = 0; k < kKnots; ++k)
        knots.push_back(kDuration * float(k) / (kKnots - 1));
    return knots;
}

JointKeys KeysOfJoint(int32_t joint)
{
    JointKeys keys;
    for (int32_t k = 0; k < kKnots; ++k) {
        const float t = 0.05f * float(joint) + 0.1f * float(k);
        keys.Points.insert(keys.Points.end(), { std::sin(t), 0.1f + 0.5f * std::cos(t), 0.1f * t });
        const float half = 0.3f * std::sin(t);
        keys.Quaternions.insert(
            keys.Quaternions.end(), { std::sin(half) * 0.6f, 0.0f, std::sin(half) * 0.8f, std::cos(half) });
        keys.Scales.push_back(1.0f + 0.1f * std::sin(t));
    }
    return keys;
}

int32_t ParentOf(int32_t joint)
{
    return joint == 0 ? -1 : (joint - 1) / 2;
}

// Each joint's bind matrix moves it off the origin, so that the skinning
// matrices are real products.
void InverseBindMatrix(int32_t joint, float* matrix)
{
    std::fill_n(matrix, 16, 0.0f);
    matrix[0] = matrix[5] = matrix[10] = matrix[15] = 1.0f;
    matrix[12] = -0.01f * float(joint);
    matrix[13] = -0.1f;
}

// The rig in the library's own records: skeleton, model, 16-bit curves and
// the animation over them.
struct Rig
{
    std::vector<std::string> names;
    std::vector<SinewBone> bones;
    SinewSkeleton skeleton = {};
    SinewModel model = {};
    std::vector<CurvePtr> curves;
    std::vector<SinewTransformTrack> tracks;
    SinewTrackGroup group = {};
    SinewTrackGroup* groups[1] = { &group };
    SinewAnimation animation = { "walk", kDuration, 1.0f / 30.0f, 1.0f, { 1, groups } };

    Rig()
    {
        const std::vector<float> knots = KnotTimes();
        names.resize(kJoints);
        bones.resize(kJoints);
        tracks.resize(kJoints);
        for (int32_t j = 0; j < kJoints; ++j) {
            names[size_t(j)] = "joint" + std::to_string(j);
            SinewBone& bone = bones[size_t(j)];
            bone = {};
            bone.Name = names[size_t(j)].c_str();
            bone.ParentIndex = ParentOf(j);
            SinewMakeIdentityTransform(&bone.Transform);
            InverseBindMatrix(j, bone.InverseWorldTransform);

            const JointKeys keys = KeysOfJoint(j);
            std::vector<float> scales;
            for (const float s : keys.Scales)
                scales.insert(scales.end(), { s, 0, 0, 0, s, 0, 0, 0, s });
            CurvePtr position = BuildCurve(SinewCurveDataD3K16uC16uType, 1, 3, knots, keys.Points);
            CurvePtr orientation = BuildCurve(SinewCurveDataD4nK16uC15uType, 1, 4, knots, keys.Quaternions);
            CurvePtr scale = BuildCurve(SinewCurveDataD9I1K16uC16uType, 1, 9, knots, scales);
            tracks[size_t(j)] = { bone.Name, 0, *orientation, *position, *scale };
            curves.push_back(std::move(position));
            curves.push_back(std::move(orientation));
            curves.push_back(std::move(scale));
        }
        skeleton = { "rig", { kJoints, bones.data() }, 0 };
        model.Name = "Rig";
        model.Skeleton = &skeleton;
        SinewMakeIdentityTransform(&model.InitialPlacement);
        group.Name = "Rig";
        group.TransformTracks = { kJoints, tracks.data() };
        SinewMakeIdentityTransform(&group.InitialPlacement);
    }
};

// The rig playing its animation in a loop through one control, as a model
// of the game plays its tracker.
struct Playing
{
    Rig rig;
    SinewModelInstance* instance = SinewInstantiateModel(&rig.model);
    SinewControl* control = nullptr;
    SinewLocalPose* pose = SinewNewLocalPose(kJoints);
    SinewWorldPose* world = SinewNewWorldPose(kJoints);
    float clock = 0.0f;

    Playing()
    {
        SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, &rig.animation);
        SinewSetTrackGroupTarget(builder, 0, instance);
        control = SinewEndControlledAnimation(builder);
        SinewSetControlLoopCount(control, 0);
    }
    ~Playing()
    {
        SinewFreeControl(control);
        SinewFreeWorldPose(world);
        SinewFreeLocalPose(pose);
        SinewFreeModelInstance(instance);
    }

    void NextFrame()
    {
        clock = std::fmod(clock + kFrameStep, kDuration);
        SinewSetModelClock(instance, clock);
    }
};

// The same rig in the plain loop: 16-bit keys with a scale and offset per
// component, the pair of keys around the time found by a cursor that moves
// forwards, decoded, blended linearly and, for rotations, normalised; then
// matrices by the textbook products.
namespace plain {

struct Channel
{
    int32_t Dimension = 0;
    std::vector<float> Times;
    std::vector<uint16_t> Values; // Dimension per key
    float Scale[4] = {};
    float Offset[4] = {};
    int32_t Cursor = 0;

    Channel(int32_t dimension, const std::vector<float>& times, const std::vector<float>& values)
        : Dimension(dimension)
        , Times(times)
    {
        const int32_t keys = int32_t(times.size());
        for (int32_t c = 0; c < dimension; ++c) {
            float low = values[size_t(c)], high = low;
            for (int32_t k = 0; k < keys; ++k) {
                low = std::min(low, values[size_t(k * dimension + c)]);
                high = std::max(high, values[size_t(k * dimension + c)]);
            }
            Scale[c] = high > low ? (high - low) / 65535.0f : 1.0f;
            Offset[c] = low;
        }
        for (int32_t k = 0; k < keys; ++k)
            for (int32_t c = 0; c < dimension; ++c)
                Values.push_back(uint16_t(std::lround((values[size_t(k * dimension + c)] - Offset[c]) / Scale[c])));
    }

    void Sample(float time, float* result)
    {
        const int32_t last = int32_t(Times.size()) - 1;
        if (time < Times[size_t(Cursor)])
            Cursor = 0;
        while (Cursor + 1 < last && time >= Times[size_t(Cursor + 1)])
            ++Cursor;
        const float from = Times[size_t(Cursor)], to = Times[size_t(Cursor + 1)];
        const float u = std::clamp((time - from) / (to - from), 0.0f, 1.0f);
        const uint16_t* a = &Values[size_t(Cursor * Dimension)];
        const uint16_t* b = a + Dimension;
        for (int32_t c = 0; c < Dimension; ++c) {
            const float va = float(a[c]) * Scale[c] + Offset[c];
            const float vb = float(b[c]) * Scale[c] + Offset[c];
            result[c] = va + (vb - va) * u;
        }
    }
};

struct Track
{
    Channel Position, Orientation, Scale;
};

struct Player
{
    std::vector<Track> tracks;
    std::vector<SinewTransform> pose = std::vector<SinewTransform>(kJoints);
    std::vector<float> inverseBinds = std::vector<float>(kJoints * 16);
    std::vector<float> world = std::vector<float>(kJoints * 16);
    std::vector<float> skinning = std::vector<float>(kJoints * 16);
    float clock = 0.0f;

    Player()
    {
        const std::vector<float> knots = KnotTimes();
        for (int32_t j = 0; j < kJoints; ++j) {
            const JointKeys keys = KeysOfJoint(j);
            tracks.push_back({ Channel(3, knots, keys.Points), Channel(4, knots, keys.Quaternions),
                Channel(1, knots, keys.Scales) });
            InverseBindMatrix(j, &inverseBinds[size_t(j) * 16]);
        }
    }

    void NextFrame() { clock = std::fmod(clock + kFrameStep, kDuration); }

    void Sample()
    {
        for (int32_t j = 0; j < kJoints; ++j) {
            Track& track = tracks[size_t(j)];
            SinewTransform& local = pose[size_t(j)];
            local.Flags = SinewHasPosition | SinewHasOrientation | SinewHasScaleShear;
            track.Position.Sample(clock, local.Position);
            float* q = local.Orientation;
            track.Orientation.Sample(clock, q);
            const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            for (int32_t c = 0; c < 4; ++c)
                q[c] /= length;
            float scale;
            track.Scale.Sample(clock, &scale);
            for (int32_t r = 0; r < 3; ++r)
                for (int32_t c = 0; c < 3; ++c)
                    local.ScaleShear[r][c] = r == c ? scale : 0.0f;
        }
    }

    // Rotation times scale-shear, for row vectors, with the position below.
    static void LocalMatrix(const SinewTransform& local, float* matrix)
    {
        const float x = local.Orientation[0], y = local.Orientation[1], z = local.Orientation[2],
                    w = local.Orientation[3];
        const float rotation[3][3] = {
            { 1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w) },
            { 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w) },
            { 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y) },
        };
        for (int32_t r = 0; r < 3; ++r) {
            for (int32_t c = 0; c < 3; ++c) {
                float sum = 0.0f;
                for (int32_t k = 0; k < 3; ++k)
                    sum += rotation[c][k] * local.ScaleShear[k][r];
                matrix[r * 4 + c] = sum;
            }
            matrix[r * 4 + 3] = 0.0f;
        }
        for (int32_t c = 0; c < 3; ++c)
            matrix[12 + c] = local.Position[c];
        matrix[15] = 1.0f;
    }

    void LocalToModel(bool skinningMatrices)
    {
        for (int32_t j = 0; j < kJoints; ++j) {
            float local[16];
            LocalMatrix(pose[size_t(j)], local);
            const int32_t parent = ParentOf(j);
            PlainProduct(local, parent < 0 ? identity : &world[size_t(parent) * 16], &world[size_t(j) * 16]);
            if (skinningMatrices)
                PlainProduct(&inverseBinds[size_t(j) * 16], &world[size_t(j) * 16], &skinning[size_t(j) * 16]);
        }
    }
};

// Linear blend skinning of one vertex: the weighted sum of its four
// matrices applied to the position and the normal; the texture coordinates
// carried over.
void Skin(const float* matrices, const SkinnedVertex& from, RenderVertex& to)
{
    float blended[16] = {};
    for (int32_t i = 0; i < 4; ++i) {
        const float weight = float(from.BoneWeights[i]) / 255.0f;
        const float* matrix = matrices + size_t(from.BoneIndices[i]) * 16;
        for (int32_t e = 0; e < 16; ++e)
            blended[e] += weight * matrix[e];
    }
    for (int32_t c = 0; c < 3; ++c) {
        to.Position[c] = from.Position[0] * blended[c] + from.Position[1] * blended[4 + c]
            + from.Position[2] * blended[8 + c] + blended[12 + c];
        to.Normal[c] = from.Normal[0] * blended[c] + from.Normal[1] * blended[4 + c] + from.Normal[2] * blended[8 + c];
    }
    std::memcpy(to.TextureCoordinates0, from.TextureCoordinates0, sizeof to.TextureCoordinates0);
}

} // namespace plain

// The time per joint (or vertex) as a counter; one name for every row, so
// that the rows also print as one table.
void CountItems(benchmark::State& state, int32_t items, const char* item)
{
    state.SetLabel(std::string(state.range(0) == Library ? "sinew2" : "plain loop") + ", per " + item);
    state.counters["each"]
        = benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Sampling alone: the model clock a sixtieth of a second on, and the
// control's local pose at it.
void BM_SamplingInPlayback(benchmark::State& state)
{
    if (state.range(0) == Library) {
        Playing playing;
        for (auto _ : state) {
            playing.NextFrame();
            SinewSampleModelAnimations(playing.instance, 0, kJoints, playing.pose);
            benchmark::DoNotOptimize(playing.pose);
        }
    } else {
        plain::Player player;
        for (auto _ : state) {
            player.NextFrame();
            player.Sample();
            benchmark::DoNotOptimize(player.pose.data());
        }
    }
    CountItems(state, kJoints, "joint");
}
BENCHMARK(BM_SamplingInPlayback)->Arg(Library)->Arg(PlainLoop);

// The model matrices of a sampled pose, parents before children; with
// skinning, also every joint's skinning matrix (inverse bind x model), as
// SinewBuildWorldPose gives both.
void LocalToModel(benchmark::State& state, bool skinning)
{
    if (state.range(0) == Library) {
        Playing playing;
        playing.NextFrame();
        SinewSampleModelAnimations(playing.instance, 0, kJoints, playing.pose);
        for (auto _ : state) {
            if (skinning) {
                SinewBuildWorldPose(&playing.rig.skeleton, 0, kJoints, playing.pose, nullptr, playing.world);
            } else {
                const sinew::WorldBuild build = { &playing.rig.skeleton, identity, playing.world, false };
                sinew::BuildWorldMatrices(build, 0, kJoints, SinewGetLocalPoseTransform(playing.pose, 0));
            }
            benchmark::DoNotOptimize(SinewGetWorldPoseComposite4x4Array(playing.world));
        }
    } else {
        plain::Player player;
        player.NextFrame();
        player.Sample();
        for (auto _ : state) {
            player.LocalToModel(skinning);
            benchmark::DoNotOptimize(player.skinning.data());
        }
    }
    CountItems(state, kJoints, "joint");
}

void BM_LocalToModel(benchmark::State& state)
{
    LocalToModel(state, false);
}
BENCHMARK(BM_LocalToModel)->Arg(Library)->Arg(PlainLoop);

void BM_LocalToModelAndSkinningMatrices(benchmark::State& state)
{
    LocalToModel(state, true);
}
BENCHMARK(BM_LocalToModelAndSkinningMatrices)->Arg(Library)->Arg(PlainLoop);

// A whole frame of playback: the clock on, the pose sampled, its model and
// skinning matrices built.
void BM_WholeFrameInPlayback(benchmark::State& state)
{
    if (state.range(0) == Library) {
        Playing playing;
        for (auto _ : state) {
            playing.NextFrame();
            SinewSampleModelAnimationsAccelerated(playing.instance, kJoints, nullptr, playing.pose, playing.world);
            benchmark::DoNotOptimize(SinewGetWorldPoseComposite4x4Array(playing.world));
        }
    } else {
        plain::Player player;
        for (auto _ : state) {
            player.NextFrame();
            player.Sample();
            player.LocalToModel(true);
            benchmark::DoNotOptimize(player.skinning.data());
        }
    }
    CountItems(state, kJoints, "joint");
}
BENCHMARK(BM_WholeFrameInPlayback)->Arg(Library)->Arg(PlainLoop);

// Skinning 10,000 vertices of four weights, positions and normals, by the
// skinning matrices of a sampled pose.
void BM_Skinning(benchmark::State& state)
{
    Playing playing;
    playing.NextFrame();
    SinewSampleModelAnimationsAccelerated(playing.instance, kJoints, nullptr, playing.pose, playing.world);
    const float* matrices = SinewGetWorldPoseComposite4x4Array(playing.world);
    std::vector<SkinnedVertex> source(kVertices);
    for (int32_t v = 0; v < kVertices; ++v) {
        const uint8_t first = uint8_t(v % 60);
        source[size_t(v)] = { { float(v % 100) * 0.01f, float(v / 100) * 0.01f, 0.5f }, { 100, 80, 50, 25 },
            { first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3) }, { 0, 0, 1 },
            { float(v) / kVertices, 0.5f } };
    }
    std::vector<RenderVertex> destination(kVertices);
    if (state.range(0) == Library) {
        std::vector<int32_t> table(kJoints);
        for (int32_t j = 0; j < kJoints; ++j)
            table[size_t(j)] = j;
        SinewMeshDeformer* deformer
            = SinewNewMeshDeformer(kSkinnedType, SinewPNT332VertexType, SinewDeformPositionNormal, 0);
        for (auto _ : state) {
            SinewDeformVertices(
                deformer, table.data(), kJoints, matrices, kVertices, source.data(), destination.data());
            benchmark::DoNotOptimize(destination.data());
        }
        SinewFreeMeshDeformer(deformer);
    } else {
        for (auto _ : state) {
            for (int32_t v = 0; v < kVertices; ++v)
                plain::Skin(matrices, source[size_t(v)], destination[size_t(v)]);
            benchmark::DoNotOptimize(destination.data());
        }
    }
    CountItems(state, kVertices, "vertex");
}
BENCHMARK(BM_Skinning)->Arg(Library)->Arg(PlainLoop);

} // namespace
