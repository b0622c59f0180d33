/*
 * Plays sample animations on a model instance and checks clocks, weights, sampled poses, world
 * matrices, root motion, layering and skinning against values worked out by hand or by a simpler
 * route. Data runs from a control's local clock to a local pose, from there with the skeleton to
 * world and composite matrices, and from the composites to deformed vertices. The model clock has
 * to be set before sampling or updating the model matrix, because both read the controls at the
 * present clock. The fixture shares one instance, one three-bone local pose and one world pose
 * within a test, while the WorldPose tests build their own skeletons and compare results bit by
 * bit.
 */
#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Api/SinewVertices.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/PlainProduct.h"
#include "tests/ModelFile/Support/RuntimeScene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using sample::RuntimeScene;

// Owns the instance, both poses and the controls listed in its vector. A test may replace the
// instance, as long as the member holds one that TearDown can free.
class ModelFileRuntime : public SinewLogCapture
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the log capture spans the making and
        // freeing of the runtime objects.
        SinewLogCapture::SetUp();
        instance = SinewInstantiateModel(scene.model);
        pose = SinewNewLocalPose(3);
        world = SinewNewWorldPose(3);
    }
    void TearDown() override
    {
        // Controls go before the instance they play on. A control that a test frees itself must
        // also leave this vector, or it would be freed twice here.
        for (SinewControl* control : controls)
            SinewFreeControl(control);
        SinewFreeWorldPose(world);
        SinewFreeLocalPose(pose);
        SinewFreeModelInstance(instance);
        SinewLogCapture::TearDown();
    }

    // The fixture keeps ownership of the returned control. Calling this twice leaves two controls
    // on the instance, and their weights then share the pose.
    SinewControl* Play(const SinewAnimation* animation, SinewAccumulationMode accumulation = SinewNoAccumulation)
    {
        controls.push_back(RuntimeScene::Play(animation, instance, accumulation));
        return controls.back();
    }

    // The track of a bone sampled straight from the animation at a time.
    SinewTransform Direct(const SinewAnimation* animation, const char* bone, float time)
    {
        // Both names must exist in the animation, as the indices found are used directly. The time
        // is the animation's own and is not wrapped here: for a model clock of 4.2 over a 3 second
        // loop the caller passes 1.2.
        int32_t group = -1, track = -1;
        SinewFindTrackGroupForModel(animation, "Dog", &group);
        const SinewTrackGroup* trackGroup = animation->TrackGroups.Items[group];
        SinewFindTrackByName(trackGroup, bone, &track);
        SinewBoundTransformTrack bound;
        SinewBindTransformTrack(&trackGroup->TransformTracks.Items[track], &bound);
        SinewSampleContext context = { time, animation->Duration, false, false, 0 };
        SinewTransform result;
        SinewSampleTrackUUULocal(&context, &trackGroup->TransformTracks.Items[track], &bound, &result);
        // Made unit length, as a pose holds it.
        float* q = result.Orientation;
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (int i = 0; i < 4; ++i)
            q[i] /= length;
        return result;
    }

    // Refers into the shared pose, so the value changes with the next sampling into it.
    const SinewTransform& Local(int32_t bone) { return *SinewGetLocalPoseTransform(pose, bone); }

    RuntimeScene scene;
    SinewModelInstance* instance = nullptr;
    SinewLocalPose* pose = nullptr;
    SinewWorldPose* world = nullptr;
    std::vector<SinewControl*> controls;
};

// Compares the three position components with an absolute tolerance. Orientation and scale-shear
// are left to the caller.
void ExpectPosition(const SinewTransform& transform, const float* expected, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(transform.Position[i], expected[i], tolerance) << "component " << i;
}

