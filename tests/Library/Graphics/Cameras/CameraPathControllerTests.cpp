#include "tests/Library/Graphics/RecordingSerializer.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/CameraPathController.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The sample dog's head, moved by its trot, stands in for a camera path.
class CameraPathControllerTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        SaveDog();
        SaveTrot();
        Quiet([this] {
            path = std::make_unique<CameraPathController>(
                "<CP>/models/dog/dog.sn2", "<CP>/animations/dog_trot.sn2", "Dog");
        });
        camera.SetController(path.get());
    }

    void TearDown() override
    {
        path.reset();
        SinewTest::TearDown();
    }

    // The bone's matrix as a second model of the same template, moved the
    // same way, shows it.
    Matrix4 ReferenceBone(int bone, float startClock, float speed, float time)
    {
        std::unique_ptr<Anim::SinewModel> reference(scene->FindModelTemplate("Dog")->Instantiate());
        Anim::AnimationTracker* trot = reference->FindTracker("dog_trot");
        trot->Start(startClock);
        trot->SetSpeed(speed);
        trot->SetLoopCount(0);
        reference->Update(time);
        Matrix4 m;
        reference->GetBoneMatrix(bone, m);
        return m;
    }

    static void ExpectNear(const Matrix4& actual, const Matrix4& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << "element " << i;
    }

    std::unique_ptr<CameraPathController> path;
    Camera camera;
};

TEST_F(CameraPathControllerTest, TheViewIsTheInverseOfThePlayingBone)
{
    ASSERT_TRUE(path->HasPathModel());
    path->SetBone("head");
    EXPECT_EQ(path->GetBoneIdx(), 2);
    path->SetSpeed(0.5f);
    path->SetLoopCount(0);
    path->Play("dog_trot", 0.0f);
    ASSERT_NE(path->GetTracker(), nullptr);

    // The first frame hands the speed and loop count to the animation; the
    // second moves the bone at that speed.
    camera.Update(0.0f);
    EXPECT_FLOAT_EQ(path->GetTracker()->GetSpeed(), 0.5f);
    EXPECT_EQ(path->GetTracker()->GetLoopCount(), 0);
    camera.Update(1.6f);
    const Matrix4 bone = ReferenceBone(2, 0.0f, 0.5f, 1.6f);
    EXPECT_FALSE(bone.IsIdentity());
    ExpectNear(camera.GetViewMatrix(), bone.Inverse());
    ExpectNear(camera.GetViewMatrix() * bone, Matrix4());

    path->Stop();
    EXPECT_FALSE(path->GetTracker()->IsActive());
}

TEST_F(CameraPathControllerTest, AnUnknownAnimationOrModelLeavesTheViewAlone)
{
    path->Play("gallop", 0.0f);
    EXPECT_EQ(path->GetTracker(), nullptr);
    path->Stop();
    // Before any sampling the head stands at its rest place, (0, 3, 0):
    // the spine 1 above the root and the head 2 above the spine.
    path->SetBone("head");
    camera.Update(0.0f);
    EXPECT_NEAR(camera.GetViewMatrix().m[13], -3.0f, 1e-5f);
    // A bone the path lacks (a slip in the data) leaves the view where it was.
    const std::string said = Quiet([this] { path->SetBone("tail"); });
    EXPECT_EQ(path->GetBoneIdx(), -1);
    EXPECT_NE(said.find("no bone tail"), std::string::npos);
    camera.Update(0.1f);
    EXPECT_NEAR(camera.GetViewMatrix().m[13], -3.0f, 1e-5f);

    std::unique_ptr<CameraPathController> lost;
    Quiet([&] { lost = std::make_unique<CameraPathController>("<CP>/none.sn2", "<CP>/none2.sn2", "Nobody"); });
    EXPECT_FALSE(lost->HasPathModel());
    Camera still;
    still.SetViewMatrix(Matrix4::Translation(1.0f, 2.0f, 3.0f));
    lost->Play("dog_trot", 0.0f);
    lost->SetBone("head");
    still.SetController(lost.get());
    still.Update(0.1f);
    EXPECT_EQ(still.GetViewMatrix(), Matrix4::Translation(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraPathControllerTest, SerializesItsPropertiesInOrder)
{
    RecordingSerializer out;
    path->Serialize(out, "Camera Controller");
    const std::vector<std::string> expected = { "group:CameraPathController/Camera Controller", "Position", "Rotation",
        "Speed", "LoopCount", "BoneIdx", "end" };
    EXPECT_EQ(out.entries, expected);
}

} // namespace
