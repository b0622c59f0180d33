// From file to moving bones: an animation written by the library, read back,
// bound to the sample model's skeleton by name and sampled into world
// matrices, as the game plays it.
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/TrackSampling.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Reading/LoadedFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

SinewLoadedFile* Load(const std::vector<uint8_t>& bytes)
{
    return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
}

void ExpectNear(const float* got, const std::vector<float>& expected, float tolerance)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "component " << i;
}

struct BoundBone
{
    const SinewTransformTrack* track;
    SinewBoundTransformTrack bound;
    SinewTrackSampler* sampler;
    float world[16];
};

class AnimationFile : public SinewLogCapture
{
protected:
    void SetUp() override
    {
        SinewLogCapture::SetUp();
        animationFile = Load(animation.Write());
        modelFile = Load(model.Write());
        ASSERT_NE(animationFile, nullptr);
        ASSERT_NE(modelFile, nullptr);
        loaded = SinewGetFileInfo(animationFile)->Animations.Items[0];
        dog = SinewGetFileInfo(modelFile)->Models.Items[0];
    }
    void TearDown() override
    {
        SinewFreeFile(animationFile);
        SinewFreeFile(modelFile);
        SinewLogCapture::TearDown();
    }

    // Binds every bone of the model to its track, as the runtime does.
    std::vector<BoundBone> Bind(const SinewTrackGroup* group) const
    {
        const SinewSkeleton* skeleton = dog->Skeleton;
        std::vector<BoundBone> bones(size_t(skeleton->Bones.Count));
        for (int32_t b = 0; b < skeleton->Bones.Count; ++b) {
            int32_t index = -1;
            EXPECT_TRUE(SinewFindTrackByName(group, skeleton->Bones.Items[b].Name, &index));
            BoundBone& bone = bones[size_t(b)];
            bone.track = &group->TransformTracks.Items[index];
            SinewBindTransformTrack(bone.track, &bone.bound);
            bone.sampler = SinewGetTrackSamplerFor(bone.track);
        }
        return bones;
    }

    // World matrices of the whole skeleton at the clock, parents first.
    void Pose(std::vector<BoundBone>& bones, const SinewSampleContext& context) const
    {
        const float origin[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        for (size_t b = 0; b < bones.size(); ++b) {
            const int32_t parent = dog->Skeleton->Bones.Items[b].ParentIndex;
            const float* parentWorld = parent < 0 ? origin : bones[size_t(parent)].world;
            SinewTransform rest;
            SinewMakeIdentityTransform(&rest);
            bones[b].sampler(
                &context, bones[b].track, &bones[b].bound, &rest, nullptr, parentWorld, bones[b].world, nullptr);
        }
    }

    const sample::Animation animation;
    const sample::Model model;
    SinewLoadedFile* animationFile = nullptr;
    SinewLoadedFile* modelFile = nullptr;
    const SinewAnimation* loaded = nullptr;
    const SinewModel* dog = nullptr;
};

} // namespace

TEST_F(AnimationFile, TheModelFindsItsTrackGroupAndEveryBoneItsTrack)
{
    EXPECT_STREQ(loaded->Name, "trot");
    EXPECT_EQ(loaded->Duration, 3.0f);
    int32_t group = -1;
    ASSERT_TRUE(SinewFindTrackGroupForModel(loaded, dog->Name, &group));
    EXPECT_EQ(group, 1);
    const std::vector<BoundBone> bones = Bind(loaded->TrackGroups.Items[group]);
    // The kinds of the written curves pick the samplers.
    const char* expected[] = { "TrackSamplerAII", "TrackSamplerCAI", "TrackSamplerUUU" };
    for (size_t b = 0; b < bones.size(); ++b)
        EXPECT_STREQ(sinew::TrackSamplerName(bones[b].sampler), expected[b]) << b;
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AnimationFile, SampledBonesMoveTheSkeleton)
{
    int32_t group = -1;
    ASSERT_TRUE(SinewFindTrackGroupForModel(loaded, dog->Name, &group));
    std::vector<BoundBone> bones = Bind(loaded->TrackGroups.Items[group]);
    Pose(bones, { 1.5f, 3.0f, false, false, 0 });
    // The root halfway along its slide; the spine a unit above it, turned a
    // quarter about z; the head halfway along its line, carried round by the
    // spine's turn, and grown to 2.5 times its size.
    ExpectNear(bones[0].world + 12, { 10, 0, 0 }, 1e-3f);
    ExpectNear(bones[1].world + 12, { 10, 1, 0 }, 1e-3f);
    ExpectNear(bones[1].world, { 0, 1, 0 }, 1e-3f);
    ExpectNear(bones[2].world + 12, { 8, 1, 1.5f }, 1e-2f);
    for (int32_t row = 0; row < 3; ++row) {
        const float* r = bones[2].world + 4 * row;
        EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), 2.5f, 1e-3f) << row;
    }

    // Between its keys the spine's turn is blended: an eighth at 0.75 s.
    Pose(bones, { 0.75f, 3.0f, false, false, 0 });
    ExpectNear(bones[1].world, { std::sqrt(0.5f), std::sqrt(0.5f), 0 }, 1e-3f);

    int32_t tail = -1;
    ASSERT_TRUE(SinewFindVectorTrackByName(loaded->TrackGroups.Items[group], "tail", &tail));
    float wag = 0;
    SinewEvaluateCurveAtT(1, false, false, &loaded->TrackGroups.Items[group]->VectorTracks.Items[tail].ValueCurve,
        false, 3.0f, 1.5f, &wag, SinewCurveIdentityPosition);
    EXPECT_NEAR(wag, 0.5f, 1e-2f);
}

// Near the start of a looping play the root's quadratic window reaches back
// into the end of the slide (x = 20 at the knot 3 s earlier), which pulls it
// forward of where a clamped play has it.
TEST_F(AnimationFile, LoopingPlayWrapsTheRootIntoTheEndOfItsSlide)
{
    int32_t group = -1;
    ASSERT_TRUE(SinewFindTrackGroupForModel(loaded, dog->Name, &group));
    const std::vector<BoundBone> bones = Bind(loaded->TrackGroups.Items[group]);
    struct Case
    {
        bool loop;
        float x;
    };
    for (const Case c : { Case { true, 3.75f }, Case { false, 1.25f } }) {
        const SinewSampleContext context = { 0.5f, 3.0f, c.loop, c.loop, 0 };
        SinewTransform root;
        SinewSampleTrackUUULocal(&context, bones[0].track, &bones[0].bound, &root);
        EXPECT_NEAR(root.Position[0], c.x, 1e-4f) << c.loop;
        float world[16];
        const float origin[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        bones[0].sampler(&context, bones[0].track, &bones[0].bound, nullptr, nullptr, origin, world, nullptr);
        EXPECT_NEAR(world[12], c.x, 1e-4f) << c.loop;
    }
}