TEST_F(ModelFileRuntime, ControlClocksFollowTheModelClockThroughLoopsAndSpeed)
{
    SinewControl* control = Play(scene.trot);
    EXPECT_EQ(SinewGetControlLocalDuration(control), 3.0f);
    SinewSetModelClock(instance, 10.0f);
    // Pins local time 0 to model clock 10, so at clock 14 the raw clock is 4. With loops of 3
    // seconds that is loop 1 at local time 1, and 2 of the 6 seconds remain.
    SinewSetControlRawLocalClock(control, 0.0f); // what starting the tracker does
    SinewSetControlLoopCount(control, 2);
    SinewSetModelClock(instance, 14.0f);
    EXPECT_FLOAT_EQ(SinewGetControlRawLocalClock(control), 4.0f);
    EXPECT_EQ(SinewGetControlLoopIndex(control), 1);
    EXPECT_FLOAT_EQ(SinewGetControlLocalClock(control), 1.0f);
    EXPECT_FLOAT_EQ(SinewGetControlDurationLeft(control), 2.0f);
    SinewSetControlSpeed(control, 2.0f); // keeps the position
    EXPECT_FLOAT_EQ(SinewGetControlRawLocalClock(control), 4.0f);
    // Two loops of 3 seconds at double speed last 6 / 2 = 3 seconds of model time. The raw clock
    // counts animation time and therefore stays at 4 when the speed changes.
    EXPECT_FLOAT_EQ(SinewGetControlDuration(control), 3.0f);
    SinewSetModelClock(instance, 20.0f);
    // Six more seconds at speed 2 would bring the raw clock to 16, past the end at 6. The local
    // clock then reads 3, the end of the last loop, and does not wrap to 0.
    EXPECT_EQ(SinewGetControlDurationLeft(control), 0.0f); // finished: holds the end
    EXPECT_FLOAT_EQ(SinewGetControlLocalClock(control), 3.0f);

    // Played backwards from the end of two loops, as the game does it.
    SinewSetControlLoopIndex(control, 1);
    SinewSetControlRawLocalClock(control, 6.0f);
    SinewSetControlSpeed(control, -1.0f);
    // Raw time 6 is exactly the end of the second loop and still counts as loop 1, not as the
    // start of a loop 2.
    EXPECT_EQ(SinewGetControlLoopIndex(control), 1);
    // 4.5 seconds backwards from 6 leave the raw clock at 1.5. That lies in loop 0, and the time
    // left is now the 1.5 seconds down to zero.
    SinewSetModelClock(instance, 24.5f);
    EXPECT_EQ(SinewGetControlLoopIndex(control), 0);
    EXPECT_FLOAT_EQ(SinewGetControlDurationLeft(control), 1.5f);

    // A loop count of 0 means looping without end, so the time left is reported as FLT_MAX.
    SinewSetControlLoopCount(control, 0);
    EXPECT_EQ(SinewGetControlDurationLeft(control), FLT_MAX);
    SinewSetControlActive(control, false);
    EXPECT_EQ(SinewGetControlEffectiveWeight(control), 0.0f);
}

TEST_F(ModelFileRuntime, RecentringMovesEveryControlClockWithoutMovingItsPosition)
{
    SinewControl* control = Play(scene.trot);
    SinewSetModelClock(instance, 3601.0f);
    SinewSetControlEaseInCurve(control, 3601.0f, 3602.0f, 0, 0, 1, 1);
    SinewSetControlEaseIn(control, true);
    const float raw = SinewGetControlRawLocalClock(control);
    // The shift is added to the control's clock and to its ease times alike: 3601 becomes 1, and
    // the ease-in from 3601 to 3602 becomes one from 1 to 2. Clock 1.5 is then halfway through it,
    // which gives weight 0.5. If the ease times stayed behind, the weight would still be 0.
    SinewRecenterAllControlClocks(-3600.0f);
    EXPECT_FLOAT_EQ(SinewGetControlClock(control), 1.0f);
    EXPECT_FLOAT_EQ(SinewGetControlRawLocalClock(control), raw);
    SinewSetModelClock(instance, 1.5f);
    EXPECT_FLOAT_EQ(SinewGetControlEffectiveWeight(control), 0.5f);
}

TEST_F(ModelFileRuntime, OneControlSamplesItsTracksAndTheAcceleratedPathAgrees)
{
    SinewControl* control = Play(scene.trot);
    SinewSetControlLoopCount(control, 0);
    SinewSetModelClock(instance, 4.2f); // 1.2 s into the second loop
    // The two numbers are the first bone and the count of bones, not a first and a last index.
    SinewSampleModelAnimations(instance, 0, 3, pose);
    const char* bones[3] = { "root", "spine", "head" };
    for (int32_t bone = 0; bone < 3; ++bone) {
        const SinewTransform expected = Direct(scene.trot, bones[bone], 1.2f);
        ExpectPosition(Local(bone), expected.Position);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Local(bone).Orientation[i], expected.Orientation[i], 1e-4f);
    }
    SinewBuildWorldPose(SinewGetSourceSkeleton(instance), 0, 3, pose, nullptr, world);
    // Copies 48 floats, 16 for each of three bones, starting from bone 0's pointer. This relies on
    // the world matrices lying one after another in bone order.
    std::vector<float> built(SinewGetWorldPose4x4(world, 0), SinewGetWorldPose4x4(world, 0) + 48);
    std::vector<float> composites(
        SinewGetWorldPoseComposite4x4Array(world), SinewGetWorldPoseComposite4x4Array(world) + 48);

    // The world matrices by hand: local x parent, the root's parent the identity.
    float manual[3][16];
    // Uses the bone before as parent, which holds because the sample skeleton is the chain root,
    // spine, head. A skeleton with branches would need its parent indices here.
    for (int32_t bone = 0; bone < 3; ++bone) {
        float local[16];
        SinewBuildCompositeTransform4x4(&Local(bone), local);
        if (bone == 0) {
            std::memcpy(manual[0], local, sizeof local);
            continue;
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += local[r * 4 + k] * manual[bone - 1][k * 4 + c];
                manual[bone][r * 4 + c] = sum;
            }
    }
    for (int32_t i = 0; i < 48; ++i)
        EXPECT_NEAR(built[size_t(i)], manual[i / 16][i % 16], 1e-4f) << i;

    SinewWorldPose* fast = SinewNewWorldPose(3);
    // Samples into the same local pose but a separate world pose. The values to compare with are
    // already copied, so nothing from the first route can be mistaken for a result of this one.
    SinewSampleModelAnimationsAccelerated(instance, 3, nullptr, pose, fast);
    for (int32_t i = 0; i < 48; ++i) {
        EXPECT_NEAR(SinewGetWorldPose4x4(fast, 0)[i], built[size_t(i)], 1e-4f) << i;
        EXPECT_NEAR(SinewGetWorldPoseComposite4x4Array(fast)[i], composites[size_t(i)], 1e-4f) << i;
    }
    SinewFreeWorldPose(fast);
}

