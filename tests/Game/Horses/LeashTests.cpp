/*
 * Steps a simulated rope with fixed inputs and checks its joints, its tube mesh and its settings.
 * Each test either pins both ends or reads in a joint and segment count. The simulation tests call
 * Update many times before the final look, since the rope needs steps to settle. Joint positions
 * are read straight after Update, while the tube test calls RenderPlain before it compares
 * vertices with joints. The fixture starts the null graphics first because a leash has a mesh.
 */
#include "Game/Horses/Leash.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "Support/QueuedSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class LeashTest : public testing::Test
{
protected:
    void SetUp() override { StartNullGraphics(); }
    void TearDown() override { GraphicsManager::Instance()->Exit(); }

    static void Pin(Leash& leash, const Vector3& start, const Vector3& end)
    {
        leash.SetStartPoint(start);
        leash.SetEndPoint(end);
    }
    static void Read(Leash& leash, int joints, int segments)
    {
        QueuedSerializer settings;
        settings.ints["Joint count"] = { joints };
        settings.ints["Segments"] = { segments };
        leash.Serialize(settings, "Leash");
    }
};

TEST_F(LeashTest, ARopeBetweenCloseEndsSagsAboveTheGroundWithBothEndsExact)
{
    Leash leash;
    const Vector3 hand(0.0f, 1.0f, 0.0f);
    const Vector3 mouth(1.0f, 1.0f, 0.0f);
    Pin(leash, hand, mouth);
    for (int step = 0; step < 300; ++step) {
        leash.Update(1.0f / 60.0f);
        const auto& joints = leash.GetJoints();
        // Checked after every step and not just at the end, so an end that drifts only while the
        // rope settles is caught too. ASSERT stops at the first bad step instead of reporting
        // hundreds.
        ASSERT_EQ(joints.front().position, hand) << "step " << step;
        ASSERT_EQ(joints.back().position, mouth) << "step " << step;
        for (const LeashJoint& joint : joints)
            ASSERT_GE(joint.position.y, 0.0f) << "step " << step;
    }
    // 1.6 m of rope over 1.0 m: the middle hangs well below the ends.
    const auto& joints = leash.GetJoints();
    EXPECT_LT(joints[joints.size() / 2].position.y, 0.8f);
}

TEST_F(LeashTest, TheGroundHoldsARopeLongerThanItsDrop)
{
    Leash leash;
    // Down, across and up again is 0.2 + 0.5 + 0.2 = 0.9, so 1.6 of rope cannot hang clear of the
    // ground.
    Pin(leash, Vector3(0.0f, 0.2f, 0.0f), Vector3(0.5f, 0.2f, 0.0f));
    for (int step = 0; step < 300; ++step)
        leash.Update(0.02f);
    float lowest = 1.0f;
    for (const LeashJoint& joint : leash.GetJoints())
        lowest = std::min(lowest, joint.position.y);
    EXPECT_EQ(lowest, 0.0f) << "the rope lies on the ground, not below it";
}

TEST_F(LeashTest, EndsFurtherApartThanTheRopeStretchEveryLinkAlike)
{
    Leash leash;
    const Vector3 end(3.0f, 1.0f, 0.0f);
    Pin(leash, Vector3(0.0f, 1.0f, 0.0f), end);
    for (int step = 0; step < 500; ++step)
        leash.Update(0.02f);
    const auto& joints = leash.GetJoints();
    EXPECT_EQ(joints.front().position, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(joints.back().position, end);
    // The pinned ends take up what the last pass leaves; the links between
    // share the stretch.
    const float even = 3.0f / float(joints.size() - 1);
    // The first and last link are left out. Writing j + 2 < size() avoids size() - 2, which would
    // wrap round for fewer than two joints.
    for (size_t j = 1; j + 2 < joints.size(); ++j)
        EXPECT_NEAR((joints[j + 1].position - joints[j].position).Length(), even, 0.02f) << "link " << j;
}

TEST_F(LeashTest, EveryUpdateIsOneFixedStepWhateverTheFrameTime)
{
    Leash slow;
    Leash fast;
    Pin(slow, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f));
    Pin(fast, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f));
    for (int step = 0; step < 20; ++step) {
        // Twenty calls pass in 0.8 s for one rope and 0.2 s for the other, yet the joints must
        // agree: the number of calls moves a rope, not the time.
        slow.Update(0.04f);
        fast.Update(0.01f);
    }
    for (size_t j = 0; j < slow.GetJoints().size(); ++j)
        EXPECT_EQ(slow.GetJoints()[j].position, fast.GetJoints()[j].position) << "joint " << j;
}

