// The carried bucket: a model of two meshes (full, empty), written as
// "<CP>/models/bucket_carry.sn2", and its two loops.
#include "tests/Game/Horses/AvatarFixture.h"

#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

#include <gtest/gtest.h>

namespace {

// The fixture writes a bucket model with one bone and two meshes, plus two clips of one second,
// into the temporary common folder before the test runs. The test then takes the avatar's bucket
// through its whole life: picked up, walked with, shown empty, tipped out, dropped and picked up
// again. The trackers are looked up once by clip name and read after each step, so each check
// builds on the state the previous step left.
class AvatarToolsTest : public AvatarTest
{
protected:
    void SetUp() override
    {
        AvatarTest::SetUp();
        Kit::ModelFile file("bucket.scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig("Bucket_RootBone"));
        Kit::Geometry full;
        full.AddBox(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.2f, 0.2f, 0.2f), 0, Kit::Skin::Rigid(0));
        Kit::Geometry empty;
        empty.AddBox(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.2f, 0.2f, 0.2f), 0, Kit::Skin::Rigid(0));
        // The order of this list gives the mesh numbers the test relies on: 0 is the full bucket,
        // 1 the empty one.
        file.AddModel(rig, { file.AddMesh("BucketFullShape", full, { file.Material("Hay") }, rig),
                               file.AddMesh("BucketEmptyShape", empty, { file.Material("Tin") }, rig) });
        folder.Write("common/models/bucket_carry.sn2", file.Bytes());
        for (const std::string loop : { "Bucket_walk_loop", "Bucket_stand" }) {
            Kit::ModelFile clip(loop + ".anim");
            clip.AddAnimation(Kit::Clip(loop, 1.0f).Key("Bucket_RootBone", 0.0f, {}), Kit::Rig("Bucket_RootBone"),
                "Bucket_RootBone");
            folder.Write("common/animations/" + loop + ".sn2", clip.Bytes());
            // Loading each clip here makes a badly written one fail under its own name instead of
            // later as a missing tracker.
            EXPECT_NE(Load(("<CP>/animations/" + loop + ".sn2").c_str()), nullptr) << loop;
        }
    }

    static bool Shown(Anim::SinewModel* model, int mesh) { return model->GetMesh(mesh)->IsVisible(); }
};

TEST_F(AvatarToolsTest, TheBucketIsCarriedFullWithItsLoopsFollowingTheWalkAndGoesWhenDropped)
{
    Quiet([this] { avatar->PickUpBucket(3); });
    Anim::SinewModel* bucket = avatar->GetBucketModel();
    // These asserts end the test, because the pointers are dereferenced below.
    ASSERT_NE(bucket, nullptr);
    EXPECT_TRUE(avatar->IsCarryingBucket());
    EXPECT_EQ(avatar->GetBucketFoodType(), 3);
    EXPECT_TRUE(Shown(bucket, 0));
    EXPECT_FALSE(Shown(bucket, 1));
    EXPECT_FALSE(avatar->CanStartActivity());

    Anim::AnimationTracker* walk = bucket->FindTracker("Bucket_walk_loop");
    Anim::AnimationTracker* stand = bucket->FindTracker("Bucket_stand");
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->IsActive());
    EXPECT_FLOAT_EQ(stand->GetSpeed(), CourtyardParameters::DefaultAvatarAnimSpeed);
    for (int frame = 0; frame < 20; ++frame)
        avatar->MoveForward(0.01f);
    // The weights are read after this update. They share a total of one: 0.3 for the walk leaves
    // 0.7 for standing.
    avatar->Update(0.01f);
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.3f);
    EXPECT_FLOAT_EQ(stand->GetWeight(), 0.7f);
    EXPECT_EQ(*bucket->GetTransform(), *avatar->GetTransform());

    // The mini-games' own blending is the reverse one.
    avatar->UpdateCarriedItemAnimations();
    // Nothing moved since the last check, so the swapped weights come from this call alone.
    EXPECT_FLOAT_EQ(walk->GetWeight(), 0.7f);
    EXPECT_FLOAT_EQ(stand->GetWeight(), 0.3f);

    avatar->ShowEmptyBucket();
    EXPECT_FALSE(Shown(bucket, 0));
    EXPECT_TRUE(Shown(bucket, 1));

    // While it is tipped out its loops rest, and the games' loop calls pass
    // it by.
    avatar->StartBucketTip();
    EXPECT_FALSE(walk->IsActive());
    EXPECT_FALSE(stand->IsActive());
    avatar->PlayCarriedItemLoops(2.0f);
    EXPECT_FALSE(stand->IsActive());
    avatar->EndBucketTip();
    // The same call was ignored during the tip. That it now starts the loop at speed 2 shows that
    // ending the tip lifts the block without starting the loop over by hand.
    avatar->PlayCarriedItemLoops(2.0f);
    EXPECT_TRUE(stand->IsActive());
    EXPECT_FLOAT_EQ(stand->GetSpeed(), 2.0f);

    // The pointers bucket, walk and stand are not used from here on, since the avatar no longer
    // has a bucket model.
    Quiet([this] { avatar->DropBucket(); });
    EXPECT_FALSE(avatar->IsCarryingBucket());
    EXPECT_EQ(avatar->GetBucketModel(), nullptr);
    EXPECT_EQ(avatar->GetBucketFoodType(), 0);
    EXPECT_TRUE(avatar->CanStartActivity());

    // A second bucket comes from the template already loaded.
    Quiet([this] { avatar->PickUpBucket(1); });
    EXPECT_NE(avatar->GetBucketModel(), nullptr);
}

} // namespace