TEST_F(ModelFileRuntime, ControlsBlendByNormalisedWeightsAndNothingLeavesTheRestPose)
{
    SinewControl* trot = Play(scene.trot);
    SinewControl* sit = Play(scene.sit);
    SinewSetModelClock(instance, 1.2f);
    SinewSetControlWeight(trot, 0.25f);
    SinewSetControlWeight(sit, 0.75f);
    SinewSampleModelAnimations(instance, 0, 3, pose);
    const SinewTransform a = Direct(scene.trot, "root", 1.2f);
    // Takes the sit animation's root to be at (0, 1, 0): its share adds 0.75 * 1 to y and nothing
    // to x and z.
    const float expected[3] = { 0.25f * a.Position[0], 0.25f * a.Position[1] + 0.75f, 0.25f * a.Position[2] };
    ExpectPosition(Local(0), expected);

    // Weights 1 and 3 blend the same.
    SinewSetControlWeight(trot, 1.0f);
    SinewSetControlWeight(sit, 3.0f);
    // The weights are divided by their sum, so 1 and 3 become 1/4 and 3/4 as before. This time the
    // accelerated path does the blending, which checks both paths against one expectation.
    SinewSampleModelAnimationsAccelerated(instance, 3, nullptr, pose, world);
    ExpectPosition(Local(0), expected);
    // Element 13 is the y translation. The root has no parent and no offset is given, so its world
    // position equals its local one.
    EXPECT_NEAR(SinewGetWorldPose4x4(world, 0)[13], expected[1], 1e-4f);

    // One control has no weight and the other is inactive, so the weights sum to 0 and cannot be
    // normalised. The bones must then take the skeleton's own transforms.
    SinewSetControlWeight(trot, 0.0f);
    SinewSetControlActive(sit, false);
    SinewSampleModelAnimations(instance, 0, 3, pose);
    for (int32_t bone = 0; bone < 3; ++bone)
        ExpectPosition(Local(bone), scene.model->Skeleton->Bones.Items[bone].Transform.Position);
}

TEST_F(ModelFileRuntime, EaseCurvesScaleTheWeightOverModelClockTimes)
{
    SinewControl* trot = Play(scene.trot);
    SinewControl* sit = Play(scene.sit);
    SinewSetModelClock(instance, 2.0f);
    SinewSetControlEaseInCurve(sit, 2.0f, 2.5f, 0, 0, 1, 1);
    SinewSetControlEaseIn(sit, true);
    SinewSetControlEaseOutCurve(trot, 2.0f, 2.5f, 1, 1, 0, 0);
    SinewSetControlEaseOut(trot, true);
    const float times[] = { 1.0f, 2.0f, 2.1f, 2.25f, 2.4f, 2.5f, 9.0f };
    // The eased value is 3t² - 2t³ over the span. At 2.1, t is 0.1 / 0.5 = 0.2 and the result 0.12
    // - 0.016 = 0.104; at 2.4, t is 0.8 and the result 0.896. Before the span the weight holds the
    // start value, after it the end value.
    const float easedIn[] = { 0.0f, 0.0f, 0.104f, 0.5f, 0.896f, 1.0f, 1.0f };
    for (size_t i = 0; i < std::size(times); ++i) {
        // The first time lies before the clock set above, so the weight has to follow from the
        // present clock alone and not from steps taken so far. The ease-out mirrors the ease-in,
        // which is why the two weights add up to 1 throughout.
        SinewSetModelClock(instance, times[i]);
        EXPECT_NEAR(SinewGetControlEffectiveWeight(sit), easedIn[i], 1e-5f) << times[i];
        EXPECT_NEAR(SinewGetControlEffectiveWeight(trot) + SinewGetControlEffectiveWeight(sit), 1.0f, 1e-5f);
    }
    SinewSetControlEaseIn(sit, false);
    EXPECT_EQ(SinewGetControlEffectiveWeight(sit), 1.0f);
}

