// Speed of the animation runtime on one pose and one mesh: a 64-bone
// animation played through a control (sampling into the world pose, per
// bone), world-pose building from a sampled local pose (per bone), and
// skinning 10,000 vertices of 4 weights (per vertex).
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Api/SinewVertices.h"
#include "tests/ModelFile/Support/BuiltCurve.h"
#include "tests/ModelFile/Support/SkinnedVertices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBones = 64;
constexpr int32_t kKnots = 60; // two seconds at 30 knots per second
constexpr float kDuration = 2.0f;
constexpr int32_t kVertices = 10000;

// A skeleton of 64 bones in four limbs of 16 from a root, each bone's track
// animated in orientation and every fourth in position too, in the formats
// exporters use; and a skinned mesh over it.
struct Rig
{
    std::vector<std::string> names;
    std::vector<SinewBone> bones;
    SinewSkeleton skeleton = {};
    SinewModel model = {};
    std::vector<CurvePtr> curves;
    CurvePtr identity9;
    std::vector<SinewTransformTrack> tracks;
    SinewTrackGroup group = {};
    SinewTrackGroup* groups[1] = { &group };
    SinewAnimation animation = { "walk", kDuration, 1.0f / 30.0f, 1.0f, { 1, groups } };

    // Quantised curves as exporters write them, or plain floats.
    explicit Rig(bool plainFloats = false)
    {
        std::vector<float> knots;
        for (int32_t k = 0; k < kKnots; ++k)
            knots.push_back(kDuration * float(k) / (kKnots - 1));
        identity9 = BuildCurve(SinewCurveDataDaIdentityType, 0, 9, {}, std::vector<float>(9, 0.0f));
        names.resize(kBones);
        bones.resize(kBones);
        tracks.resize(kBones);
        for (int32_t b = 0; b < kBones; ++b) {
            names[size_t(b)] = "bone" + std::to_string(b);
            SinewBone& bone = bones[size_t(b)];
            bone = {};
            bone.Name = names[size_t(b)].c_str();
            bone.ParentIndex = b == 0 ? -1 : (b <= 4 ? 0 : b - 4);
            SinewMakeIdentityTransform(&bone.Transform);
            bone.Transform.Flags = SinewHasPosition;
            bone.Transform.Position[1] = 0.1f;
            for (int i = 0; i < 4; ++i)
                bone.InverseWorldTransform[i * 5] = 1.0f;

            std::vector<float> points, quaternions;
            for (int32_t k = 0; k < kKnots; ++k) {
                const float t = 0.1f * float(b) + 0.1f * float(k);
                points.insert(points.end(), { std::sin(t), 0.1f + 0.5f * std::cos(t), 0.1f * t });
                const float half = 0.3f * std::sin(t);
                quaternions.insert(
                    quaternions.end(), { 0.0f, std::sin(half) * 0.6f, std::sin(half) * 0.8f, std::cos(half) });
            }
            CurvePtr orientation = BuildCurve(
                plainFloats ? SinewCurveDataDaK32fC32fType : SinewCurveDataD4nK16uC15uType, 2, 4, knots, quaternions);
            CurvePtr position = b % 4 == 0
                ? BuildCurve(
                    plainFloats ? SinewCurveDataDaK32fC32fType : SinewCurveDataD3K16uC16uType, 2, 3, knots, points)
                : BuildCurve(SinewCurveDataD3Constant32fType, 0, 3, {}, { 0.0f, 0.1f, 0.0f });
            tracks[size_t(b)] = { bone.Name, 0, *orientation, *position, *identity9 };
            curves.push_back(std::move(orientation));
            curves.push_back(std::move(position));
        }
        skeleton = { "rig", { kBones, bones.data() }, 0 };
        model.Name = "Rig";
        model.Skeleton = &skeleton;
        SinewMakeIdentityTransform(&model.InitialPlacement);
        group.Name = "Rig";
        group.TransformTracks = { kBones, tracks.data() };
        SinewMakeIdentityTransform(&group.InitialPlacement);
    }
};

