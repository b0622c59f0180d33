/*
 * Checks a model made from the sample dog: its trackers, layers, skinning, attachments, root
 * motion, sampler and draw order. The fixture loads the dog and its trot, instantiates one model
 * and looks up the trot's tracker, which stands still until a test starts it. A test then sets up
 * the tracker and calls Update to advance the clock and sample a pose; where vertices or draw
 * calls matter it calls Render, which skins and draws on the null device. The expected numbers
 * rest on the sample trot: it lasts 3 seconds, and 1.5 seconds in, the head bone is at z 1.5.
 */
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationLayer.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimation.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include <memory>

using Anim::AnimationTracker;

class SinewModelTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        LoadDogAndTrot();
        // Both files are loaded by now, so the template already has the trot when the model gets
        // its trackers.
        dogTemplate = scene->FindModelTemplate("dog");
        model.reset(dogTemplate->Instantiate());
        // Found in spite of the capitals: a model compares tracker names without regard to case.
        trot = model->FindTracker("DOG_TROT");
    }

    void TearDown() override
    {
        // Freed while the scene still runs, because a model alive at Shutdown holds its files on
        // the retired list.
        model.reset();
        SinewTest::TearDown();
    }

    // Reads the positions of mesh 0 as packed floats, three to a vertex, so entry 0 is the x of
    // the first vertex.
    std::vector<float> Positions(Anim::SinewModel& which) const
    {
        VertexBuffer* buffer = which.GetMesh(0)->GetVertexBuffer();
        std::vector<float> positions(size_t(buffer->GetVertexCount()) * 3);
        buffer->FindStream(VertexUsage::Position, 0)
            ->ReadElements(positions.data(), VertexElement(VertexUsage::Position, ElementType::Float32, 3), 0,
                buffer->GetVertexCount());
        return positions;
    }

    // Allows 0.0001 per element, since sampled poses come out of float arithmetic.
    static void ExpectSameMatrix(const Matrix4& a, const Matrix4& b, const char* what)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << " element " << i;
    }

    Anim::SinewModelTemplate* dogTemplate = nullptr;
    std::unique_ptr<Anim::SinewModel> model;
    AnimationTracker* trot = nullptr;
};

TEST_F(SinewModelTest, AModelIsMadeFromItsTemplate)
{
    EXPECT_STREQ(model->GetName(), "Dog");
    EXPECT_FLOAT_EQ(model->GetTransform()->m[12], 1.0f);
    ASSERT_EQ(model->GetTrackerCount(), 1);
    ASSERT_NE(trot, nullptr);
    EXPECT_TRUE(model->HasTracker("dog_trot"));
    // Part of a name is no match.
    EXPECT_FALSE(model->HasTracker("dog"));
    EXPECT_FALSE(trot->IsActive());
    EXPECT_EQ(model->FindMesh("BODY"), 0);
    EXPECT_EQ(model->FindMesh("tail"), -1);
    ASSERT_NE(model->GetSinewMesh(0), nullptr);
    EXPECT_TRUE(model->GetSinewMesh(0)->HasDeformer());
    EXPECT_FALSE(model->GetSinewMesh(0)->UsesDeformationBuffer());
    Matrix4 head;
    // Bone matrices are in model space; the model's own transform has to be multiplied in by the
    // caller.
    model->GetBoneMatrix(2, head);
    EXPECT_FLOAT_EQ(head.m[13], 3.0f);
    const std::string printed = Quiet([&] {
        model->DumpMeshes();
        model->DumpTrackers();
    });
    EXPECT_EQ(printed,
        "--- Mesh Info - Dog ---\nMesh 0: name:body\n--- Animation Info - Dog ---\n"
        "Animation 0: name:dog_trot\n");
}

// Update samples a pose and clears the skinning flag; the next Render deforms the vertices and
// sets it. The vertex buffer therefore shows a new pose only after a draw.
TEST_F(SinewModelTest, SkinningRunsOncePerSampledPose)
{
    const std::vector<float> rest = Positions(*model);
    model->Render();
    EXPECT_EQ(Positions(*model), rest);
    trot->Restart();
    model->Update(1.5f);
    EXPECT_FALSE(model->IsSkinningDone());
    model->Render();
    EXPECT_TRUE(model->IsSkinningDone());
    const std::vector<float> posed = Positions(*model);
    EXPECT_NE(posed, rest);
    // A second draw of the same pose does not skin again: a mark left in the
    // vertices stays.
    const float mark[3] = { 99.0f, 99.0f, 99.0f };
    AttributeStream* positions = model->GetMesh(0)->GetVertexBuffer()->FindStream(VertexUsage::Position, 0);
    positions->WriteElements(mark, VertexElement(VertexUsage::Position, ElementType::Float32, 3), 0, 1, 0);
    model->Render();
    EXPECT_FLOAT_EQ(Positions(*model)[0], 99.0f);
    // A new sample makes the vertices stale, so this draw skins again and overwrites the mark.
    model->Update(0.1f);
    model->Render();
    EXPECT_NE(Positions(*model)[0], 99.0f);
    // Drawing without deformation leaves the vertices alone.
    model->SetDeformationDisabled(true);
    // Update clears the flag set by the last draw, and it stays clear because this Render does not
    // skin.
    model->Update(0.1f);
    model->Render();
    EXPECT_FALSE(model->IsSkinningDone());
}