TEST_F(ModelFileRuntime, AccumulationModeTwoMovesTheModelMatrixInsteadOfTheRoot)
{
    SinewControl* control = Play(scene.trot, SinewRootMotionAccumulation);
    SinewSetControlLoopCount(control, 0);
    SinewSetModelClock(instance, 1.0f);
    SinewSampleModelAnimations(instance, 0, 3, pose);
    const SinewTransform start = Direct(scene.trot, "root", 0.0f);
    // With the motion taken out, the sampled root stays where its track starts, although the clock
    // is at 1.0.
    ExpectPosition(Local(0), start.Position);

    float model[16] = { 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1 }; // turned a quarter about z
    float moved[16];
    SinewSetModelClock(instance, 1.5f);
    // The clock is moved first, and the elapsed time then reaches back from it: 0.5 at clock 1.5
    // covers the movement from 1.0 to 1.5. The step is applied in the model's own axes, and row 0
    // of this matrix is (0, 1, 0), so dx is added to y.
    SinewUpdateModelMatrix(instance, 0.5f, model, moved, false);
    const float dx = Direct(scene.trot, "root", 1.5f).Position[0] - Direct(scene.trot, "root", 1.0f).Position[0];
    EXPECT_GT(dx, 0.0f);
    EXPECT_NEAR(moved[12], 5.0f, 1e-4f);
    EXPECT_NEAR(moved[13], 6.0f + dx, 1e-3f); // x of the model runs along y
    EXPECT_EQ(moved[0], 0.0f);
    // The last argument turns the step round, which brings y back to 6. Input and output are the
    // same array here, so the update must cope with writing over its own source.
    SinewUpdateModelMatrix(instance, 0.5f, moved, moved, true);
    EXPECT_NEAR(moved[13], 6.0f, 1e-3f);

    // Across the loop's end the movement carries on forward.
    const float whole = Direct(scene.trot, "root", 3.0f).Position[0] - start.Position[0];
    SinewSetModelClock(instance, 3.5f);
    float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    SinewUpdateModelMatrix(instance, 1.0f, identity, moved, false);
    // The step from 2.5 to 3.5 crosses the end at 3. It is made of p(3) - p(2.5) before the end
    // and p(0.5) - p(0) after it; a plain p(0.5) - p(2.5) would throw the model back by a whole
    // loop.
    const float expected
        = whole - Direct(scene.trot, "root", 2.5f).Position[0] + Direct(scene.trot, "root", 0.5f).Position[0];
    EXPECT_NEAR(moved[12], expected, 1e-3f);

    // Without weight the control adds no movement, and the identity's x translation stays exactly
    // 0.
    SinewSetControlWeight(control, 0.0f);
    SinewUpdateModelMatrix(instance, 1.0f, identity, moved, false);
    EXPECT_EQ(moved[12], 0.0f);
}

TEST_F(ModelFileRuntime, LayerPosesBlendThroughTheTrackMask)
{
    SinewLocalPose* layer = SinewNewLocalPose(3);
    for (int32_t bone = 0; bone < 3; ++bone) {
        // The position flag marks the position as present in the transform. The expected values
        // take the shared pose's positions to start at 0.
        SinewGetLocalPoseTransform(pose, bone)->Flags = SinewHasPosition;
        SinewGetLocalPoseTransform(layer, bone)->Flags = SinewHasPosition;
        SinewGetLocalPoseTransform(layer, bone)->Position[0] = 8.0f;
    }
    SinewTrackMask* mask = SinewNewTrackMask(0.0f, 3);
    SinewSetTrackMaskBoneWeight(mask, 1, 1.0f);
    SinewSetTrackMaskBoneWeight(mask, 2, 0.5f);
    // A bone's blend weight runs from 0.25 at mask 0 to 1 at mask 1. Bone 0 gets 0.25 * 8 = 2,
    // bone 1 gets the full 8, and bone 2 with mask 0.5 gets 0.25 + 0.5 * 0.75 = 0.625 of 8, which
    // is 5.
    SinewModulationCompositeLocalPose(pose, 0.25f, 1.0f, mask, layer);
    EXPECT_FLOAT_EQ(Local(0).Position[0], 2.0f);
    EXPECT_FLOAT_EQ(Local(1).Position[0], 8.0f);
    EXPECT_FLOAT_EQ(Local(2).Position[0], 0.625f * 8.0f);
    // Without a mask the second weight applies to the bones in full, so bone 0 goes from 2 to the
    // layer's 8.
    SinewModulationCompositeLocalPose(pose, 0.0f, 1.0f, nullptr, layer);
    EXPECT_FLOAT_EQ(Local(0).Position[0], 8.0f);
    // Bone 7 is outside the three-bone mask and reads as 0.
    EXPECT_EQ(SinewGetTrackMaskBoneWeight(mask, 7), 0.0f);
    SinewFreeTrackMask(mask);
    SinewFreeLocalPose(layer);
}

