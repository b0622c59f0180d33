// The bird flocks: the flock's size and swarm radius kept in range, a
// rebuild at the new position when settings are read, a lone bird turning
// back to the group, level flight, and how many birds start to flap.
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/Population/Boid.h"
#include "Game/Characters/Population/BoidGroup.h"
#include "Library/Core/Math/MathHelpers.h"
#include "tests/Game/Data/SettingsText.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Writes a small bird model and its wing clip into the test's folder. Both files must be there
// before a BoidGroup is made, because its constructor already builds a flock.
class Flock : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        // The model and the clip are made from the same rig, so the clip's wing track names a bone
        // that the model has.
        const Kit::Rig rig = Kit::Rig::Bird("Bird", 0.15f);
        Kit::ModelFile model("bird.scene");
        const Kit::Rig& birdRig = model.AddRig(rig);
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 0.05f, 0.0f), Vector3(0.05f, 0.05f, 0.05f), 0, Kit::Skin::Rigid(0));
        model.AddModel(birdRig, { model.AddMesh("BirdShape", body, { model.Material("Bird_material") }, birdRig) });
        folder.Write("common/models/bird.sn2", model.Bytes());
        Kit::ModelFile flight("bird_fly.anim");
        flight.AddAnimation(
            Kit::Clip("bird_fly", 0.5f).Swing("bjWing_L", Vector3(0.0f, 0.0f, 1.0f), 0.8f, 0.0f), rig, "Bird");
        folder.Write("common/animations/bird_fly.sn2", flight.Bytes());
        SetSeed(7);
    }

    // A flock read from these settings, inside the group "BoidGroup".
    static void Read(BoidGroup& group, const std::string& fields)
    {
        // ASSERT_TRUE returns from the function on failure, so it can be used only where the
        // return type is void. The fields are pasted between the braces as they are, so each needs
        // its own line end.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(ReadSettings("[BoidGroup] \"Birds\"\n{\n" + fields + "}\n", group));
        testing::internal::GetCapturedStdout();
    }

    static Vector3 PositionOf(const Boid& boid) { return boid.GetTransform()->GetTranslation(); }

    static int CountFlapping(const BoidGroup& group)
    {
        int flapping = 0;
        for (int i = 0; i < group.GetBoidCount(); ++i)
            flapping += group.GetBoid(i)->IsFlapping() ? 1 : 0;
        return flapping;
    }
};

TEST_F(Flock, TheCountIsKeptWithinItsRangeAndAnEmptyFlockDrawsNoRandomNumber)
{
    struct Case
    {
        int count;
        int birds;
    };
    // Counts below zero become 0 and 100000 becomes MaxCount. The count field itself is corrected
    // too, not just the number of birds built.
    for (const Case c : { Case { -5, 0 }, Case { 0, 0 }, Case { 3, 3 }, Case { 100000, BoidGroup::MaxCount } }) {
        BoidGroup group;
        Read(group, "\"Count\" " + std::to_string(c.count) + "\n");
        EXPECT_EQ(group.GetBoidCount(), c.birds) << c.count;
        EXPECT_EQ(group.count, c.birds);
    }
    BoidGroup empty;
    Read(empty, "\"Count\" 0\n");
    // The seed is set after the flock is read, so only Update can draw in between. A single draw
    // there would make the next number the second of the sequence for seed 3, and the comparison
    // with the first would fail.
    SetSeed(3);
    empty.Update(0.1f);
    const int next = RandomRaw();
    SetSeed(3);
    EXPECT_EQ(next, RandomRaw()) << "no bird to pick for flapping";
}

TEST_F(Flock, ReadingSettingsRebuildsTheWholeFlockAtTheNewPosition)
{
    BoidGroup group;
    EXPECT_EQ(group.GetBoidCount(), 10) << "the constructor builds the default flock";
    // Both ends of the colour range are the same red, so each bird's tint is known although it is
    // chosen within a range.
    Read(group, "\"Count\" 4\n\"Position\" 100 5 -20\n\"Radius\" 2\n\"FromColor\" 1 0 0 1\n\"ToColor\" 1 0 0 1\n");
    ASSERT_EQ(group.GetBoidCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Vector3 offset = PositionOf(*group.GetBoid(i)) - Vector3(100.0f, 5.0f, -20.0f);
        // With radius 2 the birds start between 98 and 102 in x and between -22 and -18 in z, but
        // only between 4.5 and 5.5 in y.
        EXPECT_LE(std::fabs(offset.x), 2.0f);
        EXPECT_LE(std::fabs(offset.y), 0.5f) << "a flat start box";
        EXPECT_LE(std::fabs(offset.z), 2.0f);
        EXPECT_NEAR(group.GetBoid(i)->velocity.Length(), 1.0f, 1e-4f) << "flying along its forward axis";
        const Color& tint = group.GetBoid(i)->tint;
        EXPECT_EQ(
            std::vector<float>({ tint.r, tint.g, tint.b, tint.a }), std::vector<float>({ 1.0f, 0.0f, 0.0f, 1.0f }));
    }
    EXPECT_EQ(group.GetBoundingSphere().centre, Vector3(100.0f, 5.0f, -20.0f));
    EXPECT_GE(group.GetBoundingSphere().radius, BoidGroup::BirdRadius);
}