// The model instance playing the rig's animation through one control.
struct Playing
{
    Rig rig;
    SinewModelInstance* instance = SinewInstantiateModel(&rig.model);
    SinewControl* control = nullptr;
    SinewLocalPose* pose = SinewNewLocalPose(kBones);
    SinewWorldPose* world = SinewNewWorldPose(kBones);

    explicit Playing(bool plainFloats = false)
        : rig(plainFloats)
    {
        SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, &rig.animation);
        SinewSetTrackGroupTarget(builder, 0, instance);
        SinewSetTrackGroupAccumulation(builder, 0, SinewRootMotionAccumulation);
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
};

// Sampling alone: the control's local pose at a playback clock.
// Argument 0: the quantised curves; 1: the same curves in plain floats.
void BM_PlaybackLocalSamplingPerBone(benchmark::State& state)
{
    Playing playing(state.range(0) == 1);
    state.SetLabel(state.range(0) == 1 ? "plain float curves" : "quantised curves");
    float clock = 0.0f;
    for (auto _ : state) {
        SinewSetModelClock(playing.instance, clock);
        SinewSampleModelAnimations(playing.instance, 0, kBones, playing.pose);
        benchmark::DoNotOptimize(playing.pose);
        clock += 0.0137f;
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_PlaybackLocalSamplingPerBone)->Arg(0)->Arg(1);

// The accelerated path: sampling and the world pose in one pass.
// Argument 0: the quantised curves; 1: the same curves in plain floats.
void BM_PlaybackSamplingPerBone(benchmark::State& state)
{
    Playing playing(state.range(0) == 1);
    state.SetLabel(state.range(0) == 1 ? "plain float curves" : "quantised curves");
    float clock = 0.0f;
    for (auto _ : state) {
        SinewSetModelClock(playing.instance, clock);
        SinewSampleModelAnimationsAccelerated(playing.instance, kBones, nullptr, playing.pose, playing.world);
        benchmark::DoNotOptimize(SinewGetWorldPoseComposite4x4Array(playing.world));
        clock += 0.0137f;
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_PlaybackSamplingPerBone)->Arg(0)->Arg(1);

void BM_WorldPosePerBone(benchmark::State& state)
{
    Playing playing;
    SinewSetModelClock(playing.instance, 0.7f);
    SinewSampleModelAnimations(playing.instance, 0, kBones, playing.pose);
    for (auto _ : state) {
        SinewBuildWorldPose(&playing.rig.skeleton, 0, kBones, playing.pose, nullptr, playing.world);
        benchmark::DoNotOptimize(SinewGetWorldPoseComposite4x4Array(playing.world));
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_WorldPosePerBone);

void BM_SkinningPerVertex(benchmark::State& state)
{
    Playing playing;
    SinewSetModelClock(playing.instance, 0.7f);
    SinewSampleModelAnimationsAccelerated(playing.instance, kBones, nullptr, playing.pose, playing.world);
    std::vector<SkinnedVertex> source(kVertices);
    for (int32_t v = 0; v < kVertices; ++v) {
        const uint8_t first = uint8_t(v % 60);
        source[size_t(v)] = { { float(v % 100) * 0.01f, float(v / 100) * 0.01f, 0.5f }, { 100, 80, 50, 25 },
            { first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3) }, { 0, 0, 1 },
            { float(v) / kVertices, 0.5f } };
    }
    std::vector<int32_t> table(kBones);
    for (int32_t b = 0; b < kBones; ++b)
        table[size_t(b)] = b;
    std::vector<RenderVertex> destination(kVertices);
    SinewMeshDeformer* deformer
        = SinewNewMeshDeformer(kSkinnedType, SinewPNT332VertexType, SinewDeformPositionNormal, 0);
    for (auto _ : state) {
        SinewDeformVertices(deformer, table.data(), kBones, SinewGetWorldPoseComposite4x4Array(playing.world),
            kVertices, source.data(), destination.data());
        benchmark::DoNotOptimize(destination.data());
    }
    SinewFreeMeshDeformer(deformer);
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SkinningPerVertex);

} // namespace