TEST_F(ModelFileRuntime, SkinningMatchesAStraightforwardReference)
{
    SinewControl* control = Play(scene.trot);
    SinewSetModelClock(instance, 2.2f);
    SinewSampleModelAnimationsAccelerated(instance, 3, nullptr, pose, world);
    (void)control;

    SinewMeshBinding* binding = SinewNewMeshBinding(scene.mesh, scene.model->Skeleton, scene.model->Skeleton);
    ASSERT_NE(binding, nullptr);
    // Translates a bone slot of the mesh into a bone index of the skeleton. Vertices store slots,
    // so matrices are looked up through this table and not by the stored number.
    const int32_t* table = SinewGetMeshBindingFromBoneIndices(binding);
    EXPECT_EQ(table[2], 2);
    // The render layout: the sample's coordinates are named without a set number.
    const SinewDataTypeMember render[] = { { SinewReal32Member, "Position", nullptr, 3, {}, nullptr },
        { SinewReal32Member, "Normal", nullptr, 3, {}, nullptr },
        { SinewReal32Member, "TextureCoordinates", nullptr, 2, {}, nullptr }, {} };
    SinewMeshDeformer* deformer
        = SinewNewMeshDeformer(SinewGetMeshVertexType(scene.mesh), render, SinewDeformPositionNormal, 0);
    ASSERT_NE(deformer, nullptr);
    const int32_t count = SinewGetMeshVertexCount(scene.mesh);
    // Filled with 123 so that a component the deformer fails to write stands out instead of
    // passing for a zero.
    std::vector<float> out(size_t(count) * 8, 123.0f);
    SinewDeformVertices(deformer, table, SinewGetMeshBindingBoneCount(binding),
        SinewGetWorldPoseComposite4x4Array(world), count, SinewGetMeshVertices(scene.mesh), out.data());

    const auto* vertices = static_cast<const sample::Vertex*>(SinewGetMeshVertices(scene.mesh));
    for (int32_t v = 0; v < count; ++v) {
        const sample::Vertex& vertex = vertices[v];
        float position[3] = {}, normal[3] = {};
        // The reference sums the four influences, with weight bytes scaled so that 255 is 1.
        // Positions take the translation in elements 12 to 14; normals are directions and leave it
        // out, and they are not made unit length afterwards, so the deformer's normals must not be
        // either.
        for (int slot = 0; slot < 4; ++slot) {
            const float weight = vertex.BoneWeights[slot] / 255.0f;
            const float* m = SinewGetWorldPoseComposite4x4(world, table[vertex.BoneIndices[slot]]);
            for (int c = 0; c < 3; ++c) {
                position[c] += weight
                    * (vertex.Position[0] * m[c] + vertex.Position[1] * m[4 + c] + vertex.Position[2] * m[8 + c]
                        + m[12 + c]);
                normal[c]
                    += weight * (vertex.Normal[0] * m[c] + vertex.Normal[1] * m[4 + c] + vertex.Normal[2] * m[8 + c]);
            }
        }
        const float* skinned = &out[size_t(v) * 8];
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(skinned[c], position[c], 1e-3f) << "vertex " << v;
            EXPECT_NEAR(skinned[3 + c], normal[c], 1e-4f) << "vertex " << v;
        }
        // Texture coordinates, not deformed, are converted from the source.
        EXPECT_NEAR(skinned[6], vertex.TextureCoordinates[0] / 65535.0f, 1e-6f);
    }
    SinewFreeMeshDeformer(deformer);
    SinewFreeMeshBinding(binding);
}

TEST_F(ModelFileRuntime, DeformersNeedFloatPositionsAndBindingsNameTheirBones)
{
    EXPECT_EQ(SinewNewMeshDeformer(SinewPT32VertexType, SinewP3VertexType, SinewDeformPosition, 0), nullptr);
    EXPECT_EQ(SinewNewMeshDeformer(SinewPWN343VertexType, SinewP3VertexType, SinewDeformPositionNormal, 0), nullptr);
    SinewMeshDeformer* rigid = SinewNewMeshDeformer(SinewPWN313VertexType, SinewP3VertexType, SinewDeformPosition, 0);
    ASSERT_NE(rigid, nullptr);
    // A rigid vertex on bone slot 1, and one whose slot is beyond the table.
    struct
    {
        float position[3];
        uint32_t bone;
        float normal[3];
    } source[2] = { { { 1, 2, 3 }, 1, { 0, 0, 1 } }, { { 1, 2, 3 }, 9, { 0, 0, 1 } } };
    float matrices[32] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, //
        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1 };
    const int32_t table[2] = { 0, 1 };
    float out[2][3];
    // Matrix 0 is the identity and matrix 1 moves by (10, 20, 30). Slot 1 goes through the table
    // to matrix 1, so (1, 2, 3) has x = 11 and z = 33. Slot 9 lies beyond the table's two entries,
    // and that vertex keeps x = 1.
    SinewDeformVertices(rigid, table, 2, matrices, 2, source, out);
    EXPECT_EQ(out[0][0], 11.0f);
    EXPECT_EQ(out[0][2], 33.0f);
    EXPECT_EQ(out[1][0], 1.0f);
    SinewFreeMeshDeformer(rigid);

    SinewBoneBinding bindings[2] = { { "head", {}, {}, {} }, { "tail", {}, {}, {} } };
    SinewMesh mesh = {};
    mesh.Name = "collar";
    mesh.BoneBindings = { 2, bindings };
    // A bone name the skeleton lacks does not refuse the binding. \"head\" is found as bone 2,
    // while \"tail\" gets -1 and a log message, so whoever reads the table must expect negative
    // entries.
    SinewMeshBinding* binding = SinewNewMeshBinding(&mesh, scene.model->Skeleton, scene.model->Skeleton);
    EXPECT_EQ(SinewGetMeshBindingFromBoneIndices(binding)[0], 2);
    EXPECT_EQ(SinewGetMeshBindingFromBoneIndices(binding)[1], -1);
    EXPECT_TRUE(Logged("bound to bone \"tail\""));
    SinewFreeMeshBinding(binding);
}

