// A flock drawn through the GL device on a hidden 64 x 64 back buffer: each
// bird in its own tint, the group's colour range applied by the flock's
// drawing alone.
#include "Game/Characters/Population/Boid.h"
#include "Game/Characters/Population/BoidGroup.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Support/TempFolder.h"
#include "tests/Game/Data/SettingsText.h"
#include "tests/Library/Graphics/GlFixture.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <gtest/gtest.h>

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

class FlockPixels : public GlTest
{
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "common");
        Anim::Sinew::Instance()->Init(); // the writer works with the library's memory
        // A bird that is a cube of 2 units: whichever way it turns, it
        // covers the middle of the screen.
        Kit::ModelFile model("bird.scene");
        const Kit::Rig& rig = model.AddRig(Kit::Rig::Bird("Bird", 0.15f));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 0, Kit::Skin::Rigid(0));
        model.AddModel(rig, { model.AddMesh("BirdShape", body, { model.Material("Bird_material") }, rig) });
        folder.Write("common/models/bird.sn2", model.Bytes());
        Kit::ModelFile flight("bird_fly.anim");
        flight.AddAnimation(Kit::Clip("bird_fly", 0.5f).Key("Bird", 0.0f, {}), Kit::Rig::Bird("Bird", 0.15f), "Bird");
        folder.Write("common/animations/bird_fly.sn2", flight.Bytes());
        graphics->SetMatrix(
            Matrix4::LookDirection(Vector3(0.0f, 0.0f, -6.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f)),
            MatrixStack::View);
        graphics->SetMatrix(Matrix4::PerspectiveFov(HalfPi, 1.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
        graphics->SetRenderState(RenderState(RenderStateId::Lighting, 0u));
        graphics->SetRenderState(RenderState(RenderStateId::Culling, RenderValue::CullNone));
        SetSeed(3);
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        Anim::Sinew::Instance()->Shutdown();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GlTest::TearDown();
    }

    TempFolder folder;
    WorkingFolder here { folder.Path() };
};

TEST_F(FlockPixels, EachBirdIsDrawnInItsTint)
{
    BoidGroup flock;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ReadSettings("[BoidGroup] \"Birds\"\n{\n    \"Count\" 1\n    \"Radius\" 0\n"
                             "    \"FromColor\" 1 0 0 1\n    \"ToColor\" 1 0 0 1\n}\n",
        flock));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(flock.GetBoidCount(), 1);
    Frame([&] { flock.Render(); });
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFFFF0000u, 8));
    EXPECT_TRUE(Near(Pixel(1, 1), 0xFF000000u)) << "nothing but the bird is drawn";

    flock.GetBoid(0)->tint = Color(0.0f, 0.0f, 1.0f, 1.0f);
    Frame([&] { flock.Render(); });
    EXPECT_TRUE(Near(Pixel(32, 32), 0xFF0000FFu, 8));
}

} // namespace