// Time spent hidden is dropped, not caught up on: the model clock stays at 1 and the trot later
// goes on from where it stopped.
TEST_F(SinewModelTest, AHiddenModelStandsStillAndContinuesWhenShown)
{
    trot->Restart();
    model->Update(1.0f);
    const float clock = trot->GetRawLocalClock();
    model->SetVisible(false);
    model->Update(1.0f);
    EXPECT_FLOAT_EQ(model->GetClock(), 1.0f);
    model->SetVisible(true);
    // A step of 0 would reveal hidden time that had been saved up, without adding any of its own.
    model->Update(0.0f);
    EXPECT_FLOAT_EQ(trot->GetRawLocalClock(), clock);
    model->Update(0.5f);
    EXPECT_FLOAT_EQ(trot->GetRawLocalClock(), clock + 0.5f);
}

TEST_F(SinewModelTest, AttachedModelsFollowTheirBone)
{
    Model hat;
    const Matrix4 offset = Matrix4::Translation(0.0f, 0.5f, 0.0f);
    model->AttachModel(&hat, 2, offset);
    // The hat is placed during Update, from the bone matrix of the pose just sampled.
    model->Update(0.0f);
    Matrix4 head;
    model->GetBoneMatrix(2, head);
    // The product reads from left to right: the offset in the bone's space, then bone to model,
    // then model to world.
    ExpectSameMatrix(*hat.GetTransform(), offset * head * *model->GetTransform(), "rest");
    trot->Restart();
    model->Update(1.5f);
    model->GetBoneMatrix(2, head);
    EXPECT_NEAR(head.m[14], 1.5f, 1e-3f);
    Matrix4 expected;
    model->ComputeAttachedTransform(*model->GetAttached(0), expected);
    ExpectSameMatrix(*hat.GetTransform(), expected, "posed");
    // Weight 0 samples nothing: the pose and the hat stay.
    trot->SetWeight(0.0f);
    EXPECT_FALSE(model->HasActiveTracker(0));
    model->Update(1.0f);
    ExpectSameMatrix(*hat.GetTransform(), expected, "weight 0");
}

TEST_F(SinewModelTest, RootMotionMovesTheModelOnlyWhenAsked)
{
    trot->Restart();
    model->Update(1.0f);
    EXPECT_FLOAT_EQ(model->GetTransform()->m[12], 1.0f);
    // The second update carries x from 1 to 1 + 10 = 11, so root motion adds to the model's
    // transform and does not replace it.
    model->SetRootMotion(true);
    model->Update(1.0f);
    EXPECT_NEAR(model->GetTransform()->m[12], 11.0f, 1e-3f);
}

TEST_F(SinewModelTest, LayersReplaceOrAddToTheBasePose)
{
    // A replacing layer with weights 0 and 1 gives the pose its own tracker
    // would give on the base.
    std::unique_ptr<Anim::SinewModel> reference(dogTemplate->Instantiate());
    reference->GetTracker(0)->Start(1.5f);
    // Speed 0 freezes the clock, so the update of 0.1 still samples the trot at 1.5 seconds.
    reference->GetTracker(0)->SetSpeed(0.0f);
    reference->Update(0.1f);
    Anim::AnimationLayer* layer = model->AddLayer(0.0f, 1.0f);
    ASSERT_EQ(model->GetLayerCount(), 1);
    // Target 0 is the base pose, 1 the first layer. The move comes before Start and SetSpeed
    // because it rebuilds the control and would drop what they set.
    trot->SetTargetIndex(1);
    trot->Start(1.5f);
    trot->SetSpeed(0.0f);
    EXPECT_TRUE(model->HasActiveTracker(1));
    model->Update(0.1f);
    for (int bone : { 1, 2 }) {
        Matrix4 layered, based;
        model->GetBoneMatrix(bone, layered);
        reference->GetBoneMatrix(bone, based);
        ExpectSameMatrix(layered, based, "replacing layer");
    }
    // An additive layer at its first frame changes nothing.
    layer->SetWeights(1.0f, 1.0f);
    layer->SetAdditive(true);
    EXPECT_TRUE(layer->IsAdditive());
    // An additive layer adds its difference from the first frame, which is nothing at clock 0;
    // with the speed set to 0 above, the update does not leave that frame.
    trot->Start(0.0f);
    model->Update(0.1f);
    for (int bone : { 0, 1, 2 }) {
        Matrix4 added, rest;
        model->GetBoneMatrix(bone, added);
        dogTemplate->GetSkeleton()->GetRestPoseMatrix(bone, rest);
        ExpectSameMatrix(added, rest, "additive at frame 0");
    }
    model->RemoveLastLayer();
    EXPECT_EQ(model->GetLayerCount(), 0);
}