TEST_F(ModelFileRuntime, FreeingAnInstanceDetachesItsControls)
{
    SinewControl* control = Play(scene.trot);
    // Frees the instance while the control is still in the fixture's vector. The control outlives
    // it and is released in TearDown, so it may not keep a link to the freed instance.
    SinewFreeModelInstance(instance);
    instance = SinewInstantiateModel(scene.model);
    SinewSetModelClock(instance, 1.0f);
    // The new instance does not inherit the old control: moving its clock leaves the control's at
    // 0, and sampling it gives the skeleton's own transforms.
    EXPECT_EQ(SinewGetControlClock(control), 0.0f);
    SinewSampleModelAnimations(instance, 0, 3, pose);
    ExpectPosition(Local(0), scene.model->Skeleton->Bones.Items[0].Transform.Position);
    SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, scene.trot);
    // The animation has two track groups, so index 5 is logged and refused. Ending the builder
    // still yields a control, which joins the vector to be freed.
    SinewSetTrackGroupTarget(builder, 5, instance);
    EXPECT_TRUE(Logged("TrackGroupIndex 5 is out of range [0, 2)"));
    controls.push_back(SinewEndControlledAnimation(builder));
}

} // namespace

// The accelerated path builds each group's matrices from the lanes it has
// just sampled; pose and matrices are still, to the bit, those of sampling
// and then building the world pose, with and without root motion taken out.
TEST_F(ModelFileRuntime, TheAcceleratedPathIsSamplingThenBuildingToTheBit)
{
    for (const SinewAccumulationMode accumulation : { SinewNoAccumulation, SinewRootMotionAccumulation }) {
        SinewControl* control = Play(scene.trot, accumulation);
        SinewSetControlLoopCount(control, 0);
        SinewWorldPose* fast = SinewNewWorldPose(3);
        SinewLocalPose* fastPose = SinewNewLocalPose(3);
        // Runs past the loop's end at 3 seconds, so the comparison also covers the wrap into the
        // second loop.
        for (float clock = 0.0f; clock < 4.0f; clock += 0.05f) {
            SinewSetModelClock(instance, clock);
            SinewSampleModelAnimations(instance, 0, 3, pose);
            SinewBuildWorldPose(scene.model->Skeleton, 0, 3, pose, nullptr, world);
            SinewSampleModelAnimationsAccelerated(instance, 3, nullptr, fastPose, fast);
            for (int32_t bone = 0; bone < 3; ++bone) {
                // Bytes are compared, which is stricter than comparing floats: 0 and -0 count as
                // different, and the flags have to match too. A matrix is 16 floats, hence 64
                // bytes.
                EXPECT_EQ(
                    std::memcmp(SinewGetLocalPoseTransform(fastPose, bone), &Local(bone), sizeof(SinewTransform)), 0)
                    << clock;
                EXPECT_EQ(std::memcmp(SinewGetWorldPose4x4(fast, bone), SinewGetWorldPose4x4(world, bone), 64), 0)
                    << clock;
                EXPECT_EQ(std::memcmp(SinewGetWorldPoseComposite4x4(fast, bone),
                              SinewGetWorldPoseComposite4x4(world, bone), 64),
                    0)
                    << clock;
            }
        }
        SinewFreeLocalPose(fastPose);
        SinewFreeWorldPose(fast);
        SinewFreeControl(control);
        // Play put this control at the back, so popping removes the one just freed. Freeing it
        // within the loop matters as well: left alive, it would blend with the control of the next
        // pass.
        controls.pop_back();
    }
}

// Sampling a range of bones writes those bones as the whole pose has them
// and leaves the others alone.
TEST_F(ModelFileRuntime, SamplingARangeOfBonesWritesOnlyThose)
{
    // Root motion is taken out at bone 0, which the partial sampling below skips. Bones 1 and 2
    // must come out the same all the same.
    Play(scene.trot, SinewRootMotionAccumulation);
    SinewSetModelClock(instance, 0.8f);
    SinewSampleModelAnimations(instance, 0, 3, pose);
    std::vector<SinewTransform> whole(3);
    for (int32_t bone = 0; bone < 3; ++bone)
        whole[size_t(bone)] = Local(bone);
    SinewLocalPose* part = SinewNewLocalPose(3);
    // A byte pattern marks bone 0, so that a write of even a plausible transform there would be
    // noticed.
    std::memset(SinewGetLocalPoseTransform(part, 0), 0xAB, sizeof(SinewTransform));
    // First bone 1 and count 2, which means bones 1 and 2.
    SinewSampleModelAnimations(instance, 1, 2, part);
    std::vector<unsigned char> untouched(sizeof(SinewTransform), 0xAB);
    EXPECT_EQ(std::memcmp(SinewGetLocalPoseTransform(part, 0), untouched.data(), untouched.size()), 0);
    for (int32_t bone = 1; bone < 3; ++bone)
        EXPECT_EQ(std::memcmp(SinewGetLocalPoseTransform(part, bone), &whole[size_t(bone)], sizeof(SinewTransform)), 0)
            << bone;
    SinewFreeLocalPose(part);
}

