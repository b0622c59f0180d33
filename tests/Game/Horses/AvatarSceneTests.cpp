// The avatar and its horse against the scene: a square pillar, 0.7 units
// wide and 4 high, stands with its centre at (0.85, 0, 2).
#include "tests/Game/Horses/AvatarFixture.h"

#include "Game/Horses/Horse.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainManager.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tools/Kit/LevelText.h"

#include <gtest/gtest.h>

namespace {

class AvatarSceneTest : public AvatarTest
{
protected:
    static constexpr int LevelCasts = 7;
    static constexpr float Radius = 1.0f;

    void SetUp() override
    {
        AvatarTest::SetUp();
        TerrainManager* terrain = TerrainManager::Instance();
        terrain->Init();
        terrain->SetTerrainPath("levels");
        ArchetypeModel pillar("Pillar");
        pillar.Lod("PillarL0");
        pillar.Bone("COL_Box", Vector3()).Float("LENGTH", 0.7f).Float("HEIGHT", 4.0f).Float("WIDTH", 0.7f);
        folder.Write("common/models/Pillar.sn2", pillar.Bytes());
        Kit::LevelText level;
        level.Add("TerrainElement", "Pillar", "Pillar", Vector3(0.85f, 0.0f, 2.0f));
        folder.Write("levels/Level.txt", level.Text());
        Quiet([terrain] {
            terrain->SetDeferredLoading(true);
            CastManager* casts = CastManager::Instance();
            casts->LoadSettings(casts->CreateCast("Level", "levels/Level.txt", LevelCasts), "levels/Level.txt");
            terrain->LoadArchetypes();
            terrain->SetDeferredLoading(false);
            terrain->BuildQuadtree(true);
        });
    }

    void TearDown() override
    {
        Quiet([] {
            CastManager::Instance()->RemoveCasts(LevelCasts);
            TerrainManager::Instance()->Exit();
        });
        AvatarTest::TearDown();
    }

    // A frame's walk from one point to the other, then the scene's pass.
    Vector3 WalkAndCollide(const Vector3& from, const Vector3& to)
    {
        Place(from);
        Walk(to);
        avatar->CollideWithScene(Frame, Radius);
        return At();
    }

    static constexpr float Frame = 0.05f;
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(AvatarSceneTest, AWalkIsSweptInStepsOfAtMostNineTenthsOfTheRadius)
{
    // 2.5 radii in 3 steps: the first, at x = 0.833, already grazes the
    // pillar's face and is pushed back from it there (in 2 steps the first
    // would stand at x = 1.25, beside its corner).
    ExpectNear(WalkAndCollide(Vector3(0.0f, 1.0f, 0.75f), Vector3(2.5f, 1.0f, 0.75f)),
        Vector3(2.5f / 3.0f, 1.0f, 0.65f));
    // A step shorter than 0.9 radii is tested too.
    ExpectNear(WalkAndCollide(Vector3(0.85f, 1.0f, 0.5f), Vector3(0.85f, 1.0f, 0.75f)), Vector3(0.85f, 1.0f, 0.65f));
    // A free way is left alone, as is a rider.
    ExpectNear(WalkAndCollide(Vector3(-3.0f, 1.0f, 0.0f), Vector3(-5.0f, 1.0f, 0.0f)), Vector3(-5.0f, 1.0f, 0.0f));
    avatar->SetModeRiding();
    ExpectNear(WalkAndCollide(Vector3(0.85f, 1.0f, 0.5f), Vector3(0.85f, 1.0f, 1.0f)), Vector3(0.85f, 1.0f, 1.0f));
}

TEST_F(AvatarSceneTest, TheCollisionHelpersPushOutHorizontallyAndReportContact)
{
    Vector3 correction(9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(Avatar::ResolveSphereCollision(Sphere(Vector3(0.85f, 1.0f, 0.75f), Radius), &correction));
    ExpectNear(correction, Vector3(0.0f, 0.0f, -0.1f));
    EXPECT_FALSE(Avatar::ResolveSphereCollision(Sphere(Vector3(-5.0f, 1.0f, 0.0f), Radius), &correction));
    ExpectNear(correction, Vector3());

    // A capsule lying along x, its side 0.1 into the pillar.
    const Capsule2D capsule(Vector2(0.85f, 1.4f), Vector2(1.0f, 0.0f), 0.5f, 0.35f);
    EXPECT_TRUE(Avatar::ResolveCapsuleCollision(capsule, &correction, 1.0f));
    ExpectNear(correction, Vector3(0.0f, 0.0f, -0.1f));
}

TEST_F(AvatarSceneTest, ATurningHorseStopsAtTheFirstSweptHeadingThatMeetsTheScene)
{
    Horse* horse = MakeHorse(0);
    ASSERT_NE(horse, nullptr);
    horse->SetRidingHeading(0.0f);
    avatar->TakeHorse(0);
    const CourtyardParameters yard;
    // Standing at the origin along z, the horse turns a quarter towards x,
    // where the pillar stands in the way of its front half.
    horse->SetRidingHeading(HalfPi);
    avatar->CollideWithHorse(Frame, yard.maxLeashLength, 2.0f, yard.horseCapsuleRadius,
        yard.horseAvatarCapsuleExtent, yard.horseAvatarCapsuleRadius, yard.avatarSceneRadius);
    const float stopped = horse->GetRidingHeading();
    EXPECT_GT(stopped, 0.0f);
    EXPECT_LT(stopped, HalfPi);
    const int steps = int(HalfPi / Avatar::TurnSweepStep) + 1;
    const float step = HalfPi / float(steps);
    EXPECT_NEAR(std::remainder(stopped, step), 0.0f, 1e-4f) << "one of the swept headings";

    // It was pushed back out of the pillar's way.
    const Vector3 moved = horse->GetTransform()->GetTranslation();
    EXPECT_LT(moved.x + moved.z, 0.0f);
    EXPECT_EQ(moved.y, 0.0f);
}

} // namespace