// Setting the target a tracker already has keeps its control and settings. A real move makes a new
// control: stopped, one loop, speed 1, so callers must set it up again.
TEST_F(SinewModelTest, MovingATrackerToALayerRebuildsItsControl)
{
    trot->SetLoopCount(3);
    trot->SetSpeed(2.0f);
    trot->Restart();
    trot->SetTargetIndex(0);
    EXPECT_TRUE(trot->IsActive());
    EXPECT_EQ(trot->GetLoopCount(), 3);
    model->AddLayer(0.0f, 1.0f);
    trot->SetTargetIndex(1);
    EXPECT_EQ(trot->GetTargetIndex(), 1);
    EXPECT_FALSE(trot->IsActive());
    EXPECT_EQ(trot->GetLoopCount(), 1);
    EXPECT_FLOAT_EQ(trot->GetSpeed(), 1.0f);
    // A layer the model lacks leaves the tracker without a control.
    trot->SetTargetIndex(5);
    EXPECT_FALSE(trot->HasControl());
    trot->Restart();
    EXPECT_FALSE(trot->IsActive());
}

// The raw local clock runs on across loops: two loops of 3 seconds start backwards at 6, in loop 1
// counted from 0, and 2 seconds later the clock reads 4.
TEST_F(SinewModelTest, PlayingBackwardsStartsAtTheEndOfTheLastLoop)
{
    trot->SetLoopCount(2);
    trot->PlayBackwards();
    EXPECT_FLOAT_EQ(trot->GetRawLocalClock(), 6.0f);
    EXPECT_EQ(trot->GetLoopIndex(), 1);
    EXPECT_FLOAT_EQ(trot->GetSpeed(), -1.0f);
    EXPECT_TRUE(trot->IsActive());
    model->Update(2.0f);
    EXPECT_NEAR(trot->GetRawLocalClock(), 4.0f, 1e-4f);
    // An endless control plays one loop backwards, never from loop -1.
    trot->SetLoopCount(0);
    // Loop count 0 means endless, so taking the last loop as count - 1 would give -1; one loop is
    // played instead, from clock 3.
    trot->PlayBackwards();
    EXPECT_FLOAT_EQ(trot->GetRawLocalClock(), 3.0f);
    EXPECT_GE(trot->GetLoopIndex(), 0);
    model->Update(1.0f);
    EXPECT_NEAR(trot->GetRawLocalClock(), 2.0f, 1e-4f);
}

// Ten seconds is more than three loops, yet an endless control does not finish. With one loop, 2
// seconds leave 1, and 3.5 seconds are past the end.
TEST_F(SinewModelTest, OnlyAFiniteControlFinishes)
{
    trot->SetLoopCount(0);
    trot->Restart();
    model->Update(10.0f);
    EXPECT_FALSE(trot->IsFinished());
    trot->SetLoopCount(1);
    trot->Restart();
    EXPECT_FLOAT_EQ(trot->GetDuration(), 3.0f);
    EXPECT_FLOAT_EQ(trot->GetTotalDuration(), 3.0f);
    model->Update(2.0f);
    EXPECT_FALSE(trot->IsFinished());
    EXPECT_NEAR(trot->GetDurationLeft(), 1.0f, 1e-4f);
    model->Update(1.5f);
    EXPECT_TRUE(trot->IsFinished());
}