// The world pose is built four bones at a time; every bone's world and
// composite matrices are still SinewBuildWorldMatrix4x4's to the bit, and
// the plain row-vector products (local x parent, inverse world x world) to
// 1e-5: transforms with every mix of parts, parents inside a group of four
// and before it, a parent index that does not come first (the bone hangs
// from the offset), a last group of three, and the pose built in two calls.
TEST(WorldPose, FourBonesAtATimeAgreeWithOneBoneAndThePlainProduct)
{
    constexpr int32_t count = 7;
    // Bone 5 names bone 6 as its parent, which comes later and has no matrix yet; that is the one
    // hanging from the offset. The other parents come before their children, such as 2 for bone 4.
    const int32_t parents[count] = { -1, 0, 1, 0, 2, 6, 3 };
    std::vector<SinewBone> bones(count);
    SinewLocalPose* locals = SinewNewLocalPose(count);
    for (int32_t j = 0; j < count; ++j) {
        SinewBone& bone = bones[size_t(j)];
        bone = {};
        bone.Name = "bone";
        bone.ParentIndex = parents[j];
        SinewMakeIdentityTransform(&bone.Transform);
        const float angle = 0.4f + 0.7f * float(j);
        // A turn about z with a small shift, different for each bone. It need not be the inverse
        // of any pose here, since the test is about the products and not about a bind pose.
        const float inverse[16] = { std::cos(angle), std::sin(angle), 0, 0, -std::sin(angle), std::cos(angle), 0, 0, 0,
            0, 1, 0, -0.1f * float(j), 0.2f, -0.3f, 1 };
        std::memcpy(bone.InverseWorldTransform, inverse, sizeof inverse);

        SinewTransform& local = *SinewGetLocalPoseTransform(locals, j);
        // Bones 0 to 6 get the flags 1 to 7. Parts that are not flagged are filled in below all
        // the same, so using one by mistake would change the result.
        local.Flags = uint32_t(j + 1) % 8; // every mix of position, orientation and scale-shear
        const float half = 0.3f + 0.2f * float(j);
        // The axis (0.6, -0.48, 0.64) has length 1, since 0.36 + 0.2304 + 0.4096 = 1, so the
        // quaternion is of unit length for any half angle.
        const float orientation[4]
            = { 0.6f * std::sin(half), -0.48f * std::sin(half), 0.64f * std::sin(half), std::cos(half) };
        std::memcpy(local.Orientation, orientation, sizeof orientation);
        for (int i = 0; i < 3; ++i) {
            local.Position[i] = 0.25f * float(j + i) - 0.5f;
            for (int k = 0; k < 3; ++k)
                local.ScaleShear[i][k] = i == k ? 1.0f + 0.1f * float(j) : 0.05f * float(i - k);
        }
    }
    const SinewSkeleton skeleton = { "skeleton", { count, bones.data() }, 0 };
    const float offset[16] = { 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, -1, 0.5f, 1 };
    SinewWorldPose* world = SinewNewWorldPose(count);
    SinewBuildWorldPose(&skeleton, 0, 2, locals, offset, world);
    // Starts at bone 2, whose parent is bone 1. Its matrix is read from the world pose filled by
    // the first call, so the two calls cannot change places.
    SinewBuildWorldPose(&skeleton, 2, count - 2, locals, offset, world);

    float oneByOne[count][16], oneByOneComposite[count][16];
    float plain[count][16], plainComposite[count][16];
    for (int32_t j = 0; j < count; ++j) {
        // The same rule as the builder's: a parent counts if its index is not negative and comes
        // before the bone. For bone 5, 6 < 5 fails and the offset is used.
        const bool hasParent = parents[j] >= 0 && parents[j] < j;
        const SinewTransform* local = SinewGetLocalPoseTransform(locals, j);
        // Both references feed on their own earlier matrices and never on the world pose under
        // test, so an error in the pose cannot slip into what it is compared with.
        SinewBuildWorldMatrix4x4(local, bones[size_t(j)].InverseWorldTransform,
            hasParent ? oneByOne[parents[j]] : offset, oneByOne[j], oneByOneComposite[j]);
        float matrix[16];
        SinewBuildCompositeTransform4x4(local, matrix);
        PlainProduct(matrix, hasParent ? plain[parents[j]] : offset, plain[j]);
        PlainProduct(bones[size_t(j)].InverseWorldTransform, plain[j], plainComposite[j]);

        EXPECT_EQ(std::memcmp(SinewGetWorldPose4x4(world, j), oneByOne[j], sizeof oneByOne[j]), 0) << "bone " << j;
        EXPECT_EQ(std::memcmp(SinewGetWorldPoseComposite4x4(world, j), oneByOneComposite[j], sizeof oneByOne[j]), 0)
            << "bone " << j;
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(SinewGetWorldPose4x4(world, j)[i], plain[j][i], 1e-5f) << "bone " << j << " element " << i;
            EXPECT_NEAR(SinewGetWorldPoseComposite4x4(world, j)[i], plainComposite[j][i], 1e-5f)
                << "bone " << j << " element " << i;
        }
    }
    SinewFreeWorldPose(world);
    SinewFreeLocalPose(locals);
}