TEST_F(Flock, ALoneBirdTurnsBackTowardsTheGroup)
{
    BoidGroup group;
    // A single bird has no neighbours to steer by, so whatever turns it round is the pull of the
    // group itself.
    Read(group, "\"Count\" 1\n\"MAX_Y_VELOCITY\" 5\n");
    Boid& bird = *group.GetBoid(0);
    Matrix4 away = Matrix4::Identity;
    away.SetRotation(Matrix3::RotationY(HalfPi)); // facing +x
    away.SetTranslation(30.0f, 0.0f, 0.0f);
    bird.SetTransform(away);
    // The bird starts 30 units out, facing and flying away at speed 5, so it has to turn round to
    // come back.
    bird.velocity = Vector3(5.0f, 0.0f, 0.0f);
    float farthest = 30.0f;
    // The 400 frames of 0.1 make 40 seconds, time enough to fly out, turn and return. The greatest
    // distance is kept along the way, and ending nearer than that proves the turn.
    for (int frame = 0; frame < 400; ++frame) {
        group.Update(0.1f);
        farthest = std::max(farthest, PositionOf(bird).Length());
    }
    EXPECT_LT(bird.velocity.x, 5.0f);
    EXPECT_LT(PositionOf(bird).Length(), farthest) << "it came back after flying off";
    EXPECT_LE(bird.velocity.Length(), group.maxSpeed + 1e-4f);
    // The bounding sphere has to grow with a bird that strays, or the flock could be judged out of
    // view while that bird is in it.
    EXPECT_GE(group.GetBoundingSphere().radius, PositionOf(bird).Length());
}

TEST_F(Flock, WithoutVerticalVelocityTheBirdsFlyLevel)
{
    BoidGroup group;
    Read(group, "\"Count\" 6\n\"MAX_Y_VELOCITY\" 0\n");
    std::vector<float> heights;
    for (int i = 0; i < group.GetBoidCount(); ++i)
        heights.push_back(PositionOf(*group.GetBoid(i)).y);
    for (int frame = 0; frame < 5; ++frame)
        group.Update(0.1f);
    for (int i = 0; i < group.GetBoidCount(); ++i) {
        // The comparison is exact, because a limit of 0 must leave no vertical speed at all; even
        // a small rest would let the birds drift in height over time.
        EXPECT_EQ(group.GetBoid(i)->velocity.y, 0.0f);
        EXPECT_FLOAT_EQ(PositionOf(*group.GetBoid(i)).y, heights[size_t(i)]);
    }
}

TEST_F(Flock, AtMostMaxAnimsBirdsStartFlappingAFrame)
{
    // Which birds start is random, so the limit is tried with ten seeds.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SetSeed(seed);
        BoidGroup group;
        Read(group, "\"Count\" 8\n\"MAX_ANIMS\" 2\n");
        group.GetBoid(0)->StartFlap();
        ASSERT_TRUE(group.GetBoid(0)->IsFlapping());
        // The step of 0.01 is far shorter than the half-second clip, so bird 0 is still flapping
        // when the birds are counted. With a limit of 2 there is room for one more, which gives a
        // count of 1 or 2.
        group.Update(0.01f);
        EXPECT_GE(CountFlapping(group), 1) << seed;
        EXPECT_LE(CountFlapping(group), 2) << "one was flapping, so one more at most";
    }
}

TEST_F(Flock, ASwarmRadiusOfZeroBecomesTheMinimumAndTheFlockStaysFinite)
{
    BoidGroup group;
    Read(group, "\"Count\" 5\n\"SWARM_RADIUS\" 0\n");
    // Zero is replaced by the minimum while the settings are read, before any Update can work with
    // it.
    EXPECT_EQ(group.swarmRadius, BoidGroup::MinimumSwarmRadius);
    group.Update(0.1f);
    // One infinite or NaN coordinate makes the length non-finite, so a single check covers all
    // three axes.
    for (int i = 0; i < group.GetBoidCount(); ++i)
        EXPECT_TRUE(std::isfinite(PositionOf(*group.GetBoid(i)).Length())) << i;
}

} // namespace