TEST_F(SinewModelTest, EasesRunOnTheModelClock)
{
    // Ease times count from now, not from clock 0. With the model clock already at 10, an ease
    // taken as the absolute span 0 to 1 would be over before it began.
    model->Update(10.0f);
    trot->Restart();
    // The first two numbers are the start and end time, the other four shape the weight. The curve
    // 0, 0, 1, 1 is symmetric, so it gives 0.5 halfway.
    trot->EaseIn(0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(trot->GetEffectiveWeight(), 0.0f, 1e-4f);
    model->Update(0.5f);
    EXPECT_NEAR(trot->GetEffectiveWeight(), 0.5f, 1e-4f);
    trot->DisableEaseIn();
    EXPECT_FLOAT_EQ(trot->GetEffectiveWeight(), 1.0f);
    trot->EaseOut(0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    model->Update(1.0f);
    EXPECT_NEAR(trot->GetEffectiveWeight(), 0.0f, 1e-4f);
    // The finished ease already holds the weight at 0, so it is switched off first; the 0 below
    // then comes from Deactivate.
    trot->DisableEaseOut();
    trot->Deactivate();
    EXPECT_FLOAT_EQ(trot->GetEffectiveWeight(), 0.0f);
    trot->SetFlags(7);
    EXPECT_STREQ(trot->GetAnimationName(), "dog_trot");
}

// An animation drives a model through the track group of that model's name. The trot has none for
// Horse, so the tracker gets no control, and its calls must do nothing without one.
TEST_F(SinewModelTest, ATrackerWithoutAGroupForItsModelDoesNothing)
{
    sample::Model horse;
    horse.model.Name = "Horse";
    Save("common/models/horse/horse.sn2", horse.Write());
    ASSERT_NE(Load("<CP>/models/horse/horse.sn2"), nullptr);
    SinewModelInstance* instance = SinewInstantiateModel(scene->FindModelTemplate("horse")->GetModel());
    {
        // The inner block ends the tracker's life before the instance it was made on is freed.
        AnimationTracker stray(instance, scene->FindAnimation("dog_trot"));
        EXPECT_FALSE(stray.HasControl());
        stray.Restart();
        stray.PlayBackwards();
        stray.EaseIn(0, 1, 0, 0, 1, 1);
        EXPECT_FALSE(stray.IsActive());
        EXPECT_FLOAT_EQ(stray.GetWeight(), 0.0f);
        // Reported as finished, so code that waits for the end does not wait for ever.
        EXPECT_TRUE(stray.IsFinished());
    }
    SinewFreeModelInstance(instance);
}

TEST_F(SinewModelTest, SamplersGiveBoneMatricesWhileATrackerPlays)
{
    std::unique_ptr<Anim::SinewAnimationSampler> sampler(dogTemplate->CreateSampler());
    ASSERT_EQ(sampler->GetTrackerCount(), 1);
    // Unlike a model, a sampler compares tracker names with regard to case.
    EXPECT_EQ(sampler->FindTracker("DOG_TROT"), nullptr);
    AnimationTracker* tracker = sampler->FindTracker("dog_trot");
    ASSERT_NE(tracker, nullptr);
    // The result tells whether a tracker was active; without one the bones still give the rest
    // pose.
    EXPECT_FALSE(sampler->Update(0.5f));
    Matrix4 head;
    sampler->GetBoneMatrix(2, head);
    EXPECT_FLOAT_EQ(head.m[13], 3.0f);
    tracker->Restart();
    EXPECT_TRUE(sampler->Update(1.5f));
    sampler->GetBoneMatrix(2, head);
    EXPECT_NEAR(head.m[14], 1.5f, 1e-3f);
}

TEST_F(SinewModelTest, MeshesWithAlphaAreDrawnLastInReverseOrder)
{
    // Starts over with a dog loaded without textures, so that only the meshes given the alpha
    // texture below count as transparent. The pointers from SetUp are not used after this.
    Quiet([&] { scene->Shutdown(); });
    model.reset();
    scene->Init();
    SaveDog();
    ASSERT_NE(Load("<CP>/models/dog/dog.sn2", Anim::SinewScene::NoTextures), nullptr);
    Anim::SinewModelTemplate* opaque = scene->FindModelTemplate("dog");
    model.reset(opaque->Instantiate());
    for (int i = 0; i < 3; ++i)
        model->AddMesh(opaque->GetMeshTemplate(0)->CreateMesh());
    Texture* alpha = TextureManager::Instance()->CreateTexture(2, 2, 5, 1);
    alpha->SetHasAlpha(true);
    for (int i : { 1, 3 })
        model->GetMesh(i)->GetMaterial(0)->AddTexture(alpha);
    // Released only once both materials have the texture, since the new render order still depends
    // on it.
    alpha->Release();
    model->RebuildRenderOrder();
    // Opaque meshes 0 and 2 keep their order; 1 and 3 have alpha and follow in reverse, 3 before
    // 1.
    const int order[4] = { 0, 2, 3, 1 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model->GetRenderOrderSlot(i), order[i]) << i;
    Null().ClearCalls();
    model->Render();
    EXPECT_EQ(Draws().size(), 4u);
    model->SetVisible(false);
    model->Render();
    // The calls were not cleared again, so a count still at 4 means the hidden model drew nothing.
    EXPECT_EQ(Draws().size(), 4u);
}