// A scale-shear with nothing off its diagonal shortens the product with the
// rotation, which must keep every bit of one bone at a time: zeros of
// either sign off the diagonal, negative scales, a group with one sheared
// bone, a bone whose scale-shear is not flagged, and a quaternion too large
// for a finite rotation.
TEST(WorldPose, DiagonalScaleShearsKeepTheBitsOfOneBoneAtATime)
{
    struct Case
    {
        uint32_t Flags;
        float Orientation[4];
        float ScaleShear[9];
    };
    const uint32_t all = SinewHasPosition | SinewHasOrientation | SinewHasScaleShear;
    // In the overflow case 1.2e19 squared is 1.44e38 and still fits a float, but the usual
    // rotation term 2 * (x² + y²) is 5.76e38, above the largest float of about 3.4e38. The
    // unflagged case carries values off the diagonal that must be ignored, as its scale-shear is
    // not in use.
    const Case cases[] = {
        { all, { 0.1f, 0.7f, -0.1f, 0.7f }, { 2, 0, 0, 0, 3, 0, 0, 0, 0.5f } },
        { all, { -0.5f, 0.5f, 0.5f, 0.5f }, { -1, -0.0f, 0, 0, 2, -0.0f, -0.0f, 0, -4 } },
        { all, { 0, 0, 0, 1 }, { 1.5f, 0, 0, 0, 1.5f, 0, 0, 0, 1.5f } },
        { all, { 0.3f, 0, 0.4f, 0.866f }, { 1, 0.25f, 0, 0, 1, 0, 0, 0, 1 } }, // sheared
        { SinewHasOrientation, { 0.6f, 0, 0, 0.8f }, { 9, 1, 2, 3, 9, 4, 5, 6, 9 } }, // not flagged
        { all, { 1.2e19f, 1.2e19f, 0, 1 }, { 2, 0, 0, 0, 2, 0, 0, 0, 2 } }, // rotation overflows
        { all, { 0, 0, 0.6f, 0.8f }, { 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { all, { 0.5f, 0.5f, 0.5f, -0.5f }, { 1e30f, 0, 0, 0, -1e-30f, 0, 0, 0, 7 } },
    };
    // Each case alone with three plain diagonal bones, then all side by side.
    std::vector<std::vector<Case>> groups;
    // The case under test takes the second and fourth place, with cases 0 and 2 as the diagonal
    // neighbours. A single sheared case thus shares its group of four with bones that could have
    // taken the shorter product.
    for (const Case& c : cases)
        groups.push_back({ cases[0], c, cases[2], c });
    // Eight bones make two groups of four, with the sheared case in the first and the overflowing
    // one in the second.
    groups.push_back(std::vector<Case>(std::begin(cases), std::end(cases)));
    for (const std::vector<Case>& group : groups) {
        const int32_t count = int32_t(group.size());
        std::vector<SinewBone> bones(size_t(count), SinewBone {});
        SinewLocalPose* locals = SinewNewLocalPose(count);
        for (int32_t j = 0; j < count; ++j) {
            bones[size_t(j)].Name = "bone";
            // Makes a chain in which bone 0 has parent -1 and the rest hang from the bone before.
            // Infinities from the overflowing bone therefore also run into the bones after it.
            bones[size_t(j)].ParentIndex = j - 1;
            SinewMakeIdentityTransform(&bones[size_t(j)].Transform);
            const float inverse[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f * float(j), -0.2f, 0.3f, 1 };
            std::memcpy(bones[size_t(j)].InverseWorldTransform, inverse, sizeof inverse);
            SinewTransform& local = *SinewGetLocalPoseTransform(locals, j);
            local.Flags = group[size_t(j)].Flags;
            const float position[3] = { 0.5f, -1.0f, 0.25f * float(j) };
            std::memcpy(local.Position, position, sizeof position);
            std::memcpy(local.Orientation, group[size_t(j)].Orientation, sizeof local.Orientation);
            std::memcpy(local.ScaleShear, group[size_t(j)].ScaleShear, sizeof local.ScaleShear);
        }
        const SinewSkeleton skeleton = { "skeleton", { count, bones.data() }, 0 };
        SinewWorldPose* world = SinewNewWorldPose(count);
        SinewBuildWorldPose(&skeleton, 0, count, locals, nullptr, world);
        // Stands in for the null offset given to the builder, so that the root has the same parent
        // matrix on both routes.
        const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        std::vector<float> matrices(size_t(count) * 16), composites(size_t(count) * 16);
        for (int32_t j = 0; j < count; ++j) {
            SinewBuildWorldMatrix4x4(SinewGetLocalPoseTransform(locals, j), bones[size_t(j)].InverseWorldTransform,
                j > 0 ? &matrices[size_t(j - 1) * 16] : identity, &matrices[size_t(j) * 16],
                &composites[size_t(j) * 16]);
            // A byte comparison is needed here, as infinity times zero gives NaN: EXPECT_NEAR
            // fails on a NaN even when both routes hold the same one.
            EXPECT_EQ(std::memcmp(SinewGetWorldPose4x4(world, j), &matrices[size_t(j) * 16], 16 * sizeof(float)), 0)
                << "bone " << j << " of " << count;
            EXPECT_EQ(
                std::memcmp(SinewGetWorldPoseComposite4x4(world, j), &composites[size_t(j) * 16], 16 * sizeof(float)),
                0)
                << "bone " << j << " of " << count;
        }
        SinewFreeWorldPose(world);
        SinewFreeLocalPose(locals);
    }
}