TEST_F(LeashTest, TheTubeRingsEachJointAtTheThicknessInTheRopesColour)
{
    Leash leash;
    Pin(leash, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f));
    for (int step = 0; step < 100; ++step)
        leash.Update(0.02f);
    leash.RenderPlain();
    const auto& joints = leash.GetJoints();
    const auto& vertices = leash.GetVertices();
    ASSERT_EQ(vertices.size(), joints.size() * 8);
    for (size_t v = 0; v < vertices.size(); ++v) {
        // Vertices lie ring after ring, eight to a joint, so v / 8 names the joint: vertex 17
        // belongs to joint 2.
        const Vector3 at(vertices[v].position[0], vertices[v].position[1], vertices[v].position[2]);
        EXPECT_NEAR((at - joints[v / 8].position).Length(), 0.02f, 1e-5f) << "vertex " << v;
        EXPECT_EQ(vertices[v].color, 0xFFFF0000u) << "opaque red, alpha on top";
    }
    // 0.5 * 255 is 127.5 and packs as 7F, 0.25 * 255 is 63.75 and packs as 3F; rounding would give
    // 80 and 40.
    EXPECT_EQ(Leash::PackColor(Color(0.5f, 0.25f, 1.0f, 0.0f)), 0x007F3FFFu) << "channels are truncated";
}

TEST_F(LeashTest, TheIndicesCloseEveryRingAndStayInsideTheBuffer)
{
    Leash leash;
    Read(leash, 2, 3);
    // Vertices 0 to 2 are the first ring, 3 to 5 the second. The last side wraps back to 0 and 3
    // and is split along the other diagonal: 2 5 3 and 2 3 0.
    const std::vector<uint16_t> expected = { 0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2, 2, 5, 3, 2, 3, 0 };
    EXPECT_EQ(leash.GetIndices(), expected);
    ASSERT_NE(leash.GetMesh(), nullptr);
    EXPECT_EQ(leash.GetMesh()->GetGroup(0).primitiveCount, 6);
}

TEST_F(LeashTest, NewSettingsRebuildTheBuffersAndUnusableOnesAreRefused)
{
    struct Case
    {
        int joints;
        int segments;
        bool usable;
    };
    // The last two rows bracket the reach of 16-bit indices: 4095 * 16 = 65520 vertices pass, 4096
    // * 16 = 65536 do not.
    const Case cases[] = { { 16, 8, true }, { 4, 12, true }, { 2, 3, true }, { 1, 8, false }, { 16, 2, false },
        { 0, 0, false }, { 4095, 16, true }, { 4096, 16, false } };
    for (const Case& c : cases) {
        Leash leash;
        // Good settings go in first, so a refused pair has something to leave untouched: 5 x 6
        // means 30 vertices and 4 * 6 * 6 = 144 indices.
        Read(leash, 5, 6);
        bool warned = false;
        {
            ConsoleCapture console;
            Read(leash, c.joints, c.segments);
            warned = console.Contains("Leash: ");
        }
        const int joints = c.usable ? c.joints : 5;
        const int segments = c.usable ? c.segments : 6;
        EXPECT_EQ(warned, !c.usable) << c.joints << " x " << c.segments;
        EXPECT_EQ(leash.GetJoints().size(), size_t(joints)) << c.joints << " x " << c.segments;
        EXPECT_EQ(leash.GetVertices().size(), size_t(joints * segments)) << c.joints << " x " << c.segments;
        EXPECT_EQ(leash.GetIndices().size(), size_t((joints - 1) * segments * 6)) << c.joints << " x " << c.segments;
        EXPECT_FLOAT_EQ(leash.GetLinkLength(), 1.6f / float(joints - 1));
    }
}

} // namespace
